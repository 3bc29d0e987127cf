      PROGRAM ALIAS
      REAL X, Y, A(10)
      CHARACTER*10 C
      INTEGER I
      COMMON /STATE/ Z, W(5)
      READ (5, *) I, X, Y, A, C, Z, W
C     Reported.
      CALL SWAP(X, X)
      CALL SWAP(A(3), A(3))
      CALL COPY(C(1:4), C(3:6))
      CALL SCALE(Z)
      CALL RESET(W(2))
      CALL RELAY(Y, Y)
C     Silent.
      CALL SWAP(X, Y)
      CALL SWAP(A(1), A(2))
      CALL SWAP(A(I), A(I))
      CALL SWAP((X), X)
      CALL COPY(C(1:4), C(5:8))
      CALL SUM(A, A, 10, X)
      CALL VSWAP(A, A, 10)
      CALL SWAP(Z, Y)
      CALL LOOKUP(X, X)
      END
