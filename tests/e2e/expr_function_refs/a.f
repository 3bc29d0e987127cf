      PROGRAM FREFS
      COMPLEX Z, W, SF, C
      CHARACTER*6 Q, R(2)
      SF(C) = C
      G(V) = V
      Z = (1.0, 2.0)
      W = SF((1.0, 2.0))
      W = SF(SF((1.0, 2.0)) + (3.0, 4.0))
      W = CG(SF((1.0, 2.0)), (3.0, 4.0))
      DO 10 I = 1, NF((1.0, 2.0))
   10 CONTINUE
      X = 2.0
      Y = G(, X) + G(, X, X)
      Q = 'ABCDEF'
      R(1) = Q(2:3)
      R(2) = R(1)(2:3)
      R(1)(1:2) = Q(:2) // Q(5:)
      Y = Y + P(I)
      IF (SF((1.0, 2.0)) .EQ. Z) GO TO (20, 20) I
   20 CALL S((1.0, 2.0), *30)
   30 K = SF((1.0, 2.0))
      WRITE (6, *) W, Y, R, K
      END
      COMPLEX FUNCTION CG(A, B)
      COMPLEX A, B
      CG = A + B
      END
      FUNCTION NF(A)
      COMPLEX A
      NF = 1
      END
      FUNCTION P(K)
      P = K
      END
      SUBROUTINE S(A, *)
      COMPLEX A
      RETURN 1
      END
