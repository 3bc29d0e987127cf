      PROGRAM EXTIO
      DIMENSION A(3)
      REAL R
      NAMELIST /G/ R
      READ (5, NML=G)
      OPEN (UNIT=10, NML=G, carriagecontrol='LIST')
      TYPE *, R
      ACCEPT *, R
      TYPE 100
      ACCEPT 100
      IF (R .GT. 0.0) TYPE 100, R
   10 ACCEPT *, A(1,1)
  100 FORMAT (F10.3)
      END
