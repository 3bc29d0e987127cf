*     The correct program: DOUBLE COMPLEX, DOUBLECOMPLEX and COMPLEX*16
*     all agree with the solver's COMPLEX*16.
      PROGRAM GOOD
      DOUBLE COMPLEX     A( 4, 4 ), B( 4, 1 )
      INTEGER            IPIV( 4 ), INFO
      CHARACTER*16       NAME
      CHARACTER*20       LONGER
      A( 1, 1 ) = DCMPLX( 2.0D0, 0.0D0 )
      B( 1, 1 ) = DCONJG( A( 1, 1 ) ) * DIMAG( A( 1, 1 ) )
      CALL ZSOLVE( 4, 1, A, 4, IPIV, B, 4, INFO )
      NAME = 'ZSOLVE'
      LONGER = NAME
      CALL REPORT( NAME, INFO )
      CALL REPORT( LONGER, INFO )
      CALL LABEL( NAME )
      CALL LABEL( 'DONE' )
      CALL SHIFTS
      CALL OTHER
      END
      SUBROUTINE OTHER
      DOUBLECOMPLEX      X( 4, 4 )
      COMPLEX*16         Y( 4, 1 )
      INTEGER            IPIV( 4 ), INFO
      COMPLEX*16         SHIFT
      LOGICAL            DONE
      COMMON /SHIFTC/    SHIFT, DONE
      X( 1, 1 ) = SHIFT
      Y( 1, 1 ) = X( 1, 1 )
      IF ( DONE ) CALL ZSOLVE( 4, 1, X, 4, IPIV, Y, 4, INFO )
      END
