      SUBROUTINE X
      END
