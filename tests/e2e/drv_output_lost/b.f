      SUBROUTINE S
      RETURN
      END
