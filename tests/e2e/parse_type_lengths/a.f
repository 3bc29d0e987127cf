      PROGRAM TYPES
      REAL*8 D
      REAL*4 R
      COMPLEX*16 Z
      INTEGER*2 K
      BYTE B
      D = 1.0
      R = D
      Z = (1.0, 2.0)
      K = 1
      B = K
      WRITE (6, *) D, R, Z, K, B
      END
