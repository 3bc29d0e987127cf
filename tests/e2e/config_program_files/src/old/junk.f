      SUBROUTINE OLD(
      END
