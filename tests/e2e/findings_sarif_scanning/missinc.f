      PROGRAM P
      INCLUDE 'nothere.inc'
      STOP
      END
