      PROGRAM L
      GO TO 12345
      INCLUDE 'inc1.f'
12345 X = 1.0
      PRINT *, X, Y
      END
