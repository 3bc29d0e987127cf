      SUBROUTINE Q
      INCLUDE 'defs.inc'
      PRINT *, N
      END
