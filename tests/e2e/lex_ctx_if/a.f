      PROGRAM IFS
      LOGICAL L
      L = .TRUE.
      IF (L) X = 1
      IF (L) THEN = 2
      IF (L) THEN
         PRINT *, X
      ELSE IF (.NOT. L) THEN
         PRINT *, THEN
      ELSEIF (L) THEN
         X = THEN
      END IF
      IF (L) GO TO 10
   10 IF (X) 20, 20, 20
   20 END
