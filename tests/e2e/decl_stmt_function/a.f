      PROGRAM P
      DIMENSION A(3)
      F(X) = X + 1.0
      DATA A / 3*0.0 /
      H(V, W) = V * W + A(1)
      Y = F(2.0) + H(1.0, 2.0)
      G(U) = U * 2.0
      PRINT *, Y, G(Y)
      END
