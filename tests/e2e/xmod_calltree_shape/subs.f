      SUBROUTINE SA
      CALL SC
      END
      SUBROUTINE SB
      CALL SD
      CALL SC
      CALL SC
      END
      SUBROUTINE SC
      CALL SD
      END
      SUBROUTINE SD
      RETURN
      END
