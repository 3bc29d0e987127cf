      RECURSIVE SUBROUTINE FOO(X)
      REAL X
      X = 1.0
      END
