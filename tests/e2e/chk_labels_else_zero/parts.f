      SUBROUTINE PARTS(X, K)
      REAL X
      INTEGER K
      IF (K .EQ. 1) GO TO 20
      IF (K .EQ. 2) GO TO 30
      IF (X .GT. 0.0) THEN
         X = 1.0
   20 ELSE IF (X .LT. 0.0) THEN
         X = -1.0
   30 ELSE
         X = 0.0
         GO TO 40
   40 END IF
C     END IF may be branched to, from inside its construct or outside.
      IF (K .EQ. 3) GO TO 40
      RETURN
      END
