      PROGRAM R
      INCLUDE 'rec.inc'
      X = 1.0
      PRINT *, X
      END
