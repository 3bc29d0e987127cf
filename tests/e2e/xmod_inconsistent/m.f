      PROGRAM M
      X = FN1(1)
      Y = FN1(2)
      CALL S2
      PRINT *, X, Y
      END
      SUBROUTINE S2
      INTEGER FN1
      J = FN1(3)
      PRINT *, J
      END
