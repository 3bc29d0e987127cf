      PROGRAM P
      DIMENSION V(4)
      V(1) = 1.0
      CALL S(V)
      END
      SUBROUTINE S(A)
      DIMENSION A(4)
      A(1) = 2.0
      END
