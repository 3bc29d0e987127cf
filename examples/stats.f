C     Routines on a sample X(1..N).
      SUBROUTINE CLIP(X, N, XMAX)
C     Limits every value to XMAX in size.
      INTEGER N, I
      REAL X(N), XMAX
      DO 10 I = 1, N
         IF (ABS(X(I)) .GT. XMAX) X(I) = SIGN(XMAX, X(I))
   10 CONTINUE
      END
C
      SUBROUTINE SCALE(X, N, FACTOR)
C     Multiplies every value by FACTOR.
      INTEGER N, I
      REAL X(N), FACTOR
      DO 10 I = 1, N
         X(I) = X(I) * FACTOR
   10 CONTINUE
      END
C
      SUBROUTINE MOMENT(X, N)
C     Mean and standard deviation, left in /RESULT/.
      INTEGER N, I
      REAL X(N)
      DOUBLE PRECISION TOTAL, SUMSQ, AVG, SDEV
      COMMON /RESULT/ AVG, SDEV
      DO 10 I = 1, N
         TOTAL = TOTAL + X(I)
   10 CONTINUE
      AVG = TOTAL / N
      SUMSQ = 0.0D0
      DO 20 I = 1, N
         SUMSQ = SUMSQ + (X(I) - AVG)**2
   20 CONTINUE
      SDEV = SQRT(SUMSQ / (N - 1))
      END
C
      SUBROUTINE SHOW(X, N)
C     Prints the sample, one value a line.
      INCLUDE 'stats.inc'
      INTEGER N, I
      REAL X(N)
      WRITE (NOUT, 100) (I, X(I), I = 1, N)
  100 FORMAT (1X, I6, F12.4)
      END
