      PROGRAM COMM
      COMMON /B1/ X Y
      COMMON P, Q,
      COMMON P2, /B2/ W
      COMMON // R, /B3/ S, T,
      NAMELIST /G/ X, Y,
      NAMELIST /H/ P Q
      X = 1.0
      END
