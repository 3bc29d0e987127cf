      PROGRAM P
      Y = AF(1)
      CALL SUBR(Y)
      PRINT *, Y
      END
