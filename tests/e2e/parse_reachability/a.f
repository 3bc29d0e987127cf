      PROGRAM REACH
      LOGICAL L
      L = .TRUE.
      GO TO 10
      X = 1
   10 IF (L) GO TO 20
      Y = 2
      GO TO 20
   30 FORMAT (I5)
      Z = 3
   20 IF (L) THEN
         STOP
      ELSE IF (.NOT. L) THEN
         STOP 'TWO'
      ELSE
         GO TO 40
      END IF
      IF (Y) 40, 50, 50
   40 X = Y + Z
      ASSIGN 50 TO K
      GO TO K
      X = 2 = 3
      Y = X
   50 CONTINUE
      WRITE (6, 30) K
      END
