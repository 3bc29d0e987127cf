      SUBROUTINE AL(N)
      INTEGER N
      REAL, ALLOCATABLE :: W(:), V(:, :)
      DOUBLE PRECISION, DIMENSION(:), ALLOCATABLE :: D
      ALLOCATE (W(N), V(N, N), D(N))
      W(1) = 1.0
      V(1, 1) = W(1)
      D(1) = V(1, 2)
      PRINT *, D
      DEALLOCATE (W, V, D)
      END
