      SUBROUTINE S(I)
      INTEGER I
      K = I
      PRINT *, K
      END
