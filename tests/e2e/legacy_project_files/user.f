      PROGRAM USER
      COMPLEX*16 X( 4 )
      DOUBLE COMPLEX A
      COMPLEX S
      CHARACTER*4 TAG
      INTEGER*8 N8
      A = ( 2.0D0, 0.0D0 )
      S = ( 2.0, 0.0 )
      TAG = 'X'
      N8 = 4
      X( 1 ) = A
      CALL ZSCALE( 4, A, X, 'VECTOR X' )
      CALL ZSCALE( N8, S, X, TAG )
      END
