      SUBROUTINE ORDER(Z, K)
      COMPLEX Z
      REAL CABS1
      CABS1(Z) = ABS(REAL(Z)) + ABS(AIMAG(Z))
      INTEGER N, K, ITWO
      PARAMETER (N = 2)
      ITWO() = N * 2
      REAL H(N)
      DATA H /1.0, 2.0/
      REAL W(N)
      DATA W /3.0, 4.0/
      IMPLICIT NONE
      K = ITWO() + ITWO(1)
      PRINT *, CABS1(Z), H, W
      DATA X /1.0/
      INTEGER LATE
      END
