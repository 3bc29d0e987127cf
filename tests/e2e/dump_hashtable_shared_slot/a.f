      PROGRAM P
      COMMON /S/ X
      X = 1.0
      CALL S
      END
      SUBROUTINE S
      RETURN
      END
