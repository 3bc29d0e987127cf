      PROGRAM ORDER
      IMPLICIT INTEGER (A-Z)
      PARAMETER (N = 5)
      DIMENSION A(N)
      PARAMETER (M = 6)
      COMMON B
      FORMAT (I5)
      IMPLICIT REAL (X)
      DATA B /1/
      PARAMETER (K = 7)
      F(I) = I + M
      A(1) = F(2)
      G(I) = I
      DIMENSION C(2)
      DATA A(2) /3/
      FORMAT (I5)
      WRITE (6, 100) A(1), G(1), C(1)
  100 FORMAT (3I5)
      END
