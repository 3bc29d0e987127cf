      SUBROUTINE B
      RETURN
      END
