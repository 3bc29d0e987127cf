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
      I = (L+L) + (L+L)
      I = (L+L) + I
      I = I + (L+L)
      I = I + I
      I = I + X
      I = I + D
      I = I + Q
      I = I + L
      I = I + S
      I = I + 2HAB
      I = X + I
      I = X + X
      I = X + D
      I = X + Q
      I = X + L
      I = X + S
      I = X + 2HAB
      I = D + I
      I = D + X
      I = D + D
      I = D + Q
      I = D + L
      I = D + S
      I = D + 2HAB
      I = Q + I
      I = Q + X
      I = Q + D
      I = Q + Q
      I = Q + L
      I = Q + S
      I = Q + 2HAB
      I = L + I
      I = L + X
      I = L + D
      I = L + Q
      I = L + L
      I = L + S
      I = L + 2HAB
      I = S + I
      I = S + X
      I = S + D
      I = S + Q
      I = S + L
      I = S + S
      I = S + 2HAB
      I = 2HAB + I
      I = 2HAB + X
      I = 2HAB + D
      I = 2HAB + Q
      I = 2HAB + L
      I = 2HAB + S
      I = 2HAB + 2HAB
      END
