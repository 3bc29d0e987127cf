      PROGRAM P
      INTEGER K
      X = 1.0
      PRINT *, X
      END
