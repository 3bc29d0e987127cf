      SUBROUTINE S(X)
      X = 1.0
      END
