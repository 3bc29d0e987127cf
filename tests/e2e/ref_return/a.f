      PROGRAM RET
      LOGICAL L
      READ (5, *) L, N
      X = F(1.0) + G(2.0) + H(3.0) + Q(4.0) + R(5.0)
      CALL S(N, *10)
      IF (L) RETURN
      WRITE (6, *) X
   10 RETURN 1
      END
      FUNCTION F(A)
      IF (A .GT. 0.0) RETURN
      ENTRY G(A)
      IF (A .LT. 0.0) GO TO 10
      F = A
      RETURN
   10 G = A
      END
      FUNCTION H(B)
      READ (5, *) H
      IF (B .GT. 0.0) RETURN
      END
      FUNCTION Q(B)
      IF (B .GT. 0.0) RETURN
      END
      FUNCTION R(B)
      WRITE (6, *) B
      END
      SUBROUTINE S(I, *)
      IF (I .GT. 0) RETURN 1
      RETURN
      END
      BLOCK DATA
      RETURN
      END
