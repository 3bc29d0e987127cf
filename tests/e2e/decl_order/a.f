      PROGRAM P
      CALL S(3)
      CALL E
      CALL E3
      END
      SUBROUTINE S(N)
      PARAMETER (M = 2)
      IMPLICIT INTEGER (A-B)
      COMMON /B/ C
      IMPLICIT REAL (Z)
      DIMENSION A(N)
      PARAMETER (M2 = 3)
      DATA D / 1.0 /
  100 FORMAT (I5)
      ENTRY E
      F(X) = X + D
      INTEGER K
      SAVE
      DIMENSION Z(10)
      EQUIVALENCE (D, G)
      COMMON /B2/ W
      EXTERNAL H
      INTRINSIC SIN
      NAMELIST /NL/ D
      PARAMETER (M3 = 4)
      IMPLICIT LOGICAL (L)
      CHARACTER*8 CH
      K = M + M2 + M3
      DATA E2 / 2.0 /
  200 FORMAT (F5.1)
      ENTRY E3
      G2(Y) = Y
      PRINT *, A, C, Z, G, W, E2, F(D), CH, K
      CALL H(SIN(1.0))
      END
      SUBROUTINE H(R)
      PRINT *, R
      END
