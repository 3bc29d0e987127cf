      FUNCTION F(A)
      A = 1.0
      F = B
      END
