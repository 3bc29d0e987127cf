      SUBROUTINE SHOW(T)
      DOUBLE PRECISION T
      INTEGER N
      REAL V(40)
      COMMON /DATA/ V, N
      EQUIVALENCE (V(1), K)
	WRITE (*, *) T, K
      END
