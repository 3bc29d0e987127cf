      PROGRAM TYPES
      LOGICAL L, M
      DOUBLE PRECISION D
      COMPLEX Q
      CHARACTER*2 S
      L = .TRUE.
      M = L .AND. L
      I = 1
      J = I .AND. I
      X = D + Q
      K = I + L
      S = 'AB' // 1
      M = .NOT. X
      N = .NOT. I
      X = -L
      I = 'AB'
      I = 2HAB
      D = Q
      M = D .EQ. Q
      M = I .EQ. 2HAB
      M = L .EQ. M
      X = (I + L) * 2.0
      S = 'AB' // 'XY'
      X = I + X
      X = X + D
      D = D + Q
      WRITE (6, *) M, J, X, K, S, N, I, D
      END
