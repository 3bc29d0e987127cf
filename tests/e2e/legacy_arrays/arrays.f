      PROGRAM ARRAYS
      INTEGER I, N
      PARAMETER (N = 6)
      REAL A(N), B(N, N), S
      DOUBLE PRECISION H
      PARAMETER (H = 1.0D300)
      COMPLEX*16 Z
      A = 0.0
      B(:, 1) = A
      A(1:N:2) = (/ (REAL(I), I = 1, 3), 1.0, 2.0, 3.0 /)
      A(2:) = [ 1.0, 2.0, 3.0, 4.0, 5.0 ]
      CALL TOTAL(A(2:N), N - 1, S)
      CALL TOTAL(B(1, :), N, S)
      CALL TOTAL(S, 1, S)
      CALL TOTAL(B(1:2, 1:3), 6, S)
      Z = CMPLX(S, S, KIND=8) + H
      PRINT *, Z, MAX(A(1), B(2, 2)), S
      END
      SUBROUTINE TOTAL(X, M, T)
      INTEGER M, K
      REAL X(M), T
      T = 0.0
      DO 10 K = 1, M
         T = T + X(K)
   10 CONTINUE
      END
