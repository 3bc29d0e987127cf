      PROGRAM EXPR
      LOGICAL L, M
      CHARACTER*4 S, A, B
      M = .TRUE.
      X = 1.0
      Y = 2.0
      L = X .LT. Y .LT. X
      L = .NOT. .NOT. M
      Z = X * (-Y)
      Z = X * -Y
      Z = X ** -Y
      Z = -X ** 2 + F(, X)
      S = A // B
      A = S(2:3)
      B = S(:2) // S(3:)
      L = .NOT. M .AND. L .OR. X .GE. Y .EQV. .FALSE.
      WRITE (6, *) L, Z, A, B
      END
      FUNCTION F(U)
      F = U
      END
