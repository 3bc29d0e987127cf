      PROGRAM P
      EXTERNAL E1
      SF(X) = X + 1.0
      SG(X) = X * 2.0
      Y = SF(2.0)
      CALL E1
      PRINT *, Y
      END
      SUBROUTINE E1
      RETURN
      END
