      PROGRAM DIVS
      PARAMETER (NP = 4)
      INTEGER H
      DATA H / 2HAB /
      A = 1.0
      B = 2.0
      X = A / B
      X = A / 2 + A / NP + A / (NP + 1)
      X = A / (B + 1.0) / 2.0
      X = A / SQRT(4.0)
      H = 2HCD
      WRITE (6, *) X, H, 3HEFG
      END
