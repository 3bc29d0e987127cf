      PROGRAM PROG
      INTEGER K
      REAL T
      COMMON /SHARED/ T
      EXTERNAL INIT
      T = 0.0
      DO 10 K = 1, 3
         CALL COUNT
         CALL LOOPY
         CALL TOGGLE
         CALL FILL
         CALL PEEK
         CALL USEP
   10 CONTINUE
      END
C     N is expected to count the calls; L is given to a function, which
C     may be what sets it.
      SUBROUTINE COUNT
      INTEGER N, L, NEXT
      N = N + 1
      PRINT *, N, NEXT(L)
      L = 0
      END
      INTEGER FUNCTION NEXT(L)
      INTEGER L
      L = 1
      NEXT = 2
      END
C     Silent: a branch back may set M before the use.
      SUBROUTINE LOOPY
      INTEGER M, J
      J = 0
   20 IF (J .GT. 0) M = M + 1
      M = 0
      J = J + 1
      IF (J .LT. 3) GO TO 20
      PRINT *, M
      END
C     FIRST is redefined without SAVE; KEPT is saved; S comes from the
C     last trip of the loop, not the last call.
      SUBROUTINE TOGGLE
      LOGICAL FIRST, KEPT
      INTEGER I, S
      SAVE KEPT
      DATA FIRST /.TRUE./, KEPT /.TRUE./
      IF (FIRST .AND. KEPT) PRINT *, 'first'
      FIRST = .FALSE.
      KEPT = .FALSE.
      DO 30 I = 1, 3
         IF (I .GT. 1) PRINT *, S
         S = I
   30 CONTINUE
      END
      SUBROUTINE FILL
      REAL A, B, C
      COMMON /WORK/ A, B
      COMMON /KEEP/ C
      SAVE /KEEP/
      A = 1.0
      C = 2.0
      END
      SUBROUTINE PEEK
      REAL X, Y, Z, T, C
      COMMON /WORK/ X, Y
      COMMON /KEEP/ C
      COMMON /SHARED/ T
      COMMON /ODD/ Z
      PRINT *, X, Y, Z, T, C
      END
C     Silent: USEP calls the subprogram that sets /PAIR/.
      SUBROUTINE SETP
      REAL P
      COMMON /PAIR/ P
      P = 1.0
      END
      SUBROUTINE USEP
      REAL P
      COMMON /PAIR/ P
      CALL SETP
      PRINT *, P
      END
      BLOCK DATA INIT
      REAL Z
      COMMON /ODD/ Z
      END
      BLOCK DATA OTHER
      REAL Q
      COMMON /SPARE/ Q
      DATA Q /1.0/
      END
      BLOCK DATA
      END
