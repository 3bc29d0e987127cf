C     No main program: what the program does with the blocks is not known.
      SUBROUTINE PEEK
      REAL X, Y
      COMMON /WORK/ X, Y
      PRINT *, X, Y
      END
      SUBROUTINE FILL
      REAL A, B
      COMMON /WORK/ A, B
      A = 1.0
      END
      BLOCK DATA OTHER
      END
