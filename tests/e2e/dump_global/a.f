      PROGRAM P
      EXTERNAL E
      COMMON /C/ X, N(3)
      X = 1.0
      CALL E
      END
      SUBROUTINE E
      COMMON /C/ Y
      Y = 2.0
      END
