      BLOCK DATA
      END
      BLOCK DATA NAMED
      END
