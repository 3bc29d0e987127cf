      PROGRAM ODD
      STOP
      END
