      PROGRAM P
      INTEGER N
      INTEGER*4 M
      INTEGER*8 K
      REAL X
      DOUBLE PRECISION D
      COMPLEX C
      N = 1
      M = 2
      K = 3
      X = 1.0
      D = 2.0D0
      C = ( 1.0, 2.0 )
      CALL WORK( N, M, K, X, D, C )
      CALL WORK( M, N, N, D, X, DCMPLX( X, X ) )
      END
