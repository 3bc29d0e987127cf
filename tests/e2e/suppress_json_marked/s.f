      SUBROUTINE S(N)
      INTEGER N
      N = 1.5   ! quibolt: ignore truncation
      N = 2.5
      END
