      PROGRAM CTLERR
      INTEGER IU, L, IOS
      LOGICAL EX
      CHARACTER*12 FN
      REAL R
      NAMELIST /G/ R
      WRITE (6, *, END=10) R
      READ (5, *, STATUS=FN) R
      CLOSE (IU, FILE=FN)
      INQUIRE (IU, STATUS=FN)
      OPEN (IU, NML=G)
      BACKSPACE (IU, REC=3)
      REWIND (IU, FMT=*)
      OPEN (IU, DIRECT=FN)
      WRITE (6, *, END='X') R
      WRITE (6, FMT=L) R
      READ (5, *, END=L) R
      READ (UNIT=R, FMT=*) R
      INQUIRE (IU, EXIST=IOS)
      OPEN (IU, STATUS=5)
      WRITE (6, *, REC='A') R
      READ (5, NML=R)
      READ (5, FMT=G)
      READ (5, *, IOSTAT=3) R
      READ (5, *, IOSTAT=-1) R
      READ (5, *, IOSTAT=IOS+1) R
      INQUIRE (IU, EXIST=.TRUE., NAME='A')
      INQUIRE (IU, RECL=80, IOSTAT=IOS)
   10 CONTINUE
      END
