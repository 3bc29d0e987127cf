      PROGRAM CPLX
      COMPLEX Z, W, V(2)
      DATA W, V / (1.0, -2.5), 2*(0, 1) /
      Z = (1.5E1, -.5)
      Z = Z * (2, 3) + W + V(1)
      W = CMPLX(1.0, 2.0) + (-1, +2)
      PRINT *, Z, W
      END
