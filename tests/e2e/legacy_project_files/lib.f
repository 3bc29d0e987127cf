      SUBROUTINE ZSCALE( N, ALPHA, X, NAME )
      INTEGER N
      COMPLEX*16 ALPHA, X( N )
      CHARACTER*8 NAME
      INTEGER I
      DO 10 I = 1, N
         X( I ) = ALPHA * X( I )
   10 CONTINUE
      PRINT *, NAME
      END
