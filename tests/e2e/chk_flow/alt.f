      SUBROUTINE ALT(X, *, *)
      REAL X
      INTEGER I
      IF (X .LT. 0.0) RETURN 3
      IF (X .GT. 0.0) RETURN 2
      DO 10 I = 1, 3
         X = X + 1.0
         ENTRY ALT2(X)
   10 CONTINUE
      IF (X .GT. 5.0) THEN
         ENTRY ALT3(X, *)
      END IF
      RETURN 1
      END
      SUBROUTINE PLAIN(Y)
      REAL Y
      Y = 1.0
      RETURN 1
      END
      SUBROUTINE CONT(Y)
      REAL Y
      Y = 1.0 +
   12+2.0
      Y = Y +
     &   3.0
      ENTRY CONT2(Y)
      END
