      PROGRAM PREC
      LOGICAL L, M
      M = .TRUE.
      X = 1.0
      Y = 2.0
      Z = X + -Y
      Z = -X + Y
      L = M .LT. 1 .LT. 2
      L = X .LT. .NOT. M
      L = X .LT. -Y .AND. .NOT. -X .LT. Y
      WRITE (6, *) L, Z
      END
