      PRINT *, 'ok'
      END
