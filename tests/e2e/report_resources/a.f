      SUBROUTINE S(A, B)
      A = B
      END
      SUBROUTINE T
      RETURN
      END
