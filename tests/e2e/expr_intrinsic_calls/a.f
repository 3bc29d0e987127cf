      PROGRAM INTRIN
      INTRINSIC SIN
      INTEGER NM
      PARAMETER (NM = MAX(1, 2))
      COMPLEX Q
      CHARACTER C
      Q = (1.0, 2.0)
      X = SQRT(2) + SQRT(2.0)
      X = MOD(1, 2.0) + MOD(3.0, 2)
      I = MAX(1) + MIN(1) + MAX(1, 2, 3)
      Q = CMPLX(1., 2., 3.) + CMPLX(1.) + CMPLX(1., 2.)
      I = ICHAR('A') + ICHAR(65)
      X = ABS(Q) + CABS(Q) + ABS(-2.0)
      C = CHAR(65)
      I = MAX()
      CALL SIN
      X = AMAX1(1.0, 2, 3.0)
      WRITE (6, *) X, I, Q, C
      END
