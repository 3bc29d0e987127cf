      PROGRAM SUBS
      DIMENSION A(3), B(2,2), C(2,2,2)
      INTEGER N(2)
      A(1,2) = 1.0
      B(1) = A(1)
      X = B(1,1,1) + A(2,2)
      READ (5, *) B(I), C(1,1,1)
      WRITE (6, *) (C(I,J), I = 1, 2)
      X = A(N(1,2), 1)
      CALL S(A(1,1))
      END
      SUBROUTINE S(P)
      P = 1.0
      END
