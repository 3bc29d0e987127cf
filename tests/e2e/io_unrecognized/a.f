      PROGRAM UNREC
      CHARACTER*8 V, W
      OPEN (UNIT=10, carriagecontrol='LIST')
      READ (10, *, ADVANCE='NO') V
      INQUIRE (10, CONVERT=W, BUFFER='X')
      WRITE (6, *) V, W
      END
