      PROGRAM P
      COMMON /C/ X
      X = 1.0
      CALL S
      END
      SUBROUTINE S
      COMMON /C/ X
      PRINT *, X
      END
