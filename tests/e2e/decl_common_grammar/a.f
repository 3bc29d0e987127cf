      BLOCK DATA BD
      COMMON X, Y,
      COMMON U /B1/ V, W(3),
      COMMON /B2/ Z
      END
