      PROGRAM SPLITS
      CHARACTER*8 S
      REAL X
      X = 1.5
      S = 'ab'/
     *    /'cd'
      WRITE (*, 10) S, X*
     ** 2
   10 FORMAT (A, F8
     *   .2)
      END
