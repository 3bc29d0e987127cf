      SUBROUTINE SMOOTH(A, N, M)
C     A DO variable changed inside its own loop, six ways.
      INTEGER N, M, I, J
      REAL A(N)
      DO 10 I = 1, N
         IF (A(I) .LT. 0.0) I = N
         READ (5, *) A(I), I
         DO 20 I = 1, 2
   20    CONTINUE
         WRITE (6, *) (A(I), I = 1, N)
   10 READ (5, *, IOSTAT=I) A(1)
      DO J = 1, M
         CALL BUMP(J)
         CALL SHOW(J)
      END DO
C     Silent: the loops have ended, or the variable is another one.
      I = 0
      J = 0
      DO 30 I = 1, N
         DO 30 J = 1, I
            A(J) = A(I) + A(J)
   30 CONTINUE
      READ (5, *) (A(J), J = 1, N)
      CALL BUMP(I)
      END
      SUBROUTINE BUMP(K)
      INTEGER K
      K = K + 1
      END
      SUBROUTINE SHOW(K)
      INTEGER K
      PRINT *, K
      END
