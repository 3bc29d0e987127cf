      SUBROUTINE SUB
      COMMON /B/ Z(11)
      DOUBLE PRECISION D
      COMMON /W/ D
      COMMON /P/ G
      COMMON K, XX
      RETURN
      END
