      SUBROUTINE R
      END
