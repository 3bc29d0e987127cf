      PROGRAM INC
      INCLUDE 'defs.inc'
      X = A + 1.0
      WRITE (6, *) X
      END
