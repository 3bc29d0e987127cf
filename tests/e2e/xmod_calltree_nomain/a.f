      SUBROUTINE R1
      CALL S2
      CALL L2
      END
      SUBROUTINE S2
      RETURN
      END
      FUNCTION F3()
      F3 = 1.0
      END
