      SUBROUTINE U(A, B)
      A = B
      END
