      PROGRAM P
      CALL SA
      CALL SB
      CALL SC
      CALL SD
      END
