      PROGRAM BLANKS
      REAL Z, X(10)
      COMMON Z, X
      COMMON /DEEP/ D
      READ (5, *) Z, X, D
C     Reported: Z lies within SETP's blank common; D is declared two
C     calls on from OUTER.
      CALL SETP(Z)
      CALL OUTER(D)
C     Silent: beyond SETP's one-element blank common nothing is shared.
      CALL SETP(X(5))
      END
