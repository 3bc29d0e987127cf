      ENTRY E0
      X = 1.0
      PRINT *, X
      END
      BLOCK DATA
      ENTRY E2(Q)
      COMMON /BD/ Z
      DATA Z / 1.0 /
      END
