      SUBROUTINE S
      INTEGER I, J
      DOUBLE PRECISION D, E
      CHARACTER*4 CH
      REAL X, Y
      COMMON /B1/ I, D
      COMMON /B2/ E, J
      COMMON /B3/ CH, K
      EQUIVALENCE (M, X)
      EQUIVALENCE (N1, Y)
      EQUIVALENCE (X1, Y1)
      I = 1
      END
