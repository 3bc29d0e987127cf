      PROGRAM P
      NAMELIST /G/ ALPHA, BETA,
      NAMELIST /H/ P1 P2 /H2/ Q1, /H3/ Q2
      NAMELIST /ALPHA/ Q3
      X = 1.0
      NAMELIST /G3/ X
      READ (5, G)
      WRITE (6, H)
      END
