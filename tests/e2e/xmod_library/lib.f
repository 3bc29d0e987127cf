      SUBROUTINE LX
      CALL S(1)
      CALL NODEF
      END
      SUBROUTINE LY
      CALL S(2.0)
      END
