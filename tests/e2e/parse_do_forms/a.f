      PROGRAM LOOPS
      LOGICAL L
      L = .FALSE.
      DO 10 WHILE (L)
   10 CONTINUE
      DO 20, WHILE (L)
   20 CONTINUE
      DO 30 I = 1, 10
   30 CONTINUE
      DO 40, I = 1, 10, 2
   40 CONTINUE
      DO WHILE (L)
      END DO
      DOWHILE (L)
      ENDDO
      DO I = 1, 3
      ENDDO
      DO 50 I = 1, 2.5
   50 CONTINUE
      DO 60 X = 1, 10
   60 CONTINUE
      DO 70 X = 1.0, 2.0
   70 CONTINUE
      END
