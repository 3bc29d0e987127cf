      SUBROUTINE S(Y)
      IMPLICIT NONE
      REAL Y
      PRINT *, Y
      END
