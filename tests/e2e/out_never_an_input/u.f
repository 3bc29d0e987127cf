      SUBROUTINE U
      END
