      PROGRAM CALLS
      DIMENSION A(3)
      EQUIVALENCE (U, V)
      CALL SUB(X, A(2))
      CALL SUB(U, Y)
      WRITE (6, *) V, Z
      END
      SUBROUTINE SUB(P, Q)
      P = 1.0
      Q = 2.0
      END
