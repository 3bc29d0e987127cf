      PROGRAM P
      PRINT *, 'OK'
      END
