      PROGRAM NMLIO
      REAL A, B, C, D, E, F, G, H, P
      NAMELIST /IN/ A, B /OUT/ C, D /IN2/ E, F /OUT2/ G, H
      NAMELIST /POS/ P
      READ (5, IN)
      WRITE (6, OUT)
      READ (5, NML=IN2)
      WRITE (6, NML=OUT2)
      WRITE (6, NML=IN)
      READ (POS, *)
      END
