      SUBROUTINE A
      STOP
      SUBROUTINE B
      X = 1.0
      PRINT *, X
      END
