      FUNCTION F(X)
      J = IABS(-3)
      ENTRY IABS(X)
      F = X
      END
      SUBROUTINE S1
      INTEGER IABS
      INTRINSIC IABS
      IABS(I) = I + 1
      K = IABS(3)
      END
      SUBROUTINE S2
      DIMENSION N(10)
      PARAMETER (N = 5)
      N(1) = 0
      END
      SUBROUTINE S3
      PARAMETER (M = 0)
      DIMENSION M(10)
      K = M
      END
      SUBROUTINE S4
      DIMENSION S4(2)
      RETURN
      END
