      PROGRAM MAIN
      CALL S(1.0)
      CALL T
C     no END here
      SUBROUTINE S(X)
      Y = X
      END
      BLOCK DATA
      COMMON /C/ Z
      DATA Z /1.0/
      END
      SUBROUTINE T
