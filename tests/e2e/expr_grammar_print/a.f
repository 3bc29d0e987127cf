      PROGRAM GP
      CHARACTER*4 S
      DIMENSION A(2)
      LOGICAL L
      PARAMETER (NP = 3)
      F(X, Y) = X + Y
      L = .TRUE.
      S = 'ABCD'
      I = 2HAB
      K = NP
      A(I) = F(A(1), 2.0)
      S = S(2:3)
      CALL SUB(S, L)
      END
      SUBROUTINE SUB(T, M)
      CHARACTER*4 T
      LOGICAL M
      RETURN
      END
