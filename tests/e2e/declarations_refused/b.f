      PROGRAM B
      IMPLICIT NONE
      INCLUDE 'dcl/b.f.dcl'
      N = 1
      K = N
      PRINT *, K
      END
