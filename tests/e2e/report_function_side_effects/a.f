      FUNCTION F(A, B)
      COMMON /C/ P, Q, R, S
      CALL SUB(A)
      P = 1.0
      Q = 2.0
      CALL SUB(R)
      S = 3.0
      F = B
      END
