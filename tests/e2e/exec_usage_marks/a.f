      PROGRAM MARKS
      CHARACTER*4 S, T
      DIMENSION A(3), B(2)
      LOGICAL L1, L2, L3, L4, LW
      F(X) = X + Y
      K1 = 1
      K2 = 1
      K3 = 1
      K4 = 1
      K5 = 1
      NP = 1
      L1 = .TRUE.
      L2 = .FALSE.
      L3 = .TRUE.
      L4 = .TRUE.
      S = 'ABCD'
      IF (L1) GO TO (20, 20) K1
   20 IF (K2) 30, 30, 30
   30 DO 40 I = 1, K3
   40 CONTINUE
      DO 50 WHILE (L2)
   50 CONTINUE
      IF (L4) THEN
         T = S(K4:)
      ELSEIF (L3) THEN
         A(K5) = F(1.0)
      END IF
      IF (LW) LW = .FALSE.
      CALL SUB(M)
      ASSIGN 60 TO JL
      GO TO JL
   60 PAUSE NP
      WRITE (6, *) T
      STOP NS
      END
      SUBROUTINE SUB(K6)
      K6 = 1
      K7 = 1
      RETURN K7
      END
