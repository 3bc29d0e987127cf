      PROGRAM P
      CALL S(1.0)
      END
      SUBROUTINE S(D1)
      PARAMETER (PR = 1.0)
      EXTERNAL EX
      INTRINSIC SIN
      SAVE /SB/, V1
      COMMON // X1 /NB/ X2, // X3
      COMMON / / X4
      COMMON A1, /B1/ W
      COMMON /B1/ X Y
      COMMON P1, P2,
      COMMON /B2/ Q1, /B3/ Q2,
      COMMON B5 /B4/ Q3, Q4
      COMMON /C1/ Y1, Y1
      COMMON /C2/ Y1
      COMMON D1, PR, EX, SIN, S
      EQUIVALENCE (E1, E2), (E2, E3), (E5, E6)
      COMMON E3
      CALL EX
      END
      SUBROUTINE EX
      RETURN
      END
