      PROGRAM PARAMS
      INTEGER K
      PARAMETER (M = 2)
      PARAMETER (N = M + 1)
      PARAMETER (X = SQRT(2.0))
      PARAMETER (L = K)
      PARAMETER (Y = 2.0 ** 0.5)
      DIMENSION D(2.5), E(N), F(10, 0:4)
      K = L + N
      END
