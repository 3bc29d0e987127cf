C     Reads a sample, clips and scales it, and prints its mean and
C     standard deviation.  Each file compiles cleanly on its own; the
C     faults are in how the files fit together.
      PROGRAM STATS
      INCLUDE 'stats.inc'
      REAL X(MAXPTS), AVG, SDEV
      INTEGER I
      COMMON /RESULT/ AVG, SDEV
      TOL = 1.0E-6
      NOUT = 6
      READ (5, *) NPTS
      READ (5, *) (X(I), I = 1, NPTS)
      CALL CLIP(X, NPTS)
      CALL SCALE(X, NPTS, 2)
      CALL MOMENT(X, NPTS)
      WRITE (NOUT, 100) AVG, SDEV
  100 FORMAT (1X, 'mean', F12.4, '  deviation', F12.4)
      END
