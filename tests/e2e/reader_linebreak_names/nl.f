      PROGRAM NL
      ABCD = 1.0
      PRINT *, AB
     &CD
      END
