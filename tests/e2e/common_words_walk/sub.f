      SUBROUTINE SUB
      LOGICAL L
      COMMON /C/ P(2), Q(3)
      COMMON /C/ L(2), Y
      RETURN
      END
