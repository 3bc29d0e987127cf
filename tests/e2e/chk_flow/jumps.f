      SUBROUTINE JUMPS(A, N, K)
      INTEGER N, K, I, J
      REAL A(N)
      IF (K .EQ. 1) GO TO 10
      IF (K .EQ. 2) GO TO 30
      DO 10 I = 1, N
         A(I) = 0.0
   10 CONTINUE
      DO 20 I = 1, N
         IF (A(I) .GT. 0.0) GO TO 20
         DO 20 J = 1, N
            A(J) = A(J) + 1.0
   20 CONTINUE
      IF (K .GT. 3) THEN
   30    A(1) = 1.0
         GO TO 40
      ELSE
   40    A(1) = 2.0
      END IF
      READ (5, *, ERR=50) K
      IF (K .GT. 0) THEN
   50    K = 0
      END IF
C     Silent: within a loop, out of a block, to the END IF, the DO itself.
      DO 60 I = 1, N
         IF (A(I) .LT. 0.0) GO TO 60
         IF (A(I) .GT. 9.0) GO TO 70
         IF (A(I) .GT. 8.0) THEN
            GO TO 65
         END IF
         A(I) = 1.0
   65    CONTINUE
   60 CONTINUE
   70 IF (K .GT. 0) THEN
         IF (A(1) .GT. 0.0) GO TO 80
         A(1) = 0.0
   80 END IF
      IF (K .LT. 0) GO TO 90
   90 DO 95 I = 1, N
   95 CONTINUE
      END
      SUBROUTINE BROKEN(N)
      INTEGER N, I
C     Silent after a syntax error: the blocks may not be those written.
      IF (N .GT. 0) GO TO 5
      DO 5 I = 1, N
         N = = 1
    5 CONTINUE
      END
