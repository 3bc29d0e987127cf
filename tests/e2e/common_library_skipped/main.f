      PROGRAM MAIN
      COMMON /B/ X
      CALL LY
      END
