      PROGRAM Q
      PRINT *, 'OK'
      END
