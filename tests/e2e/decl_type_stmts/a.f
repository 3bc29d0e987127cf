      PROGRAM P
      CHARACTER*3 A
      A = 'ABC'
      CALL S(A, 4)
      END
      SUBROUTINE S(C1, N)
      CHARACTER*(*) C1
      CHARACTER*8, C2, C3*4, C4(2)*(*)
      CHARACTER C5*10, C6(3)
      CHARACTER*(2+3) C7
      DOUBLE PRECISION D
      DOUBLEPRECISION D2
      LOGICAL*1 L
      INTEGER I(2, 3), J
      INTEGER*2 K
      REAL*8 R, Q(N)
      REAL*4 R4
      COMPLEX*16 Z
      BYTE BT
      INTRINSIC IABS, SIN, CABS
      REAL IABS, SIN
      INTEGER SIN
      LOGICAL CABS
      REAL J
      PRINT *, C1, C2, C3, C4, C5, C6, C7, D, D2
      PRINT *, L, I, J, K, R, Q, R4, Z, BT
      END
