      SUBROUTINE IMPL(A, N)
      IMPLICIT REAL (A-H), INTEGER (I-N)
      IMPLICIT DOUBLE PRECISION (D), INTEGER (Z-Y), LOGICAL (L, Q-R)
      DIMENSION A(N)
      DIMENSION INTEGER(2)
      L = .TRUE.
      Q = L .AND. A(1) .GT. 0.0
      R = .NOT. Q
      D = 1.5D0
      INTEGER(1) = N
      PRINT *, R, D, INTEGER(1)
      END
