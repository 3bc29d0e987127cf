      PROGRAM MAIN
      CALL A
      CALL P
      END
      SUBROUTINE A
      CALL B
      END
      SUBROUTINE B
      CALL A
      END
      SUBROUTINE P
      CALL Q
      END
      SUBROUTINE Q
      CALL P
      END
