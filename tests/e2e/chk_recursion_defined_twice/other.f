      SUBROUTINE B
      PRINT *, 'B'
      END
