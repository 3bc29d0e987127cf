      SUBROUTINE LOOPS(A, N, K)
      INTEGER N, K, I, J
      REAL A(N)
      OUTER: DO I = 1, N
         INNER: DO J = 1, N
            IF (A(J) .LT. 0.0) CYCLE OUTER
            IF (A(J) .GT. 9.0) EXIT OUTER
            IF (A(J) .EQ. 1.0) EXIT
         END DO INNER
      END DO OUTER
      DO
         K = K + 1
         IF (K .GT. N) EXIT
      END DO
      K = 0
      DO 10 I = 1, N
         CYCLE
         A(I) = 0.0
   10 CONTINUE
      CHECK: IF (K .EQ. 0) THEN
         SELECT CASE (K)
         CASE (:-1, 1:9)
            K = 1
         CASE (10)
            EXIT
         CASE DEFAULT
            K = 2
         END SELECT
      END IF CHECK
      CYCLE
      END
