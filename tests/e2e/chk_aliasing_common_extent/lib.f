      SUBROUTINE SETP(V)
      COMMON Y
      V = Y
      END
      SUBROUTINE OUTER(V)
      V = 1.0
      CALL MIDDLE
      END
      SUBROUTINE MIDDLE
      CALL INNER
      END
      SUBROUTINE INNER
      COMMON /DEEP/ E
      PRINT *, E
      END
