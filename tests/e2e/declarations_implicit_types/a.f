      SUBROUTINE SOLVE(N, A, B, X, MTITLE, IWORK)
      IMPLICIT DOUBLE PRECISION (A-H,O-Z)
      IMPLICIT CHARACTER*12 (M), LOGICAL (L)
      PARAMETER (NMAX = 50, ZERO = 0.0D0, MNAME = 'SOLVE')
      DIMENSION A(N,N), B(N), X(N), IWORK(NMAX)
      COMMON /WORK/ W(NMAX), NCALL, LDONE
      COMMON RESID
      REAL*8 SCALE
      SQ(U) = U*U
      NCALL = NCALL + 1
      MTITLE = MNAME
      DO 20 I = 1, N
         S = ZERO
         DO 10 J = 1, N
            S = S + A(I,J)*X(J)
   10    CONTINUE
         R = B(I) - S
         RESID = RESID + SQ(R) + SQRT(ABS(R))
         IWORK(I) = KOUNT(I)
         W(I) = R
   20 CONTINUE
      LDONE = RESID .LT. ZERO
      SCALE = FNORM(X, N)
      CALL REPORT(MTITLE, RESID, SCALE)
      END
C     A function: its own name and its ENTRY names, arguments in the
C     order of the header and then of each ENTRY; an INTEGER*2 letter.
      FUNCTION AREA(WIDTH, HEIGHT)
      IMPLICIT INTEGER*2 (K)
      AREA = WIDTH*HEIGHT
      K = 1
      RETURN
      ENTRY VOLUME(DEPTH, WIDTH, HEIGHT)
      VOLUME = DEPTH*WIDTH*HEIGHT + K
      END
C     Intrinsics beyond Fortran 77 get no type; under EXTERNAL the name is
C     a function of the program.
      SUBROUTINE BITS(I, J, Z)
      COMPLEX*16 Z
      EXTERNAL IOR
      K = IAND(I, J) + IOR(I, J)
      Z = DCMPLX(1.0D0, 2.0D0) * K
      END
