      PROGRAM CNAMES
      INTEGER K
      INTRINSIC SIN
      DIMENSION A(3)
      CALL K
      CALL A
      CALL SIN
      Y = SQRT(2.0)
      WRITE (6, *) Y
      END
      SUBROUTINE SUB2
      EXTERNAL SQRT
      Z = SQRT(2.0)
      WRITE (6, *) Z
      END
