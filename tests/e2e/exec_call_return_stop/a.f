      PROGRAM CALLS
      LOGICAL L
      X = 1.0
      N = 3
      L = X .GT. 2.0
      CALL SUB(X, *10, *20)
      CALL NOARGS
      CALL NOARGS()
   10 CALL SUBC((1.0, 2.0))
   20 Y = FN(X) + FH(X)
      IF (L) RETURN
      IF (L) STOP 7
      IF (L) STOP N
      IF (L) PAUSE
      PAUSE 'WAIT'
      PAUSE 3
      PAUSE N
      WRITE (6, *) Y
      STOP 'DONE'
      END
      SUBROUTINE SUB(A, *, *)
      IF (A .GT. 0.0) RETURN 1
      RETURN A
      END
      SUBROUTINE NOARGS
      RETURN
      END
      SUBROUTINE SUBC(Q)
      COMPLEX Q
      WRITE (6, *) Q
      END
      FUNCTION FN(U)
      IF (U .GT. 0.0) RETURN
      FN = U
      END
      FUNCTION FH(V)
      IF (V .GT. 0.0) W = V
      END
