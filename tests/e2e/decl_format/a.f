      PROGRAM P
      X = 1.0
      GO TO 50
   10 FORMAT (I5 F10.2)
      X = 2.0
   50 CONTINUE
   20 FORMAT (1X, $)
   30 FORMAT ()
   40 FORMAT (, 2(I3, 1X), -2PE12.4, 'AB', 3HABC, /, //, :, +1PF5.1)
      WRITE (6, 10) 1, X
      WRITE (6, 20)
      WRITE (6, 30)
      WRITE (6, 40) 1, 2, X, X
      END
