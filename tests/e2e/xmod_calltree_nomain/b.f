      SUBROUTINE L1
      CALL NODEF
      END
      SUBROUTINE L2
      RETURN
      END
