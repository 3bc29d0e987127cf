      PROGRAM SFN
      LOGICAL L
      F(X, Y) = X + Y
      G(I) = I * 2
      G(I, J) = I + J
      L = .TRUE.
      A = F(1.0)
      B = F(1, 2.0)
      C = F(2.0, 1.0) + G(3, 4) + G(3.0)
      H(Z) = Z
      IF (L) P(Z) = Z + 1.0
      D = H(1.0) + P(2.0)
      WRITE (6, *) A, B, C, D
      END
