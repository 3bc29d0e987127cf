C=======================================================================
C     LINALG -- a small dense linear algebra package in the style of
C     LINPACK: LU factorisation with partial pivoting, solution of the
C     factored system, condition estimate, matrix products and norms.
C     The driver builds a Hilbert-like test matrix, factors it, solves
C     for a known right-hand side and prints the residuals, relative to
C     the norm of the solution.
C=======================================================================
      PROGRAM LINDRV
      INTEGER LDA, NMAX
      PARAMETER (NMAX = 8, LDA = NMAX)
      DOUBLE PRECISION A(LDA,NMAX), AF(LDA,NMAX), B(NMAX), X(NMAX)
      DOUBLE PRECISION R(NMAX), WORK(NMAX), RCOND, ANORM, RNORM
      DOUBLE PRECISION DNRM1, DNRMI, DUNITV, XNORM, RTOL
      INTEGER IPVT(NMAX), INFO, N, I, J, K, NSIZES, KASE, IERR, NBAD
      INTEGER SIZES(4)
      CHARACTER*6 TITLE
      DATA SIZES / 2, 4, 6, 8 /
      DATA NSIZES / 4 /, TITLE / 'LINDRV' /
C
      WRITE (6, 900) TITLE
      DO 100 K = 1, NSIZES
         N = SIZES(K)
C        Hilbert-like matrix with a strengthened diagonal.
         DO 20 J = 1, N
            DO 10 I = 1, N
               A(I,J) = 1.0D0 / DBLE(I + J - 1)
               IF (I .EQ. J) A(I,J) = A(I,J) + DBLE(N)
   10       CONTINUE
   20    CONTINUE
         CALL DCOPYM(N, A, LDA, AF, LDA)
         DO 30 I = 1, N
            X(I) = DBLE(I)
   30    CONTINUE
         CALL DMATV(N, A, LDA, X, B)
         ANORM = DNRM1(N, A, LDA)
         CALL DGEFA(AF, LDA, N, IPVT, INFO)
         IF (INFO .NE. 0) GO TO 80
         CALL DGECO(AF, LDA, N, IPVT, ANORM, RCOND, WORK)
         CALL DGESL(AF, LDA, N, IPVT, B, 0)
C        Residual of the computed solution against the known one.
         DO 40 I = 1, N
            R(I) = B(I) - X(I)
   40    CONTINUE
         RNORM = DNRMI(N, R)
         XNORM = DUNITV(N, X, IERR)
         IF (IERR .EQ. 0) RNORM = RNORM/XNORM
         KASE = 1
         IF (RNORM .GT. RTOL) KASE = 2
         IF (RCOND .LT. 1.0D-12) KASE = 3
         GO TO (50, 60, 70), KASE
   50    WRITE (6, 910) N, ANORM, RCOND, RNORM
         GO TO 100
   60    WRITE (6, 920) N, RNORM
         GO TO 100
   70    WRITE (6, 930) N, RCOND
         GO TO 100
   80    WRITE (6, 940) N, INFO
         NBAD = NBAD + 1
  100 CONTINUE
      WRITE (6, 950) NBAD
      STOP
C
  900 FORMAT (1H1, 10X, A6, 25H -- LU FACTORISATION TEST //
     &        4X, 1HN, 9X, 5HANORM, 10X, 5HRCOND, 10X, 5HRESID)
  910 FORMAT (1X, I4, 1P3E15.5)
  920 FORMAT (1X, I4, 20H RESIDUAL TOO LARGE:, 1PE12.3)
  930 FORMAT (1X, I4, 'ILL CONDITIONED, RCOND =', 1PE12.3)
  940 FORMAT (1X, I4, ' SINGULAR, PIVOT', I4)
  950 FORMAT (1X, I4, ' SINGULAR SYSTEMS')
      END
C
C-----------------------------------------------------------------------
C     DGEFA factors a double precision matrix by Gaussian elimination
C     with partial pivoting.  INFO = 0 normally, or the index of a
C     zero pivot.
C-----------------------------------------------------------------------
      SUBROUTINE DGEFA(A, LDA, N, IPVT, INFO)
      INTEGER LDA, N, IPVT(*), INFO
      DOUBLE PRECISION A(LDA,*)
      DOUBLE PRECISION T
      INTEGER IDAMAX, J, K, KP1, L, NM1
C
      INFO = 0
      NM1 = N - 1
      IF (NM1 .LT. 1) GO TO 70
      DO 60 K = 1, NM1
         KP1 = K + 1
C        Find L = pivot index.
         L = IDAMAX(N-K+1, A(K,K), 1) + K - 1
         IPVT(K) = L
