      PROGRAM MAIN
      REAL X
      X = 1.0
      CALL ALT(X, *10, *20)
      CALL ALT(X, *10)
      CALL ALT3(X, *10)
      CALL PLAIN(X)
      CALL CONT(X)
      CALL CONT2(X)
   10 CONTINUE
   20 CONTINUE
      END
