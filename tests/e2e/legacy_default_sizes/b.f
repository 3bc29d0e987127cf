      SUBROUTINE WORK( N, M, K, X, D, C )
      INTEGER*8 N
      INTEGER M
      INTEGER K
      REAL*8 X
      REAL*16 D
      COMPLEX*16 C
      PRINT *, N, M, K, X, D, C
      END
