      PROGRAM P
      ABCDEF = 1.0
      ABCDEFG = ABCDEF
      ABCDE = ABCDEFG
      X = COUNTE2(ABCDE)
      PRINT *, X
      COUNTE1 = X
      PRINT *, COUNTE1
      END
      FUNCTION COUNTE2(Y)
      COUNTE2 = Y
      END
