      SUBROUTINE DECLS(A, B, NAME, F)
      IMPLICIT NONE
      INTEGER, PARAMETER :: N = 3, M = N * 2
      REAL(8), DIMENSION(N), INTENT(IN) :: A
      REAL(KIND=8), INTENT(INOUT) :: B(M)
      CHARACTER(LEN=*), INTENT(IN) :: NAME
      CHARACTER(*), PARAMETER :: TITLE = "DECLS"
      CHARACTER(8) :: WORD
      CHARACTER(LEN=4) :: CODE = 'ABCD'
      INTEGER(KIND=4), SAVE :: CALLS = 0
      REAL, EXTERNAL :: F
      INTRINSIC SQRT
      REAL :: X, Y
      CALLS = CALLS + 1
      WORD = TITLE // CODE
      B(1) = A(1) + A(2, 1) + F(SQRT(2.0))
      CALL PART(B, A, WORD, NAME, M)
      CALL PART(X, A, WORD, NAME, 1)
      END
      SUBROUTINE PART(D, E, W, V, K)
      DOUBLE PRECISION D(*), E(*)
      CHARACTER*(*) W, V
      INTEGER K
      D(K) = E(1) + LEN(W) + LEN(V)
      END
