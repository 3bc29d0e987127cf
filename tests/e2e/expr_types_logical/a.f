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
      I = (L+L) .NEQV. (L+L)
      I = (L+L) .NEQV. I
      I = I .NEQV. (L+L)
      I = I .NEQV. I
      I = I .NEQV. X
      I = I .NEQV. D
      I = I .NEQV. Q
      I = I .NEQV. L
      I = I .NEQV. S
      I = I .NEQV. 2HAB
      I = X .NEQV. I
      I = X .NEQV. X
      I = X .NEQV. D
      I = X .NEQV. Q
      I = X .NEQV. L
      I = X .NEQV. S
      I = X .NEQV. 2HAB
      I = D .NEQV. I
      I = D .NEQV. X
      I = D .NEQV. D
      I = D .NEQV. Q
      I = D .NEQV. L
      I = D .NEQV. S
      I = D .NEQV. 2HAB
      I = Q .NEQV. I
      I = Q .NEQV. X
      I = Q .NEQV. D
      I = Q .NEQV. Q
      I = Q .NEQV. L
      I = Q .NEQV. S
      I = Q .NEQV. 2HAB
      I = L .NEQV. I
      I = L .NEQV. X
      I = L .NEQV. D
      I = L .NEQV. Q
      I = L .NEQV. L
      I = L .NEQV. S
      I = L .NEQV. 2HAB
      I = S .NEQV. I
      I = S .NEQV. X
      I = S .NEQV. D
      I = S .NEQV. Q
      I = S .NEQV. L
      I = S .NEQV. S
      I = S .NEQV. 2HAB
      I = 2HAB .NEQV. I
      I = 2HAB .NEQV. X
      I = 2HAB .NEQV. D
      I = 2HAB .NEQV. Q
      I = 2HAB .NEQV. L
      I = 2HAB .NEQV. S
      I = 2HAB .NEQV. 2HAB
      END
