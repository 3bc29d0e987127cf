      PROGRAM TABLES
      LOGICAL L
      DOUBLE PRECISION D
      COMPLEX Q
      CHARACTER*2 S
      I = 1
      X = 1.0
      D = 1D0
      Q = CMPLX(1.0, 2.0)
      L = .TRUE.
      S = 'AB'
      I = (L+L)
      I = I
      I = X
      I = D
      I = Q
      I = L
      I = S
      I = 2HAB
      X = (L+L)
      X = I
      X = X
      X = D
      X = Q
      X = L
      X = S
      X = 2HAB
      D = (L+L)
      D = I
      D = X
      D = D
      D = Q
      D = L
      D = S
      D = 2HAB
      Q = (L+L)
      Q = I
      Q = X
      Q = D
      Q = Q
      Q = L
      Q = S
      Q = 2HAB
      L = (L+L)
      L = I
      L = X
      L = D
      L = Q
      L = L
      L = S
      L = 2HAB
      S = (L+L)
      S = I
      S = X
      S = D
      S = Q
      S = L
      S = S
      S = 2HAB
      END
