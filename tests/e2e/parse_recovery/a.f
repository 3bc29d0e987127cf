      PROGRAM BAD
      CHARACTER*2 V
      X = (1 +
      Y = 2 A
      Z = 0H
      W = .FOO.
      V = 'OK'
      WRITE (6, *) V
      END
