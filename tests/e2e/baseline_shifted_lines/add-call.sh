# A new call with an integer for the real dummy of REPORT.
sed -i 's/^      WRITE (IOUT, \*) B, N$/&\n      CALL REPORT(N)/' main.f
