      SUBROUTINE SD
      RETURN
      END
