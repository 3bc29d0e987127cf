      SUBROUTINE TERMS(A, N, K)
      INTEGER N, K, I
      REAL A(N)
C     A computed GO TO and a PAUSE may end a loop; an arithmetic IF may
C     not, unless a logical IF holds it.
      DO 10 I = 1, N
         A(I) = 0.0
   10 GO TO (20, 30), K
   20 DO 40 I = 1, N
   40 PAUSE
   30 DO 50 I = 1, N
   50 IF (A(I)) 60, 60, 60
   60 DO 70 I = 1, N
   70 IF (A(I) .GT. 0.0) GO TO (80, 80), K
   80 DO 90 I = 1, N
   90 IF (A(I) .LT. 0.0) IF (A(I)) 100, 100, 100
  100 RETURN
      END
