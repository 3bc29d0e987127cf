      PROGRAM P
      ENTRY E1
      CALL S(1.0)
      CALL T
      Y = F(2.0) + G(1.0) + H(1.0) + K2(1.0)
      PRINT *, Y
      END
      SUBROUTINE S(A)
      PRINT *, A
      RETURN
      ENTRY T
      END
      REAL FUNCTION F(B)
      F = B
      GO TO 10
      ENTRY G(B)
      G = B + 1.0
   10 RETURN
      END
      FUNCTION H(C)
      ENTRY K2(C)
      INTEGER K2
      H = C
      K2 = 1
      END
