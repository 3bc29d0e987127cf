      PROGRAM DOS
      LOGICAL L
      CHARACTER C
      DOUBLE PRECISION D
      L = .TRUE.
      C = 'A'
      N = 3
      DO 10 I = 1, L
   10 CONTINUE
      DO 20 I = 'A', 5
   20 CONTINUE
      DO 30 X = 1, 2.5
   30 CONTINUE
      DO 40 D = 1.0D0, 2.0D0, 0.5D0
   40 CONTINUE
      DO 50 I = 1, N, 0
   50 CONTINUE
      DO 60 C = 1, 2
   60 CONTINUE
      DO 70 I = 1, 2, 1.5
   70 CONTINUE
      DO 80, WHILE (N)
   80 CONTINUE
      DO 90 I = 1, N .GT. 2
   90 CONTINUE
      DO 95 I = 1, (N .GT. 2)
   95 CONTINUE
      DO 96 E = 1, 2
   96 CONTINUE
      DO 97 H = 1, 2
   97 CONTINUE
      END
