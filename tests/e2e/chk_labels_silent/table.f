      PROGRAM TABLE
C     Every kind of label reference, each label defined once on a
C     statement of the right kind: nothing to report.
      INTEGER I, J, K, N, IFMT, NEXT
      REAL A(10), S
      CHARACTER*8 NAME
      N = 0
      OPEN (UNIT=7, FILE='DATA', STATUS='OLD', ERR=900)
    5 READ (7, 100, END=200, ERR=900) NAME, S
      N = N + 1
      A(N) = S
      IF (N .LT. 10) GO TO 5
  200 CLOSE (7)
      ASSIGN 110 TO IFMT
      WRITE (6, IFMT) N
      ASSIGN 30 TO NEXT
      GO TO NEXT, (30, 40)
   30 DO 50 I = 1, N
         DO 50 J = 1, I
            IF (A(I) - A(J)) 40, 50, 50
   40       S = A(I)
   50 CONTINUE
      K = MOD(N, 3) + 1
      GO TO (60, 70, 80), K
   60 PRINT 120, N
   70 WRITE (6, FMT=120) N
   80 CALL CHECK(N, *910)
      DO I = 1, N
         READ (5, 130) A(I)
      END DO
      STOP
  900 STOP 1
  910 GO TO 999
  100 FORMAT (A8, F10.2)
  110 FORMAT (' READ', I5)
  120 FORMAT (1X, I5)
  130 FORMAT (F10.2)
  999 END
      SUBROUTINE CHECK(N, *)
      INTEGER N
      IF (N .EQ. 0) RETURN 1
      END
