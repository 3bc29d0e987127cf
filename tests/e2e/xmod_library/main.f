      PROGRAM MAIN
      CALL LY
      END
