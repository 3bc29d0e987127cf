      SUBROUTINE SETUP(A, N)
      INTEGER N, I
      REAL A(N)
      DO 10 I = 1, N
         A(I) = 1.0 / I
   10 CONTINUE
      END

      SUBROUTINE SOLVE(X, N, EPS)
      INCLUDE 'params.inc'
      INTEGER N
      REAL X(N), EPS, WORK(10)
      IF (EPS .LE. 0.0) THEN
         RETURN
      ENDIF
      X(1) = X(1) + EPS
      RETURN
      X(2) = 0.0
      END

      SUBROUTINE REPORT(X)
      REAL X
      WRITE (*, *) X
      END
