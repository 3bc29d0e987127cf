      BLOCK DATA
      END
      END
