C=======================================================================
C     SPLINE -- natural cubic spline interpolation, basic statistics and
C     a discrete Fourier transform.  The knots live in a COMMON block
C     declared in an include file, so that every routine sees the same
C     layout.
C=======================================================================
      PROGRAM SPDRV
      IMPLICIT DOUBLE PRECISION (A-H, O-Z)
      INCLUDE 'spldat.inc'
      DOUBLE PRECISION SAMPLE(16), STATS(4), SPLEVL
      COMPLEX SPECT(16)
      INTEGER I, NS
      LOGICAL OK
      DATA SAMPLE / 4*1.0D0, 4*2.0D0, 4*3.0D0, 4*4.0D0 /
      DATA NS / 16 /
C
C     Knots of sin(x) on [0, pi].
      PI = 4.0D0*DATAN(1.0D0)
      NK = 9
      DO 10 I = 1, NK
         XK(I) = PI*DBLE(I-1)/DBLE(NK-1)
         YK(I) = DSIN(XK(I))
   10 CONTINUE
      CALL SPLFIT(OK)
      IF (.NOT. OK) STOP 'SPLFIT'
C
      WRITE (6, 900)
      X = 0.1D0
      DO WHILE (X .LT. PI)
         Y = SPLEVL(X)
         WRITE (6, 910) X, Y, DABS(Y - DSIN(X))
         X = X + 0.5D0
      END DO
      WRITE (6, 920) NEVAL
C
      CALL MOMENT(SAMPLE, NS, STATS)
      WRITE (6, 930) (STATS(I), I = 1, 4)
      CALL TABUL(0.0D0, PI, 8)
      CALL DFT(SAMPLE, NS, SPECT, -1)
      DO 20 I = 1, 4
         WRITE (6, 940) I - 1, SPECT(I)
   20 CONTINUE
      STOP
C
  900 FORMAT (//1X, 'CUBIC SPLINE OF SIN(X)'/1X, 5X, 'X', 12X, 'S(X)',
     &        11X, 'ERROR')
  910 FORMAT (1X, 0PF8.4, 2X, 1PD14.6, 2X, 1PD10.2)
  920 FORMAT (1X, I4, ' EVALUATIONS')
  930 FORMAT (/1X, 'MEAN', F10.4, ' VAR', F10.4, ' SKEW', F10.4,
     &        ' KURT', F10.4)
  940 FORMAT (1X, 'F(', I2, ') = (', F10.4, ',', F10.4, ')')
      END
C
C-----------------------------------------------------------------------
C     SPLFIT: second derivatives of the natural cubic spline through
C     the knots, by the tridiagonal algorithm.  OK is false when the
C     abscissae are not increasing or there are too few knots.
C-----------------------------------------------------------------------
      SUBROUTINE SPLFIT(OK)
      IMPLICIT DOUBLE PRECISION (A-H, O-Z)
      INCLUDE 'spldat.inc'
      LOGICAL OK
      DOUBLE PRECISION U(MAXPT)
      INTEGER I, K
C
      OK = .FALSE.
      IF (NK .LT. 3 .OR. NK .GT. MAXPT) RETURN
      DO 5 I = 2, NK
         IF (XK(I) - XK(I-1) .LE. SPTOL) RETURN
    5 CONTINUE
      Y2K(1) = 0.0D0
      U(1) = 0.0D0
      DO 10 I = 2, NK - 1
         SIG = (XK(I) - XK(I-1))/(XK(I+1) - XK(I-1))
         P = SIG*Y2K(I-1) + 2.0D0
         Y2K(I) = (SIG - 1.0D0)/P
         U(I) = (YK(I+1) - YK(I))/(XK(I+1) - XK(I))
     &        - (YK(I) - YK(I-1))/(XK(I) - XK(I-1))
         U(I) = (6.0D0*U(I)/(XK(I+1) - XK(I-1)) - SIG*U(I-1))/P
   10 CONTINUE
      Y2K(NK) = 0.0D0
      DO 20 K = NK - 1, 1, -1
         Y2K(K) = Y2K(K)*Y2K(K+1) + U(K)
   20 CONTINUE
      NEVAL = 0
      OK = .TRUE.
      RETURN
      END
C
C-----------------------------------------------------------------------
C     SPLEVL: value of the fitted spline at X, by bisection for the
C     interval.  Outside the knots the end intervals are extended.
C-----------------------------------------------------------------------
      DOUBLE PRECISION FUNCTION SPLEVL(X)
      IMPLICIT DOUBLE PRECISION (A-H, O-Z)
      INCLUDE 'spldat.inc'
      INTEGER KLO, KHI, K
C
      SPLEVL = 0.0D0
      KLO = 1
      KHI = NK
    1 IF (KHI - KLO .GT. 1) THEN
         K = (KHI + KLO)/2
         IF (XK(K) .GT. X) THEN
            KHI = K
         ELSE
            KLO = K
         ENDIF
         GO TO 1
      ENDIF
      H = XK(KHI) - XK(KLO)
      IF (H .EQ. 0.0D0) RETURN
      A = (XK(KHI) - X)/H
      B = (X - XK(KLO))/H
      SPLEVL = A*YK(KLO) + B*YK(KHI)
     &       + ((A**3 - A)*Y2K(KLO) + (B**3 - B)*Y2K(KHI))*H**2/6.0D0
      NEVAL = NEVAL + 1
      RETURN
      END
C
C-----------------------------------------------------------------------
C     SPLDER: slope of the fitted spline at X, by a linear search for
C     the interval; the second derivative there is returned in D2.
C-----------------------------------------------------------------------
      DOUBLE PRECISION FUNCTION SPLDER(X, D2)
      IMPLICIT DOUBLE PRECISION (A-H, O-Z)
      INCLUDE 'spldat.inc'
      INTEGER K
