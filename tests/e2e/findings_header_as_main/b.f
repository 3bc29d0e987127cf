      PROGRAM P
      CALL FOO(Y)
      END

      DOUBLE PRECISION
     &  FUNCTION G(X,)
      G = X
      END
