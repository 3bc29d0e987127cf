      CALL B
      END
