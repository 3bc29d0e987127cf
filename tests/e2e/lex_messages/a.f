      PROGRAM MSGS
      CHARACTER*4 S
      X = 1.5E+
      Y = X # + 2.0
      IF (X .GT 1.0) X = Y
      S = 'ABC
      S = ''
      PRINT *, S, X
      END
