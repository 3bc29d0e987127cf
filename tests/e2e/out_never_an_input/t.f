      SUBROUTINE T
      END
