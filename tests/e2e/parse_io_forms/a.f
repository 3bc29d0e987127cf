      PROGRAM IOF
      CHARACTER*20 LINE
      DIMENSION A(3)
      READ (5, *), X
      WRITE (6, *), X
      READ (5, *) (A(I), I = 1, 3)
      READ 100, X, Y
      READ *, X
      PRINT 100, X, (1.0, 2.0)
      PRINT *
      WRITE (LINE, 100) X
      READ (LINE, 100) X
      BACKSPACE 10
      BACKSPACE (10)
      BACKSPACE (10) + 1
      REWIND (UNIT=10, IOSTAT=IOS)
      END FILE (UNIT=9)
      ENDFILE 9
      OPEN (10, FILE='X.DAT', STATUS='OLD')
      CLOSE (10, STATUS='KEEP')
  100 FORMAT (2F10.3)
      END
