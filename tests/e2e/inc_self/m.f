      PROGRAM M
      INCLUDE 's.inc'
      PRINT *, X, Y
      END
