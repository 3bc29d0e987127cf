C=======================================================================
C     QUAD -- numerical integration and a fixed-step ODE integrator.
C     Adaptive Simpson and Gauss-Legendre rules take the integrand as an
C     EXTERNAL argument; a classical Runge-Kutta scheme integrates a
C     small system whose right-hand side reads its parameters from a
C     COMMON block initialised in BLOCK DATA.
C=======================================================================
      PROGRAM QDRIVE
      EXTERNAL FPOLY, FEXP, DERIVS
      REAL FPOLY, FEXP, SIMPSN, GAUSS5, EXACT, VAL, ERR
      REAL Y(2), T, H, TEND
      INTEGER NSTEP, I, IER, METH
      COMMON /CTRL/ TOL, MAXLEV, NCALLS
      REAL TOL
      INTEGER MAXLEV, NCALLS
C
      WRITE (6, 1000)
      DO 30 METH = 1, 2
         NCALLS = 0
         ASSIGN 10 TO IRET
         IF (METH .EQ. 2) ASSIGN 20 TO IRET
         GO TO IRET, (10, 20)
   10    VAL = SIMPSN(FPOLY, 0.0, 2.0, IER)
         EXACT = 2.0**4/4.0 + 2.0
         GO TO 25
   20    VAL = GAUSS5(FEXP, 0.0, 1.0)
         EXACT = EXP(1.0) - 1.0
   25    ERR = ABS(VAL - EXACT)
         WRITE (6, 1010) METH, VAL, EXACT, ERR, NCALLS
   30 CONTINUE
C
C     Harmonic oscillator y'' = -w**2 y as a first-order system.
      Y(1) = 1.0
      Y(2) = 0.0
      T = 0.0
      NSTEP = 100
      H = 0.0628
      TEND = NSTEP*H
      CALL RKFIX(DERIVS, 2, Y, T, H, NSTEP, *90)
      WRITE (6, 1020) T, (Y(I), I = 1, 2)
      CALL RKSTAT(NSTEP)
      STOP
   90 WRITE (6, 1030)
      STOP 1
 1000 FORMAT (1H , 'METHOD', 6X, 'VALUE', 9X, 'EXACT', 8X, 'ERROR',
     &        3X, 'CALLS')
 1010 FORMAT (1X, I6, 3F14.7, I8)
 1020 FORMAT (/1X, 'T =', F8.4, 4X, 'Y =', 2E14.6)
 1030 FORMAT (1X, 'RKFIX FAILED')
      END
C
C-----------------------------------------------------------------------
C     Initial values of the control block and of the Gauss nodes.
C-----------------------------------------------------------------------
      BLOCK DATA QDINIT
      COMMON /CTRL/ TOL, MAXLEV, NCALLS
      COMMON /GAUSSW/ XG(5), WG(5)
      REAL TOL, XG, WG
      INTEGER MAXLEV, NCALLS
      DATA TOL, MAXLEV, NCALLS / 1.0E-6, 20, 0 /
      DATA XG / -0.9061798459, -0.5384693101, 0.0,
     &           0.5384693101,  0.9061798459 /
      DATA (WG(I), I = 1, 5) / 0.2369268851, 0.4786286705,
     &      0.5688888889, 0.4786286705, 0.2369268851 /
      END
C
C-----------------------------------------------------------------------
C     Adaptive Simpson's rule with an explicit stack of intervals (no
C     recursion in Fortran 77).  IER = 1 when the stack overflows.
C-----------------------------------------------------------------------
      REAL FUNCTION SIMPSN(F, A, B, IER)
      EXTERNAL F
      REAL F, A, B
      INTEGER IER
      INTEGER MAXSTK
      PARAMETER (MAXSTK = 50)
      REAL STA(MAXSTK), STB(MAXSTK), STFA(MAXSTK), STFB(MAXSTK)
      REAL STFM(MAXSTK), STEPS(MAXSTK)
      REAL X1, X2, FA, FB, FM, FL, FR, WHOLE, HALVES, XM, XL, XR, EPS
      REAL ERREST
      INTEGER TOP, LEV(MAXSTK)
      COMMON /CTRL/ TOL, MAXLEV, NCALLS
      REAL TOL
      INTEGER MAXLEV, NCALLS
C
      SIMPSN = 0.0
      IER = 0
      TOP = 1
      STA(1) = A
      STB(1) = B
      STFA(1) = F(A)
      STFB(1) = F(B)
      STFM(1) = F(0.5*(A + B))
      STEPS(1) = TOL
      LEV(1) = 0
      NCALLS = NCALLS + 3
