      SUBROUTINE KINDS(N, *)
      INTEGER N, L
   10 DIMENSION A(5)
      IF (N .EQ. 1) GO TO 10
      DO 20 I = 1, N
         A(I) = 0.0
   20 FORMAT (I5)
      READ (5, *, ERR=20) A(1)
      ASSIGN 30 TO L
      GO TO L, (30, 40)
      CALL SUB(*50)
      RETURN 1
   30 END
