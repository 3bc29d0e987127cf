      PROGRAM P
      INCLUDE 'inc.h'
      PARAMETER (NSRC = 7)
      REAL A1, A2, A3, A4, A5
      COMMON /C/ CV
      X = Y + 1.0
      Z = 2.0
      W = W + X
      END
