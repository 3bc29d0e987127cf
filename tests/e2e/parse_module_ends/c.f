      PROGRAM P
      X = 1
      SUBROUTINE 3S
      Y = 2
      END
