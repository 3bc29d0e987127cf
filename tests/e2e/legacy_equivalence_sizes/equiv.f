      SUBROUTINE S
      INTEGER*2 I2
      INTEGER I4
      CHARACTER*4 C4
      CHARACTER*8 C8
      REAL*8 R8
      DOUBLE PRECISION D
      EQUIVALENCE (I2, I4), (C4, C8), (R8, D)
      I4 = 1
      C8 = 'A'
      D = 1.0D0
      PRINT *, I2, C4, R8
      END
