      PROGRAM P
      ISF(I) = I + 1
      PARAMETER (ISF = 2)
      J = ISF(3)
      END
