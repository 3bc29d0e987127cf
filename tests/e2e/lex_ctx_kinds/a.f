      SUBROUTINE KINDS(A, N)
      IMPLICIT LOGICAL (L)
      DIMENSION A(N)
      COMPLEX Z
      DOUBLE PRECISION D
      CHARACTER*4 S
      Z = (0.5, -1.5E2)
      A(1) = -2.5 ** 2 + N / 2.0
      D = 1.0D-1 * A(1)
      S = 'AB' // 'CD'
      L = 1 .LE. N .AND. .NOT. N .GT. 2 .NEQV. .FALSE.
      WRITE (6, 10) Z, L, S(1:2), D
   10 FORMAT (1X, 2F6.1/ L2, 2HS=, A4, $)
      PRINT *, .XOR. .
      END