C        Zero pivot implies this column already triangularised.
         IF (A(L,K) .EQ. 0.0D0) GO TO 40
C        Interchange if necessary.
            IF (L .EQ. K) GO TO 10
               T = A(L,K)
               A(L,K) = A(K,K)
               A(K,K) = T
   10       CONTINUE
C           Compute multipliers.
            T = -1.0D0/A(K,K)
            CALL DSCAL(N-K, T, A(K+1,K), 1)
C           Row elimination with column indexing.
            DO 30 J = KP1, N
               T = A(L,J)
               IF (L .EQ. K) GO TO 20
                  A(L,J) = A(K,J)
                  A(K,J) = T
   20          CONTINUE
               CALL DAXPY(N-K, T, A(K+1,K), 1, A(K+1,J), 1)
   30       CONTINUE
         GO TO 50
   40    CONTINUE
            INFO = K
   50    CONTINUE
   60 CONTINUE
   70 CONTINUE
      IPVT(N) = N
      IF (A(N,N) .EQ. 0.0D0) INFO = N
      RETURN
      END
C
C-----------------------------------------------------------------------
C     DGESL solves A*X = B (JOB = 0) or TRANS(A)*X = B (JOB nonzero)
C     using the factors computed by DGEFA.
C-----------------------------------------------------------------------
      SUBROUTINE DGESL(A, LDA, N, IPVT, B, JOB)
      INTEGER LDA, N, IPVT(*), JOB
      DOUBLE PRECISION A(LDA,*), B(*)
      DOUBLE PRECISION DDOT, T
      INTEGER K, KB, L, NM1
C
      NM1 = N - 1
      IF (JOB .NE. 0) GO TO 50
C        Solve L*Y = B.
         IF (NM1 .LT. 1) GO TO 30
         DO 20 K = 1, NM1
            L = IPVT(K)
            T = B(L)
            IF (L .EQ. K) GO TO 10
               B(L) = B(K)
               B(K) = T
   10       CONTINUE
            CALL DAXPY(N-K, T, A(K+1,K), 1, B(K+1), 1)
   20    CONTINUE
   30    CONTINUE
C        Now solve U*X = Y.
         DO 40 KB = 1, N
            K = N + 1 - KB
            B(K) = B(K)/A(K,K)
            T = -B(K)
            CALL DAXPY(K-1, T, A(1,K), 1, B(1), 1)
   40    CONTINUE
      GO TO 100
   50 CONTINUE
C        Solve TRANS(U)*Y = B, then TRANS(L)*X = Y.
         DO 60 K = 1, N
            T = DDOT(K-1, A(1,K), 1, B(1), 1)
            B(K) = (B(K) - T)/A(K,K)
   60    CONTINUE
         IF (NM1 .LT. 1) GO TO 90
         DO 80 KB = 1, NM1
            K = N - KB
            B(K) = B(K) + DDOT(N-K, A(K+1,K), 1, B(K+1), 1)
            L = IPVT(K)
            IF (L .EQ. K) GO TO 70
               T = B(L)
               B(L) = B(K)
               B(K) = T
   70       CONTINUE
   80    CONTINUE
   90    CONTINUE
  100 CONTINUE
      RETURN
      END
C
C-----------------------------------------------------------------------
C     DGECO: a cheap estimate of the reciprocal condition number from
C     the factors, by one solve with a vector of growing entries.
C-----------------------------------------------------------------------
      SUBROUTINE DGECO(A, LDA, N, IPVT, ANORM, RCOND, Z)
      INTEGER LDA, N, IPVT(*)
      DOUBLE PRECISION A(LDA,*), ANORM, RCOND, Z(*)
      DOUBLE PRECISION YNORM, DNRMI, EK
      INTEGER I
C
      DO 10 I = 1, N
         Z(I) = 1.0D0 + DBLE(I - 1) * 0.5D0
   10 CONTINUE
      CALL DGESL(A, LDA, N, IPVT, Z, 1)
      YNORM = DNRMI(N, Z)
C     Arithmetic IF on the sign of the norm: negative cannot happen.
      IF (YNORM) 20, 20, 30
   20 RCOND = 0.0D0
      RETURN
   30 RCOND = 1.0D0 / (ANORM * YNORM)
      RETURN
      END
