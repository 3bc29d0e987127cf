      PROGRAM LISTS
      DIMENSION A(10), B(10), C(5,5)
      CHARACTER*8 S, T, FMT
      EQUIVALENCE (K, L)
      READ (5, *) (A(I), I = 1, N)
      READ (5, *) ((C(J,K), J = 1, 5), K = 1, M, KSTEP)
      READ (5, *) B(II), S(1:2), T(I1:I2)
      WRITE (6, *) (B(J), J = 1, 10), X + Y, (W), T
      READ (5, *) Z + 1.0
      READ FMT, V
      PRINT FMT, V, L
      ACCEPT *, U
      TYPE *, U, Q
      END
