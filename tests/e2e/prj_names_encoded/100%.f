      SUBROUTINE T
      RETURN
      END
