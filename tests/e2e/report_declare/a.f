      SUBROUTINE S
      IMPLICIT NONE
      INTEGER I
      EXTERNAL EXT1, EXT2
      I = 1
      X = FN(I) + EXT2(I) + ABS(-1.0)
      CALL SUB2
      END
      SUBROUTINE T
      Y = 1.0
      END
