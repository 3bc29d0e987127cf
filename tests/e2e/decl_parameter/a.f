      PROGRAM P
      PARAMETER (N = P)
      PARAMETER (K = 5, KZ = 2 - 2)
      PARAMETER (X = 0, X5 = 5)
      INTEGER X, X5
      PARAMETER (LL = MAX(1, 2), S = 'AB', B = .TRUE., R = 1.5)
      PARAMETER (L = 'AB' // 1)
      I = 10 / K
      J = 10 / KZ
      M = 10 / X5
      PRINT *, N, I, J, M, X, LL, S, B, R, L
      END
