      PROGRAM INTS
      REAL*8 D1, E2
      INTEGER*2 HX
      CHARACTER*4 E1, C*2
      INTEGER ELEM
      D1 = 1.0D0
      E2 = D1
      E1 = 'ABCD'
      C = E1(1:2)
      DO 10 ELEM = 1, 2
      DO 10 HX = 1, 2
         E2 = E2 + ELEM * HX
   10 CONTINUE
      IF (E2) 20, 20, 30
   20 GO TO 30
   30 PRINT *, E2, C
      END
