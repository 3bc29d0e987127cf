      PROGRAM SFUNC
      CHARACTER*8 C
      DIMENSION A(5)
      SQ(X) = X * X
      ADD(X, Y) = X + Y
      C(1:4) = 'ABCD'
      A(1) = SQ(2.0)
      B(I) = 0
      D(1) = 0
      E(I+1) = 0
      C(2:) = C(:1)
      A(2) = ADD(A(1), B(3))
      WRITE (6, *) C, A
      END
