      PROGRAM P
      CALL A
      END
      SUBROUTINE A
      CALL B
      END
      SUBROUTINE B
      CALL A
      CALL C
      END
      SUBROUTINE C
      CALL A
      CALL B
      END
