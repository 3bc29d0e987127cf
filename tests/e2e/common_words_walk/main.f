      PROGRAM MAIN
      INTEGER I
      COMMON /C/ A(3), B(2), I, X
      CALL SUB
      END