C
  100 IF (TOP .EQ. 0) RETURN
      X1 = STA(TOP)
      X2 = STB(TOP)
      FA = STFA(TOP)
      FB = STFB(TOP)
      FM = STFM(TOP)
      EPS = STEPS(TOP)
      TOP = TOP - 1
      XM = 0.5*(X1 + X2)
      XL = 0.5*(X1 + XM)
      XR = 0.5*(XM + X2)
      FL = F(XL)
      FR = F(XR)
      NCALLS = NCALLS + 2
      WHOLE = (X2 - X1)*(FA + 4.0*FM + FB)/6.0
      HALVES = (X2 - X1)*(FA + 4.0*FL + 2.0*FM + 4.0*FR + FB)/12.0
      IF (ABS(HALVES - WHOLE) .LE. 15.0*EPS .OR.
     &    LEV(TOP+1) .GE. MAXLEV) THEN
         SIMPSN = SIMPSN + HALVES + (HALVES - WHOLE)/15.0
      ELSE IF (TOP + 2 .GT. MAXSTK) THEN
         IER = 1
         RETURN
      ELSE
         TOP = TOP + 1
         STA(TOP) = X1
         STB(TOP) = XM
         STFA(TOP) = FA
         STFB(TOP) = FM
         STFM(TOP) = FL
         STEPS(TOP) = 0.5*EPS
         LEV(TOP) = LEV(TOP) + 1
         TOP = TOP + 1
         STA(TOP) = XM
         STB(TOP) = X2
         STFA(TOP) = FM
         STFB(TOP) = FB
         STFM(TOP) = FR
         STEPS(TOP) = 0.5*EPS
         LEV(TOP) = LEV(TOP-1)
      END IF
      GO TO 100
      END
C
C-----------------------------------------------------------------------
C     Five-point Gauss-Legendre rule on [A,B].
C-----------------------------------------------------------------------
      REAL FUNCTION GAUSS5(F, A, B)
      EXTERNAL F
      REAL F, A, B, HALF, MID
      INTEGER K
      COMMON /GAUSSW/ XG(5), WG(5)
      REAL XG, WG
      COMMON /CTRL/ TOL, MAXLEV, NCALLS
      REAL TOL
      INTEGER MAXLEV, NCALLS
      GAUSS5 = 0.0
      HALF = 0.5*(B - A)
      MID = 0.5*(B + A)
      DO 10 K = 1, 5
         GAUSS5 = GAUSS5 + WG(K)*F(MID + HALF*XG(K))
   10 CONTINUE
      GAUSS5 = GAUSS5*HALF
      NCALLS = NCALLS + 5
      RETURN
      END
C
C-----------------------------------------------------------------------
C     Integrands.
C-----------------------------------------------------------------------
      REAL FUNCTION FPOLY(X)
      REAL X
      FPOLY = X**3 + 1.0
      RETURN
      END
C
      REAL FUNCTION FEXP(X)
      REAL X
      FEXP = EXP(X)
      RETURN
      END
C
C-----------------------------------------------------------------------
C     Classical fourth-order Runge-Kutta with a fixed step.  Returns
C     through the alternate return when N is out of range.  The entry
C     RKSTAT reports the number of steps taken by the last call.
C-----------------------------------------------------------------------
      SUBROUTINE RKFIX(FCN, N, Y, T, H, NSTEP, *)
      EXTERNAL FCN
      INTEGER N, NSTEP, NMAX
      PARAMETER (NMAX = 10)
      REAL Y(N), T, H
      REAL K1(NMAX), K2(NMAX), K3(NMAX), K4(NMAX), YT(NMAX)
      REAL WORK(5*NMAX)
      EQUIVALENCE (WORK(1), K1(1)), (WORK(NMAX+1), K2(1)),
     &            (WORK(2*NMAX+1), K3(1)), (WORK(3*NMAX+1), K4(1))
      INTEGER I, ISTEP, LAST, NS
      SAVE LAST
      DATA LAST / 0 /
C
      IF (N .LT. 1 .OR. N .GT. NMAX) RETURN 1
      DO 50 ISTEP = 1, NSTEP
         CALL FCN(N, T, Y, K1)
         DO 10 I = 1, N
            YT(I) = Y(I) + 0.5*H*K1(I)
   10    CONTINUE
         CALL FCN(N, T + 0.5*H, YT, K2)
         DO 20 I = 1, N
            YT(I) = Y(I) + 0.5*H*K2(I)
   20    CONTINUE
         CALL FCN(N, T + 0.5*H, YT, K3)
         DO 30 I = 1, N
            YT(I) = Y(I) + H*K3(I)
   30    CONTINUE
         CALL FCN(N, T + H, YT, K4)
         DO 40 I = 1, N
            Y(I) = Y(I) + H*(K1(I) + 2.0*(K2(I) + K3(I)) + K4(I))/6.0
   40    CONTINUE
         T = T + H
   50 CONTINUE
      LAST = NSTEP
      RETURN
C
      ENTRY RKSTAT(NS)
      WRITE (6, 100) LAST, NS
  100 FORMAT (1X, 'STEPS TAKEN', I6, ' OF', I6)
      RETURN
      END
C
C-----------------------------------------------------------------------
C     Right-hand side of the oscillator; W is the angular frequency.
C-----------------------------------------------------------------------
      SUBROUTINE DERIVS(N, T, Y, DYDT)
      INTEGER N
      REAL T, Y(N), DYDT(N), W
      PARAMETER (W = 1.0)
      IF (T .LT. 0.0) THEN
         DYDT(1) = 0.0
         DYDT(2) = 0.0
      ELSE
         DYDT(1) = Y(2)
         DYDT(2) = -W**2*Y(1)
      END IF
      RETURN
      END
