      PROGRAM MAIN
      DIMENSION A20(20), B10(10), W25(2,5)
      DATA A20, B10, W25 /20*1.0, 10*2.0, 10*3.0/
      CALL FIVE(1.0, 2.0, 3.0, 4.0, 5.0)
      CALL ARR(A20, A20(2), B10, 3)
      CALL ARR(B10, W25, A20, 20)
      CALL MOD(1.0, 2.0, 3.0, 4.0, 5.0)
      CALL HOL(4HABCD, 4HEFGH, 4HIJKL)
      X = 1.0
      CALL ARR(X, B10, 2.0)
      CALL UA(B10)
      END
