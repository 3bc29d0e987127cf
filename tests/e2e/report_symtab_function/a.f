      FUNCTION F(A, B, C, D, E)
      DIMENSION E(3, 4)
      COMMON /BLK/ W
      INTEGER K
      ST(Q) = Q * 2.0
      A = 1.0
      B = 2.0
      C = 3.0
      CALL SUB(E)
      W = 5.0
      F = SQRT(D) + H(D) + ST(D) + K
      ENTRY G(A)
      G = 2.0
      END
