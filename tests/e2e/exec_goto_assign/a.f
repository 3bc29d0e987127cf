      PROGRAM JUMPS
      X = 1.0
      I = 2
      ASSIGN 10 TO K
      ASSIGN 20 TO X
      GO TO K
   10 GO TO X, (10, 20)
   20 GOTO (30, 40), I
   30 GO TO (40, 50) X
   40 GO TO (50) (I .EQ. 1)
   50 GO TO (60) I .EQ. 1
   60 GO TO K (10, 20)
   70 GO TO 99
      CONTINUE
   80 STOP
      END
