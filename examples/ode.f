C     Integrates y' = -k y with the classical Runge-Kutta method and
C     compares with the exact solution.  A small program for trying
C     Quibolt: it is valid Fortran 77, yet it holds a few things that
C     Quibolt reports (an unused variable, a real passed where an
C     integer is expected).
      PROGRAM ODE
      INTEGER NSTEP, I
      REAL Y, T, H, RATE, EXACT, ERR, UNUSED
      COMMON /PARAMS/ RATE
      PARAMETER (NSTEP = 10)
      RATE = 0.5
      Y = 1.0
      T = 0.0
      H = 0.1
      DO 10 I = 1, NSTEP
         CALL RK4(Y, T, H)
         T = T + H
   10 CONTINUE
      EXACT = EXP(-RATE*T)
      ERR = ABS(Y - EXACT)
      WRITE (6, 100) T, Y, EXACT, ERR
  100 FORMAT (1X, 'T=', F6.3, ' Y=', F10.6, ' EXACT=', F10.6,
     &        ' ERROR=', E10.3)
      CALL REPORT(ERR)
      END
C
      SUBROUTINE RK4(Y, T, H)
      REAL Y, T, H, K1, K2, K3, K4, F
      K1 = F(T, Y)
      K2 = F(T + H/2.0, Y + H*K1/2.0)
      K3 = F(T + H/2.0, Y + H*K2/2.0)
      K4 = F(T + H, Y + H*K3)
      Y = Y + H*(K1 + 2.0*K2 + 2.0*K3 + K4)/6.0
      RETURN
      END
C
      REAL FUNCTION F(T, Y)
      REAL T, Y, RATE
      COMMON /PARAMS/ RATE
      F = -RATE*Y
      RETURN
      END
C
      SUBROUTINE REPORT(N)
      INTEGER N
      IF (N .GT. 0) WRITE (6, *) 'error count', N
      RETURN
      END
