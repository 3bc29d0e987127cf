      PROGRAM P
      CALL S
      END
      SUBROUTINE S
      RETURN
      END
