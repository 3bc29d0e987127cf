      SUBROUTINE AR(V, W, N)
      DIMENSION V(10), W(2,5)
      PRINT *, V(N), W(1,N)
      END
