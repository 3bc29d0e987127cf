C     Every statement below is a syntax error unless the parser turns the
C     tokenizer's context flags on and off at the right token.
      PROGRAM FLAGS
      IMPLICIT REAL (A-H, O-Z), INTEGER (I-N)
      COMPLEX Z, W
      LOGICAL L
      PARAMETER (W = (0.0, 1.0))
      DATA Z / (1.0, -2.5) /
      Z = (1.0, 2.0)
      CALL S((3.0, 4.0), W)
      L = Z .EQ. W
      IF (L) GO TO 10
      IF (L) CALL S(Z, (0.5, 0.5))
   10 WRITE (6, 20) Z, (2.0, 2.0)
   20 FORMAT (1X, 2F8.3, I5 E12.4, 3HABC, 2(1X, A2))
      STOP
      END
      SUBROUTINE S(C, D)
      COMPLEX C, D
      PRINT *, C, D, (1.0, 0.5)
      END
