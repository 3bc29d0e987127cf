      PROGRAM M
      CALL A
      CALL G
      CALL F
      END
      SUBROUTINE A
      CALL C
      CALL B
      CALL C
      END
      SUBROUTINE A
      CALL D
      CALL B
      END
      SUBROUTINE B
      RETURN
      END
      SUBROUTINE G
      CALL X
      END
      SUBROUTINE F
      CALL Y
      ENTRY G
      END
      SUBROUTINE G
      CALL X
      END
