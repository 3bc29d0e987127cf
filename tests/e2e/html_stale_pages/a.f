      PROGRAM A
      CALL B
      END
