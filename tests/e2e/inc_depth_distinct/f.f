      PROGRAM D
      INCLUDE 'n1.inc'
      STOP
      END
