      PRINT *, 'A!B'! note
      END
