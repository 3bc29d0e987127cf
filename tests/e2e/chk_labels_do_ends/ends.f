      SUBROUTINE ENDS(A, N, L)
      INTEGER N, I, J
      REAL A(N)
      LOGICAL L
      DO 10 I = 1, N
         IF (A(I) .LT. 0.0) GO TO 20
   10 GO TO 20
   20 DO 40 I = 1, N
         DO 30 J = 1, N
   40    CONTINUE
   30 CONTINUE
      DO 50 I = 1, N
         IF (L) THEN
   50    CONTINUE
         END IF
      IF (L) THEN
         DO 60 I = 1, N
            A(I) = 0.0
      END IF
   60 CONTINUE
C     Silent: a logical IF ends a loop, an arithmetic IF too, END DO.
      DO 70 I = 1, N
   70 IF (A(I) .GT. 1.0) RETURN
      DO 80 I = 1, N
   80 IF (A(I)) 90, 90, 90
   90 DO 100 J = 1, N
         A(J) = 1.0
  100 END DO
      END
