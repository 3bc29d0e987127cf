      PROGRAM S
      INCLUDE '/dev/stdin'
      PRINT *, X
      END
