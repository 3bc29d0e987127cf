      PROGRAM INTRS
      INTEGER*8 I8
      INTEGER I4
      REAL*8 R8
      COMPLEX*16 Z
      CHARACTER*8 NAME
      INTRINSIC DCMPLX, TRANSFER, LEN_TRIM, IAND, HUGE
      I8 = 1
      I4 = 2
      R8 = 1.0D0
      Z = DCMPLX( R8, R8 )
      NAME = 'A'
      CALL WIDE( MAX( I8, I4 ), MOD( I4, I8 ), IAND( I8, I8 ) )
      CALL WIDE( TRANSFER( R8, I8 ), ISHFT( I8, 2 ), HUGE( I8 ) )
      CALL DOUBLE( DIMAG( Z ), ABS( Z ), REAL( Z ) )
      CALL DOUBLE( DREAL( Z ), DFLOAT( I4 ), IMAG( Z ) )
      CALL CPLX16( DCONJG( Z ), SQRT( Z ), CONJG( Z ) )
      CALL WIDE( MIN( I4, I4 ), LEN_TRIM( NAME ), ISHFT( I4, 1 ) )
      CALL CPLX16( CMPLX( R8, R8 ), Z * R8, Z )
      END
