      PROGRAM P
      REAL Y(3), Z(5)
      CALL S(Y, 3, Z)
      PRINT *, Y, Z
      END
      SUBROUTINE S(B, N, E)
      PARAMETER (K = 3)
      DIMENSION A(10, 0:4), B(N), E(N:*), Q(K, K+1)
      DIMENSION D(2.5), G(X), H(1:2.0)
      REAL W(3)
      DIMENSION W(4)
      EXTERNAL F
      DIMENSION F(10)
      A(1, 0) = F(1.0)
      DIMENSION C(5)
      C(1) = A(1, 0)
      PRINT *, B, E, Q, D, G, H, W, C
      END
      FUNCTION F(U)
      F = U
      END
