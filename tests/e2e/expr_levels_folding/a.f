      PROGRAM LEVELS
      CHARACTER*2 A, B
      DIMENSION V(2 .GT. 1)
      A = 'AB'
      B = A // A ** 2
      K = 1 / (-2 ** 2 + 4)
      K = 1 / (2 - 3 - 4 + 5)
      K = 1 / (2 ** 3 ** 2 - 512)
      K = 1 / (12 / 2 / 3 - 2)
      K = 1 / (.NOT. 0 .AND. 0)
      K = 1 / (5 .EQV. 5 .NEQV. -1) + 1 / ((4 .OR. 2) - 6)
      WRITE (6, *) B, K
      END
