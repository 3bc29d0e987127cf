      PROGRAM EDIT
      IMPLICIT CHARACTER*16 (S)
      INCLUDE 'params.h'
      NLINES = 1
      LINES(1) = 'FIRST'
      SBUF = LINES(1)
      CALL SHOW(SBUF, NLINES)
      END
C     IMPLICIT NONE: nothing to declare.
      SUBROUTINE SHOW(TEXT, N)
      IMPLICIT NONE
      CHARACTER*(*) TEXT
      INTEGER N
      PRINT *, TEXT, N
      END
C     Every name declared: nothing to declare.
      LOGICAL FUNCTION EMPTY(TEXT)
      CHARACTER*(*) TEXT
      EMPTY = TEXT .EQ. ' '
      END
C     Dummies of assumed length; a length from a named constant.
      SUBROUTINE PAD(WORD, OUT)
      PARAMETER (L = 4)
      IMPLICIT CHARACTER*(*) (O, W), CHARACTER*(L*2+1) (T)
      TEMP = WORD
      OUT = TEMP
      END
