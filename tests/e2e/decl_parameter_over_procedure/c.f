      PROGRAM P
      J = IABS(-3)
      PARAMETER (IABS = 1)
      K = IABS(3)
      END
