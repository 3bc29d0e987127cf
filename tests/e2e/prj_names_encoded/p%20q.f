      SUBROUTINE U
      RETURN
      END
