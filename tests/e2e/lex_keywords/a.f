      REAL FUNCTION F(X)
      DOUBLE PRECISION D
      REAL = 1
      DO 10 I = 1, 5
   10 REAL = REAL + X
      DO10I = 1.5
      GO TO 20
   20 D = REAL + DO10I
      END IF
      PRINT *, D
      F = REAL
      END
