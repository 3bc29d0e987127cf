      PROGRAM MAIN
      COMMON /T/ A1, A2, A3, A4, A5
      COMMON /D/ V(4), W(2,3), U, Q(5), R(2)
      CALL S1
      CALL S2
      END
