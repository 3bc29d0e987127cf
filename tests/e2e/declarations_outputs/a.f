      PROGRAM P
      X = 1.0
      CALL S(X)
      END
