      SUBROUTINE ZERO(K)
      INTEGER K
      IF (K .EQ. 0) GO TO 0
    0 CONTINUE
      END
      SUBROUTINE NOZERO(K)
      INTEGER K
      IF (K .EQ. 0) GO TO 0
      END
