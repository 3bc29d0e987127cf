      PROGRAM LABELS
      INTEGER I, K
      REAL X
      GO TO 99
   10 X = 1.0
   10 X = 2.0
      DO 20 I = 1, 3
         WRITE (6, 30) I
   20 CONTINUE
   30 FORMAT (I5)
      IF (X .GT. 0.0) GO TO 30
      WRITE (6, 10) X
   40 CONTINUE
      DO 40 K = 1, 2
         X = X + 1.0
   50 CONTINUE
      STOP
      END
      SUBROUTINE S(N)
      INTEGER N
      INCLUDE 'fmt.inc'
      N = 1
   70 END
