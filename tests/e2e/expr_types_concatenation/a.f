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
      S = (L+L) // (L+L)
      S = (L+L) // I
      S = I // (L+L)
      S = I // I
      S = I // X
      S = I // D
      S = I // Q
      S = I // L
      S = I // S
      S = I // 2HAB
      S = X // I
      S = X // X
      S = X // D
      S = X // Q
      S = X // L
      S = X // S
      S = X // 2HAB
      S = D // I
      S = D // X
      S = D // D
      S = D // Q
      S = D // L
      S = D // S
      S = D // 2HAB
      S = Q // I
      S = Q // X
      S = Q // D
      S = Q // Q
      S = Q // L
      S = Q // S
      S = Q // 2HAB
      S = L // I
      S = L // X
      S = L // D
      S = L // Q
      S = L // L
      S = L // S
      S = L // 2HAB
      S = S // I
      S = S // X
      S = S // D
      S = S // Q
      S = S // L
      S = S // S
      S = S // 2HAB
      S = 2HAB // I
      S = 2HAB // X
      S = 2HAB // D
      S = 2HAB // Q
      S = 2HAB // L
      S = 2HAB // S
      S = 2HAB // 2HAB
      END
