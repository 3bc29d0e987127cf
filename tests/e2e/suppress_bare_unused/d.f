C quibolt: ignore
      PROGRAM P
      STOP
      END
