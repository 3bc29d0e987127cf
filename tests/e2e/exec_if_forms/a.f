      PROGRAM IFS
      LOGICAL L, M
      COMPLEX Q
      L = .TRUE.
      M = .FALSE.
      N = 1
      X = 1.0
      Q = (1.0, 0.0)
      IF (N) 10, 20, 30
   10 IF (L) 20, 30, 30
   20 IF (X) GO TO 30
   30 IF (L) THEN
      ELSEIF (X) THEN
      ELSE IF (X) THEN
      ELSE
      END IF
      IF (X) THEN
      ENDIF
      IF (L) IF (N) 40, 40, 40
   40 IF (L) IF (M) X = 1
      IF (X) N = 'AB'
      IF (X .GT. 0.0) N = 2
      IF ('A') 50, 50, 50
   50 IF (X .AND. L) N = 4
      IF (Q) 60, 60, 60
   60 IF (N + X) 70, 70, 70
   70 STOP
      END
