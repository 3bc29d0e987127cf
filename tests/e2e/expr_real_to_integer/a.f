      INTEGER N
      PARAMETER (N = 1.0E20)
      K = 1 / (N - 2147483647)
      END
