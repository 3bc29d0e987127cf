      PRINT *, 'calc'
      END
