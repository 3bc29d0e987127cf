      PROGRAM FARGS
      Y1 = F(X1)
      Y2 = SQRT(X2)
      Y3 = F(X3 + 1.0)
      WRITE (6, *) Y1, Y2, Y3
      END
      FUNCTION F(C)
      F = 2.0
      END
