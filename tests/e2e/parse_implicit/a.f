      PROGRAM IMP
      IMPLICIT NONE
      IMPLICIT REAL (A-H)
      IMPLICIT NOTHING
      REAL X
      X = 1.0
      CALL S(X)
      END
      SUBROUTINE S(Y)
      IMPLICIT REAL (A-H), INTEGER (I-N)
      IMPLICIT NONE
      REAL Y
      Y = 2.0
      END
