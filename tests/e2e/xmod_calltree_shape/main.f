      PROGRAM MAIN
      CALL SB
      CALL SA
      CALL SB
      END
