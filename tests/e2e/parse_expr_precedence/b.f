      PROGRAM EQ
      LOGICAL L, M
      L = .TRUE.
      M = .FALSE.
      L = L .EQV. M .NEQV. L
      M = L .AND. M .OR. L
      END
