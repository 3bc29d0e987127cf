      PROGRAM LABELS
      X = 1.0
      IF (X) 10, 20, 20
   10 GO TO .5
   20 IF (X) .5, 30, 30
   30 STOP
      END
