      STOP
      END
