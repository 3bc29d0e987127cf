      PROGRAM M
      DIMENSION A(20), B(10)
      INTEGER K(3)
      DATA A, B, K /30*1.0, 3*1/
      CALL AR(A, B(2), 1)
      CALL AR(B, B, 1)
      CALL AR(2.0, B, K)
      END
