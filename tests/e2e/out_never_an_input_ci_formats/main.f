      PROGRAM MAIN
      INCLUDE 'defs.inc'
      CALL S
      PRINT *, N
      END
