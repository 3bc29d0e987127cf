      SUBROUTINE TWO(P, Q)
      REAL P, Q
      P = Q + 1.0
      END
      INTEGER FUNCTION IDX(I)
      INTEGER I
      IDX = I + 1
      END
      SUBROUTINE SHOW(P, Q)
      REAL P, Q
      PRINT *, P, Q
      END
      SUBROUTINE BUMPK
      INTEGER L
      REAL ZZ
      COMMON /STATE/ L, ZZ
      L = L + 1
      END
      SUBROUTINE SHOWK
      INTEGER L
      REAL ZZ
      COMMON /STATE/ L, ZZ
      PRINT *, L, ZZ
      END
      SUBROUTINE LEVEL1
      CALL LEVEL2
      END
      SUBROUTINE LEVEL2
      CALL BUMPK
      END
C     VIA passes K's storage on to a dummy INCR modifies; VIA2 to one that
C     SHOWI only reads.
      SUBROUTINE VIA
      INTEGER L
      REAL ZZ
      COMMON /STATE/ L, ZZ
      CALL INCR(L)
      END
      SUBROUTINE VIA2
      INTEGER L
      REAL ZZ
      COMMON /STATE/ L, ZZ
      CALL SHOWI(L)
      END
      SUBROUTINE INCR(M)
      INTEGER M
      M = M + 1
      END
      SUBROUTINE SHOWI(M)
      INTEGER M
      PRINT *, M
      END
      SUBROUTINE SETZ(V)
      REAL V, ZZ
      INTEGER L
      COMMON /STATE/ L, ZZ
      ZZ = 2.0
      PRINT *, V, L
      END
      SUBROUTINE SETL(V)
      REAL V, ZZ
      INTEGER L
      COMMON /STATE/ L, ZZ
      L = 1
      PRINT *, V, ZZ
      END
      SUBROUTINE SETB(V)
      REAL V, C(5)
      COMMON C
      C(3) = 1.0
      PRINT *, V
      END
      SUBROUTINE EQLOOP(N)
      INTEGER N, I, J, K, M(3)
      EQUIVALENCE (I, J), (K, M(2))
C     J is I; M(2) is K, but an element is not compared.
      DO 10 I = 1, N
         J = 5
         M(2) = 1
   10 CONTINUE
      DO 20 K = 1, N
         M(2) = 1
         READ (5, *) J
   20 CONTINUE
      END
