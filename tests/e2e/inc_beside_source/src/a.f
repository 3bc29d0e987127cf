      PROGRAM A
      INCLUDE 'A.INC'
      INCLUDE 'sub/B.INC'
      INCLUDE 'NONE.INC'
      X = Y + Z
      PRINT *, X
      END
