      PROGRAM RINGS
      REAL A, B, C, D, E, F, G, H
      DIMENSION ARR(4)
      INTEGER K, L
      EQUIVALENCE (A, B), (C, D, E), (F, G), (K, L), (H, ARR(2))
      B = 1.0
      WRITE (6, *) A
      WRITE (6, *) D
      READ (5, *) E
      READ (5, *) G
      READ (5, *) (ARR(K), K = 1, 4)
      X = H
      END
