      PROGRAM P
      K = L1()
      PARAMETER (L1=1)
      END
