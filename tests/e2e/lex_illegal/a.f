      PROGRAM BAD
      X = 0H
      L = X .EQUIV. 1.0
AB    Y = 1.0
      Z = 2.0é
      END
