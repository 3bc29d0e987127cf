*     A solver with the argument shape of a LAPACK driver:
*     (N, NRHS, A, LDA, IPIV, B, LDB, INFO), double complex matrices.
      SUBROUTINE ZSOLVE( N, NRHS, A, LDA, IPIV, B, LDB, INFO )
      INTEGER            INFO, LDA, LDB, N, NRHS
      INTEGER            IPIV( * )
      COMPLEX*16         A( LDA, * ), B( LDB, * )
      INTEGER            I, J
      INFO = 0
      DO 20 J = 1, NRHS
         DO 10 I = 1, N
            IPIV( I ) = I
            B( I, J ) = B( I, J ) / A( I, I )
   10    CONTINUE
   20 CONTINUE
      END
*     A name of at most 16 characters, and one of any length.
      SUBROUTINE REPORT( NAME, INFO )
      CHARACTER*16       NAME
      INTEGER            INFO
      PRINT *, NAME, INFO
      END
      SUBROUTINE LABEL( NAME )
      CHARACTER*(*)      NAME
      PRINT *, NAME
      END
      SUBROUTINE SHIFTS
      COMPLEX*16         SHIFT
      LOGICAL*4          DONE
      COMMON /SHIFTC/    SHIFT, DONE
      SHIFT = ( 0.0D0, 1.0D0 )
      DONE = .TRUE.
      END
