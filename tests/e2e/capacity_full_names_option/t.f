      SUBROUTINE S(A, B, C, D)
      END
