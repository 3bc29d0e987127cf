C     Names that fill a line to column 72, twice.
      SUBROUTINE FILL
      BBBBB1 = 0
      AAAAA4 = 1
      AAAAA7 = 2
      BBBBB7 = 3
      BBBBB4 = 4
      BBBBB8 = 5
      AAAAA3 = 6
      BBBBB5 = 7
      AAAAA1 = 8
      AAAAA2 = 9
      BBBBB6 = 10
      BBBBB3 = 11
      C = 12
      BBBBB2 = 13
      AAAAA6 = 14
      AAAAA5 = 15
      AAAB = 16
      END
C     A type statement that does not parse: no type is known.
      SUBROUTINE BROKEN(X)
      REAL X(10
      DO 10 I = 1, 10
         X(I) = Y
   10 CONTINUE
      END
C     An executable statement that does not parse: names may be missing.
      SUBROUTINE LOST
      N = 1
      IF () K = N
      END
