      SUBROUTINE JOINS(X, KY, MY)
      INTEGER KY1, MY
      REAL X(MY,KY
     *1)
      LOGICAL L
      PARAMETER (ER 1 = 0.5, ER 1 2 = 1.5)
      L = X(1, 1) .GT. 0.1D+03.
     *OR. X(2, 1) .LT. 1.
     *5 .AND. X(1, 2) .
     *EQ. ER1 + ER12
      IF (L) CALL
     *JOINS(X, KY, MY)
      END
