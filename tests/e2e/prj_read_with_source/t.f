      PROGRAM MAIN
      CALL S
      END
      SUBROUTINE S
      RETURN
      END
