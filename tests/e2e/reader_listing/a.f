C     a comment line
      X = 1.0
*     star comment

c lower-case comment
     &  + 2.0
      PRINT *, X
      END
