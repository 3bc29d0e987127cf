      PROGRAM LOGIF
      LOGICAL L, EX
      CHARACTER*8 LINE
      READ (5, *) L
      IF (L) READ (5, *) X
      IF (L) WRITE (LINE, *) X
      IF (L) WRITE (6, *, END=10) X
      IF (L) INQUIRE (10, EXIST=EX)
      IF (L) END FILE (UNIT=9, END=10)
      IF (L) TYPE *, Y
   10 CONTINUE
      END
