      PROGRAM MAIN
      COMMON /B/ A
      EXTERNAL G
      A = 1.0
      CALL S(A)
      CALL S(2.0)
      CALL T(G)
      END
      SUBROUTINE S(X)
      COMMON /B/ Y
      Y = X
      END
