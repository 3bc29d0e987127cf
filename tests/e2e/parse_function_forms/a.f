      PROGRAM FN
      DOUBLE PRECISION Y, H
      Y = F() + G(1.0) + H()
      WRITE (6, *) Y
      END
      FUNCTION F
      F = 1.0
      END
      REAL FUNCTION G(X)
      G = X
      END
      DOUBLE PRECISION FUNCTION H()
      H = 2.0
      END
