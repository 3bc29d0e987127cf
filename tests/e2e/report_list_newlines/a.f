      PROGRAM P
      INTEGER K
      STOP
      END
