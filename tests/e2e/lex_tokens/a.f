      PROGRAM KINDS
      DOUBLE PRECISION D
      CHARACTER*8 S
      LOGICAL L
      X = 1.5E3 + 2.0 ** 3 - .5
      D = 2.5D-1 * X
      S = 'IT''S' // 'OK'
      S = S(1:2)
      L = .NOT. (X .GE. 1.0) .AND. .TRUE. .OR. D .LT. 2.0D0
      L = L .EQV. .FALSE. .NEQV. X .EQ. 3.0 .OR. X .NE. 1 2
   10 PRINT *, S, L, D, 3HA,B
      END
