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
      L = (L+L) .LT. (L+L)
      L = (L+L) .LT. I
      L = I .LT. (L+L)
      L = I .LT. I
      L = I .LT. X
      L = I .LT. D
      L = I .LT. Q
      L = I .LT. L
      L = I .LT. S
      L = I .LT. 2HAB
      L = X .LT. I
      L = X .LT. X
      L = X .LT. D
      L = X .LT. Q
      L = X .LT. L
      L = X .LT. S
      L = X .LT. 2HAB
      L = D .LT. I
      L = D .LT. X
      L = D .LT. D
      L = D .LT. Q
      L = D .LT. L
      L = D .LT. S
      L = D .LT. 2HAB
      L = Q .LT. I
      L = Q .LT. X
      L = Q .LT. D
      L = Q .LT. Q
      L = Q .LT. L
      L = Q .LT. S
      L = Q .LT. 2HAB
      L = L .LT. I
      L = L .LT. X
      L = L .LT. D
      L = L .LT. Q
      L = L .LT. L
      L = L .LT. S
      L = L .LT. 2HAB
      L = S .LT. I
      L = S .LT. X
      L = S .LT. D
      L = S .LT. Q
      L = S .LT. L
      L = S .LT. S
      L = S .LT. 2HAB
      L = 2HAB .LT. I
      L = 2HAB .LT. X
      L = 2HAB .LT. D
      L = 2HAB .LT. Q
      L = 2HAB .LT. L
      L = 2HAB .LT. S
      L = 2HAB .LT. 2HAB
      END
