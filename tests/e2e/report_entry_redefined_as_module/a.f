      FUNCTION F(X)
      F = X
      ENTRY G(X)
      G = X
      END
      SUBROUTINE G
      RETURN
      END
