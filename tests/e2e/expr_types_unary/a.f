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
      I = - (L+L)
      I = - I
      I = - X
      I = - D
      I = - Q
      I = - L
      I = - S
      I = - 2HAB
      I = + (L+L)
      I = + I
      I = + X
      I = + D
      I = + Q
      I = + L
      I = + S
      I = + 2HAB
      I = .NOT. (L+L)
      I = .NOT. I
      I = .NOT. X
      I = .NOT. D
      I = .NOT. Q
      I = .NOT. L
      I = .NOT. S
      I = .NOT. 2HAB
      END
