      PROGRAM P
      CALL S(1.0)
      END
      SUBROUTINE S(DA)
      PARAMETER (K = 1)
      EXTERNAL F
      INTEGER I1, I3, A
      DIMENSION X2(2)
      EQUIVALENCE (X, X), (K, Y), (Y, S), (DA, Y), (Y, F)
      EQUIVALENCE (I1, X1), (X1, X2(2)), (X2(1), I3)
      EQUIVALENCE (A, B), (B, D), (A, B)
      COMMON D
      COMMON CM
      EQUIVALENCE (E7, CM)
      Y = F(X) + DA
      PRINT *, Y
      END
      FUNCTION F(U)
      F = U
      END