C
C-----------------------------------------------------------------------
C     Level-1 kernels.
C-----------------------------------------------------------------------
      INTEGER FUNCTION IDAMAX(N, DX, INCX)
      INTEGER N, INCX, I, IX
      DOUBLE PRECISION DX(*), DMAX
      IDAMAX = 0
      IF (N .LT. 1) RETURN
      IDAMAX = 1
      IF (N .EQ. 1) RETURN
      IX = 1
      DMAX = DABS(DX(1))
      IX = IX + INCX
      DO 10 I = 2, N
         IF (DABS(DX(IX)) .LE. DMAX) GO TO 5
         IDAMAX = I
         DMAX = DABS(DX(IX))
    5    IX = IX + INCX
   10 CONTINUE
      RETURN
      END
C
      SUBROUTINE DSCAL(N, DA, DX, INCX)
      INTEGER N, INCX, I, NINCX
      DOUBLE PRECISION DA, DX(*)
      IF (N .LE. 0) RETURN
      NINCX = N*INCX
      DO 10 I = 1, NINCX, INCX
         DX(I) = DA*DX(I)
   10 CONTINUE
      RETURN
      END
C
      SUBROUTINE DAXPY(N, DA, DX, INCX, DY, INCY)
      INTEGER N, INCX, INCY, I, IX, IY
      DOUBLE PRECISION DA, DX(*), DY(*)
      IF (N .LE. 0) RETURN
      IF (DA .EQ. 0.0D0) RETURN
      IX = 1
      IY = 1
      IF (INCX .LT. 0) IX = (-N+1)*INCX + 1
      IF (INCY .LT. 0) IY = (-N+1)*INCY + 1
      DO 10 I = 1, N
         DY(IY) = DY(IY) + DA*DX(IX)
         IX = IX + INCX
         IY = IY + INCY
   10 CONTINUE
      RETURN
      END
C
      DOUBLE PRECISION FUNCTION DDOT(N, DX, INCX, DY, INCY)
      INTEGER N, INCX, INCY, I
      DOUBLE PRECISION DX(*), DY(*)
      DDOT = 0.0D0
      IF (N .LE. 0) RETURN
      DO 10 I = 1, N
         DDOT = DDOT + DX(1+(I-1)*INCX)*DY(1+(I-1)*INCY)
   10 CONTINUE
      RETURN
      END
C
C-----------------------------------------------------------------------
C     Matrix utilities: copy, matrix-vector product, norms.  The
C     statement function ABSD keeps the loops short.
C-----------------------------------------------------------------------
      SUBROUTINE DCOPYM(N, A, LDA, B, LDB)
      INTEGER N, LDA, LDB, I, J
      DOUBLE PRECISION A(LDA,*), B(LDB,*)
      DO 10 J = 1, N
      DO 10 I = 1, N
         B(I,J) = A(I,J)
   10 CONTINUE
      RETURN
      END
C
      SUBROUTINE DMATV(N, A, LDA, X, Y)
      INTEGER N, LDA, I, J
      DOUBLE PRECISION A(LDA,*), X(*), Y(*), S
      DO 20 I = 1, N
         S = 0.0D0
         DO 10 J = 1, N
            S = S + A(I,J)*X(J)
   10    CONTINUE
         Y(I) = S
   20 CONTINUE
      RETURN
      END
C
      DOUBLE PRECISION FUNCTION DNRM1(N, A, LDA)
      INTEGER N, LDA, I, J
      DOUBLE PRECISION A(LDA,*), S, ABSD, T
      ABSD(T) = DABS(T)
      DNRM1 = 0.0D0
      DO 20 J = 1, N
         S = 0.0D0
         DO 10 I = 1, N
   10    S = S + ABSD(A(I,J))
         DNRM1 = DMAX1(DNRM1, S)
   20 CONTINUE
      RETURN
      END
C
      DOUBLE PRECISION FUNCTION DNRMI(N, X)
      INTEGER N, I, IMAX
      DOUBLE PRECISION X(*)
      DNRMI = 0.0D0
      DO 10 I = 1, N
         IF (DABS(X(I)) .GT. DNRMI) THEN
            DNRMI = DABS(X(I))
            IMAX = I
         END IF
   10 CONTINUE
      RETURN
      END
C
C     DUNITV scales X to unit max-norm in place and returns the norm it
C     had; IERR = 1 for a zero vector, which is left alone.
      DOUBLE PRECISION FUNCTION DUNITV(N, X, IERR)
      INTEGER N, IERR
      DOUBLE PRECISION X(*), DNRMI
      IERR = 0
      DUNITV = DNRMI(N, X)
      IF (DUNITV .EQ. 0.0D0) THEN
         IERR = 1
         RETURN
      END IF
      CALL DSCAL(N, 1.0D0/DUNITV, X, 1)
      RETURN
      END
