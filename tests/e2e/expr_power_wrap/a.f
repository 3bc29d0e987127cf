      PROGRAM PWRAP
      PARAMETER (K1 = (-2147483647) ** (-2))
      PARAMETER (K2 = 3 ** (-1073741824))
      PARAMETER (K3 = 2 ** (-1))
      PARAMETER (L1 = 1 / (K1 - 1))
      PARAMETER (L2 = 1 / (K2 - 1))
      PARAMETER (L3 = 1 / (K3 - 1))
      I = L1 + L2 + L3
      END
