      PROGRAM P
      IMPLICIT CHARACTER*8 (C), DOUBLE PRECISION (D), REAL*8 (R, T-U)
      IMPLICIT LOGICAL (L), COMPLEX (Z), INTEGER (A-B), BYTE (Y)
      IMPLICIT CHARACTER*(*) (H), CHARACTER (Q)
      IMPLICIT REAL (Z-A)
      IMPLICIT INTEGER (X-W, B)
      PRINT *, CX, DX, RX, TX, UX, LX, ZX, AX
      PRINT *, BX, YX, HX, QX, EX, VX, WX
      CALL S2
      END
      SUBROUTINE S2
      implicit none
      INTEGER I
      I = 1
      PRINT *, I, CX
      END
