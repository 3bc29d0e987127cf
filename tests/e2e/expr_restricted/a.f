      PROGRAM RESTR
      PARAMETER (R = 2.5, N = 4)
      CHARACTER*(N) S
      CHARACTER*(R) T
      CHARACTER*(M) U
      DIMENSION A(5), B(2, 2)
      X = 1.5
      I = 1
      A(X) = 1.0
      A(1.5) = A(I) + A(2.0D0)
      B(1, X) = 2.0
      A(1, 2) = B(1)
      S = 'ABCD'
      T = S(X:2)
      U = T
      WRITE (6, *) A, B, U
      END
