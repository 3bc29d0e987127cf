      SUBROUTINE OUTER(N, A, R, K)
      INTEGER, INTENT(IN) :: N, K
      REAL, INTENT(IN) :: A(N)
      REAL, INTENT(OUT) :: R
      R = R + A(1)
      K = 0
      CALL INNER(N, A, 2.0)
      END
