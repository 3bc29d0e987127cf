      SUBROUTINE S(X)
      X = 1.0
      GO TO 10
      ENTRY T(X)
      X = 2.0
   10 RETURN
      END
      PROGRAM P
      CALL S(Y)
      CALL T(Y)
      PRINT *, Y
      GO TO 20
      F(A) = A
   20 STOP
      END
      Z = 1.0
      PRINT *, Z
      STOP
      END
