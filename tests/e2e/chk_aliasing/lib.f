      SUBROUTINE SWAP(P, Q)
      REAL P, Q, T
      T = P
      P = Q
      Q = T
      END
      SUBROUTINE COPY(S, T)
      CHARACTER*(*) S, T
      S = T
      END
      SUBROUTINE SCALE(V)
      COMMON /STATE/ Z, W(5)
      V = V * Z
      END
      SUBROUTINE RESET(V)
      V = 0.0
      CALL NOTE
      END
      SUBROUTINE NOTE
      COMMON /STATE/ Z, W(5)
      PRINT *, Z, W
      END
      SUBROUTINE RELAY(U, V)
      CALL RESET(V)
      PRINT *, U
      END
      SUBROUTINE SUM(P, Q, N, S)
      INTEGER N
      REAL P(N), Q(N), S
      S = 0.0
      DO 10 I = 1, N
         S = S + P(I) * Q(I)
   10 CONTINUE
      END
      SUBROUTINE VSWAP(P, Q, N)
      INTEGER N
      REAL P(N), Q(N), T
      DO 10 I = 1, N
         T = P(I)
         P(I) = Q(I)
         Q(I) = T
   10 CONTINUE
      END
