      PROGRAM MAIN
      EXTERNAL EXT1
      X = F(2)
      CALL UNDEF(X)
      PRINT *, X
      END
      SUBROUTINE DUP
      RETURN
      END
