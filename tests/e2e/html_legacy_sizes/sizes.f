      SUBROUTINE S(C, D, N)
      CHARACTER*(*) C
      CHARACTER*8 D
      INTEGER*2 N
      COMMON /B/ X, I
      REAL*8 X
      END
      SUBROUTINE T
      COMMON /B/ Y, J
      DOUBLE PRECISION Y
      INTEGER*2 J
      END
