      PROGRAM P
      COMMON /C/ A, B, C
      CALL S(2)
      END
      SUBROUTINE S(N)
      COMMON /C/ X(N), I, Y
      PRINT *, X(1), I, Y, N
      END
