      PROGRAM I
      INCLUDE 'c.inc'
      INCLUDE 'a.inc'
      INCLUDE 'b.inc'
      INCLUDE 'nope.inc'
      PRINT *, A, B, C
      END
