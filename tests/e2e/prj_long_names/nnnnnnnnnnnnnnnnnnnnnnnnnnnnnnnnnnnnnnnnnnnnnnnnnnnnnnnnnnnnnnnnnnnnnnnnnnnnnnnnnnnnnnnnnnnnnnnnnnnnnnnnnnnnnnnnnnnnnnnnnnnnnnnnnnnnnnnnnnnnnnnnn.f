      PROGRAM M
      CALL S
      END
      SUBROUTINE L
      RETURN
      END
