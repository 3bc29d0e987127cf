      PROGRAM P
      INCLUDE '/dev/zero'
      INCLUDE 'pipe.inc'
      PRINT *, 'ok'
      END
