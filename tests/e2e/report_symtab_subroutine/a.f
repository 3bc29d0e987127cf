      SUBROUTINE S(X, Y, Z)
      REAL X, Y, Z, T, U, V
      INTEGER N(5)
      COMMON // U
      NAMELIST /OUT/ T
      X = 1.0
      T = 2.0
      PRINT *, T
      N(1) = 3
      END
