      PROGRAM P
      PARAMETER (M = 2, NB = 3)
      DIMENSION A(4), B(2, 2), C(3)
      COMPLEX Z
      CHARACTER*4 S
      LOGICAL L
      DATA X, Y / 2*0.0 / , Z / (1.0, 2.0) /
      DATA (A(I), I = 1, 4) / M*1.0, 2*-2.5 / S / 'ABCD' /
      DATA ((B(I, J), I = 1, 2), J = 1, 2, 1) / 4*0.0 /, L / .TRUE. /
      DATA C / NB*+1.5 / , K / M /, H / 4HABCD /
      DATA K2 / N /, K3 / N2*3 /
      DATA (C(I), I = 1, KV) / 3*0.0 /, (C(I), I = 1.5, 3) / 3*1.0 /
      KV = 3
      PRINT *, X, Y, Z, A, S, B, L, C, K, K2, K3, H
      DATA D / 1.0D0 /
      PARAMETER (Q = 1.0)
      PRINT *, D, Q
      END
