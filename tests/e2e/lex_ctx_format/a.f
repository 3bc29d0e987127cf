      PROGRAM FMTS
      X = 1.5
      N = 2
      WRITE (6, 100) X, X
      WRITE (6, 200) N
  100 FORMAT (1X, 'X=', 1PE12.4, 2E10.3// -2PF8.3)
  200 FORMAT (3HN =, I5 2(1X, A2), T10, :, $)
      END
