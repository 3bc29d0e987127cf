      PROGRAM P
      STOP
      END
      FUNCTION F(A, B)
      RETURN
      END
      SUBROUTINE S()
      RETURN
      END
