      PROGRAM MAIN
      INTEGER I, J, K, N, IDX
      REAL A(10), X, Y, W, Z, B(5), G(3,3)
      COMMON /STATE/ K, Z
      COMMON B
C     The same storage twice in one call: reported where the callee
C     modifies one of the two; silent for other subscripts, a function of
C     the program in them, an element EQUIVALENCE does not name alone, and
C     a callee not defined.
      EQUIVALENCE (X, Y), (W, A(2))
      N = 3
      I = 1
      J = 2
      X = 1.0
      W = 1.0
      CALL TWO(A(I), A(I))
      CALL TWO(G(I,2), G(I,2))
      CALL TWO(A(I), A(J))
      CALL TWO(A(I+1), A( i + 1 ))
      CALL TWO(A(IDX(I)), A(IDX(I)))
      CALL SHOW(A(I), A(I))
      CALL TWO(X, Y)
      CALL TWO(W, A(2))
      DO 10 K = 1, N
         CALL BUMPK
         CALL SHOWK
   10 CONTINUE
      DO 20 K = 1, N
         CALL LEVEL1
   20 CONTINUE
      DO 30 K = 1, N
         CALL VIA
         CALL VIA2
   30 CONTINUE
      CALL SETZ(Z)
      CALL SETZ(W)
      CALL SETL(Z)
      CALL SETB(B(1))
      CALL NOWHERE(A(I), A(I))
      END
