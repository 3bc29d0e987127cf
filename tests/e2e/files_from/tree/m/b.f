      SUBROUTINE SB
      RETURN
      END
