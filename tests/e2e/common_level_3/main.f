      PROGRAM MAIN
      COMMON /B/ X(10), Y
      COMMON /W/ A(2)
      COMMON /P/ E, F
      COMMON I, J
      SAVE /SV/
      CALL SUB
      END
