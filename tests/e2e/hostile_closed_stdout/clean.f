      PROGRAM CLEAN
      PRINT *, 'ok'
      END
