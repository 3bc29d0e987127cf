      SUBROUTINE MIXED( Z, C, D, I2, I8, R )
      COMPLEX*16 Z
      COMPLEX C
      DOUBLE PRECISION D
      INTEGER*2 I2
      INTEGER*8 I8
      REAL R
      INTEGER I
      Z = Z * D
      C = Z
      C = C * D
      Z = C * D
      I = I8
      I2 = I
      I2 = 0
      I8 = I * I2
      I = I8 + 1
      R = Z
      D = Z * R
      Z = DCMPLX( D, D ) / D
      C = Z / R
      END
