*     One seeded bug in each subroutine.
      PROGRAM BAD
      CALL SINGLE
      CALL WIDE
      CALL NAMES
      CALL SHIFT1
      END
*     Single precision complex where the solver wants COMPLEX*16.
      SUBROUTINE SINGLE
      COMPLEX            A( 4, 4 ), B( 4, 1 )
      INTEGER            IPIV( 4 ), INFO
      A( 1, 1 ) = ( 2.0, 0.0 )
      B( 1, 1 ) = A( 1, 1 )
      CALL ZSOLVE( 4, 1, A, 4, IPIV, B, 4, INFO )
      END
*     64-bit pivots where the solver wants default integers.
      SUBROUTINE WIDE
      COMPLEX*16         A( 4, 4 ), B( 4, 1 )
      INTEGER*8          IPIV( 4 )
      INTEGER            INFO
      A( 1, 1 ) = ( 2.0D0, 0.0D0 )
      B( 1, 1 ) = A( 1, 1 )
      CALL ZSOLVE( 4, 1, A, 4, IPIV, B, 4, INFO )
      END
*     A name shorter than the dummy: the callee reads past it.
      SUBROUTINE NAMES
      CHARACTER*8        SHORT
      SHORT = 'ZSOLVE'
      CALL REPORT( SHORT, 0 )
      CALL REPORT( 'ZSOLVE', 0 )
      END
*     The common block with a single precision shift and a short flag.
      SUBROUTINE SHIFT1
      COMPLEX            SHIFT
      LOGICAL*1          DONE
      COMMON /SHIFTC/    SHIFT, DONE
      SHIFT = ( 0.0, 1.0 )
      DONE = .TRUE.
      END
