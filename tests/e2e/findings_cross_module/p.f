      PROGRAM P
      COMMON /B/ X(10), Y
      CALL S(1, 2)
      CALL S(3.0, 4, 5)
      I = F(2)
      END
      SUBROUTINE S(A, B, C)
      INTEGER A, B, C
      A = B + C
      END
      SUBROUTINE S(A)
      END
      INTEGER FUNCTION F(K)
      COMMON /B/ D
      DOUBLE PRECISION D
      F = K
      END
