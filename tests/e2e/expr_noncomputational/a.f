      PROGRAM NONCMP
      CALL SUB
      X = SUB + 1.0
      Y = 2.0 * SUB
      Z = -SUB
      SUB = 1.0
      W = SUB
      V = (SUB + 1.0) * 2.0 .AND. 3
      WRITE (6, *) X, Y, Z, W, V
      END
      SUBROUTINE SUB
      RETURN
      END
