      SUBROUTINE S1
      INTEGER A1, A2, A3, A4, A5
      COMMON /T/ A1, A2, A3, A4, A5
      COMMON /D/ V, W(6), U(3), Q(5), R(3)
      RETURN
      END
      SUBROUTINE S2
      COMMON /T/ T1, T2
      RETURN
      END
