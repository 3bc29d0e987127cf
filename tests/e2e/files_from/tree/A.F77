      SUBROUTINE SA
      RETURN
      END