C
      SPLDER = 0.0D0
      D2 = 0.0D0
      IF (NK .LT. 2) RETURN
      K = 1
   10 IF (K .LT. NK - 1 .AND. XK(K+1) .LT. X) THEN
         K = K + 1
         GO TO 10
      END IF
      H = XK(K+1) - XK(K)
      A = (XK(K+1) - X)/H
      B = 1.0D0 - A
      SPLDER = (YK(K+1) - YK(K))/H
     &       - (3.0D0*A**2 - 1.0D0)*Y2K(K)*H/6.0D0
     &       + (3.0D0*B**2 - 1.0D0)*Y2K(K+1)*H/6.0D0
      D2 = A*Y2K(K) + B*Y2K(K+1)
      RETURN
      END
C
C-----------------------------------------------------------------------
C     MOMENT: mean, variance, skewness and kurtosis of DATA(1..N).
C     STATS(3) and STATS(4) are left at zero for a constant sample.
C-----------------------------------------------------------------------
      SUBROUTINE MOMENT(DATA, N, STATS)
      INTEGER N, J
      DOUBLE PRECISION DATA(N), STATS(4), S, P, AVE, VAR, SDEV, DEV
      DOUBLE PRECISION SKEW, CURT, CV
C
      DO 5 J = 1, 4
         STATS(J) = 0.0D0
    5 CONTINUE
      IF (N .LE. 1) RETURN
      S = 0.0D0
      DO 10 J = 1, N
         S = S + DATA(J)
   10 CONTINUE
      AVE = S/DBLE(N)
      VAR = 0.0D0
      SKEW = 0.0D0
      CURT = 0.0D0
      DO 20 J = 1, N
         DEV = DATA(J) - AVE
         P = DEV*DEV
         VAR = VAR + P
         P = P*DEV
         SKEW = SKEW + P
         P = P*DEV
         CURT = CURT + P
   20 CONTINUE
      VAR = VAR/DBLE(N - 1)
      SDEV = DSQRT(VAR)
      IF (AVE .NE. 0.0D0) CV = SDEV/AVE
      STATS(1) = AVE
      STATS(2) = VAR
      IF (VAR .EQ. 0.0D0) RETURN
      STATS(3) = SKEW/(DBLE(N)*SDEV**3)
      STATS(4) = CURT/(DBLE(N)*VAR**2) - 3.0D0
      RETURN
      END
C
C-----------------------------------------------------------------------
C     DFT: the discrete Fourier transform of a real sequence, by the
C     definition; single precision complex output.  ISIGN, the
C     direction of the transform, is reserved: only the forward
C     transform is done.
C-----------------------------------------------------------------------
      SUBROUTINE DFT(X, N, C, ISIGN)
      INTEGER N, J, K, ISIGN
      DOUBLE PRECISION X(N), ANG, TWOPI
      COMPLEX C(N), W
      PARAMETER (TWOPI = 6.283185307179586D0)
      DO 20 K = 1, N
         C(K) = (0.0, 0.0)
         DO 10 J = 1, N
            ANG = TWOPI*DBLE((J - 1)*(K - 1))/DBLE(N)
            W = CMPLX(REAL(DCOS(ANG)), -REAL(DSIN(ANG)))
            C(K) = C(K) + REAL(X(J))*W
   10    CONTINUE
   20 CONTINUE
      RETURN
      END
C
C-----------------------------------------------------------------------
C     TABUL prints a table of the spline, its slope, the relative error
C     against sin(x) and its curvature at N+1 points of [A,B].  The rows
C     are accumulated in a labelled DO WHILE, the summary line in an
C     unlabelled one.
C-----------------------------------------------------------------------
      SUBROUTINE TABUL(A, B, N)
      IMPLICIT DOUBLE PRECISION (A-H, O-Z)
      INCLUDE 'spldat.inc'
      INTEGER N, I, NBAD
      DOUBLE PRECISION SPLEVL, SPLDER, ROW(3), WORST, CURV
      LOGICAL FIRST
      SAVE FIRST
      DATA FIRST / .TRUE. /
C
      IF (FIRST) THEN
         WRITE (6, 900)
         FIRST = .FALSE.
      END IF
      IF (N .LE. 0) RETURN
      H = (B - A)/DBLE(N)
      X = A
      I = 0
      NBAD = 0
      WORST = 0.0D0
      DO 30, WHILE (I .LE. N)
         ROW(1) = SPLEVL(X)
         ROW(2) = SPLDER(X, CURV)
         ROW(3) = 0.0D0
         IF (DABS(DSIN(X)) .GT. 1.0D-10)
     &      ROW(3) = DABS(ROW(1) - DSIN(X))/DABS(DSIN(X))
         IF (ROW(3) .GT. 1.0D-3) NBAD = NBAD + 1
         WORST = DMAX1(WORST, ROW(3))
         WRITE (6, 910) I, X, ROW, CURV
         X = X + H
         I = I + 1
   30 CONTINUE
      K = 0
      DO WHILE (K .LT. 1)
         WRITE (6, 920) NBAD, WORST
         K = K + 1
      ENDDO
      RETURN
C
  900 FORMAT (1H0, 3X, 1HI, 8X, 1HX, 2(14X, 4HS(X)), 2X, 8HREL. ERR/
     &        1X, 3(1H-), 4X, 5(1H-), 3(2X, 16(1H-)))
  910 FORMAT (1X, I3, 0PF10.5, 4(2X, 1PD16.8))
  920 FORMAT (1X, I3, 16H ROWS OVER 1E-3,, 2X, 6HWORST , 1PE10.3)
      END
