      PROGRAM FORMS
      INTEGER N
      REAL B
      B = 1.5
C     quibolt: ignore truncation
      N = B
*     QUIBOLT: IGNORE TRUNCATION
      N = B
!     quibolt: ignore truncation
      N = B
         ! quibolt: ignore truncation
      N = B
c     quibolt: ignore truncation, unused-variable  reaches past comments
C     to the next statement
      N = B
      N = B
      N = B   ! quibolt: ignore truncation
      N = B
      N = B +
     &    1.0 ! quibolt: ignore truncation
      N = B + ! quibolt: ignore truncation
     &    1.0
      N = 'A!'
      N = B   ! a comment; quibolt: ignore truncation is no directive here
      PRINT *, N
      END
