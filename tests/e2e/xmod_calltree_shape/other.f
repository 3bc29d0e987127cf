      PROGRAM OTHER
      CALL SD
      CALL SA
      END
