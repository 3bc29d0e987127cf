      PROGRAM P
      DIMENSION B(3)
      CALL S(B, 3, *20)
   20 STOP
      END
      SUBROUTINE S(A, N, *)
      DIMENSION A(N)
      A(1) = 2.0
      RETURN
      END
