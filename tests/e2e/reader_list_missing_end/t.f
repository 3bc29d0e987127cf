      X = 1.0
      PRINT *, X
C trailing
