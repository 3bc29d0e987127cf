      PROGRAM PLAIN
      STOP
      END
