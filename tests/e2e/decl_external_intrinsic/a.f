      PROGRAM P
      REAL H
      EXTERNAL F, H
      INTRINSIC F
      INTRINSIC COS, FOO
      EXTERNAL COS
      X = F(1.0) + H(2.0) + FOO(3.0) + COS(0.0)
      CALL S(F)
      PRINT *, X
      END
      SUBROUTINE S(G)
      EXTERNAL G
      Y = G(1.0)
      PRINT *, Y
      END
      FUNCTION F(A)
      F = A
      END
      REAL FUNCTION H(A)
      H = A
      END
      FUNCTION FOO(A)
      FOO = A
      END
