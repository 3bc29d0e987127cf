      PROGRAM DRIVER
C     Set up a small system, solve it and print the result.
      INCLUDE 'params.inc'
      REAL A(NMAX), B
      INTEGER N
      N = 10
      TOL = 1.0E-6
      CALL SETUP(A, N)
      CALL SOLVE(A, N, 1)
      B = A(1)
      N = B * 2.0
      WRITE (IOUT, *) B, N
      END
