      SUBROUTINE INNER(M, B, C)
      INTEGER M
      REAL B(M), C
      B(1) = C
      END
