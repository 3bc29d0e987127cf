      PROGRAM M
      CALL U(1.0, X)
      PRINT *, X
      END
