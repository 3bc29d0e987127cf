      SUBROUTINE FIVE(A, B, C, D, E)
      INTEGER A, B, C, D, E
      PRINT *, A, B, C, D, E
      END
      SUBROUTINE ARR(V, W, Z, N)
      DIMENSION V(10), W(2,5), Z(N)
      PRINT *, V(1), W(1,1), Z(1)
      END
      SUBROUTINE MOD(P, Q, R, S, T)
      P = 1.0
      Q = 2.0
      R = 3.0
      S = 4.0
      T = 5.0
      END
      SUBROUTINE HOL(I, L, X)
      INTEGER I
      LOGICAL L
      PRINT *, I, L, X
      END
      SUBROUTINE UA(G)
      PRINT *, G(1)
      END
