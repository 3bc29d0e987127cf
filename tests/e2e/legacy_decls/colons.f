      SUBROUTINE COLONS(F, X)
      EXTERNAL :: F
      INTRINSIC :: SQRT
      REAL X
      REAL, ALLOCATABLE :: W(:)
      INTEGER K
      SAVE :: K
      ALLOCATE (W(10),
     $          STAT = K)
      X = F(SQRT(X))
      END
