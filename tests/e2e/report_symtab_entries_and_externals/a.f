      INTEGER FUNCTION NF(I)
      NF = I
      END
      SUBROUTINE T
      SAVE /SV/
      CALL S2(H(1.0))
      END
      SUBROUTINE S
      ENTRY S2(Z)
      ENTRY S1
      Z = 1.0
      END
