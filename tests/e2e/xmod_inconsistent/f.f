      INTEGER FUNCTION FN1(K)
      FN1 = K
      END
