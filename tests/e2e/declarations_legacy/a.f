c     Sizes under --std=legacy: DOUBLE COMPLEX is COMPLEX*16, REAL*8 is
c     DOUBLE PRECISION; DCMPLX is an intrinsic of the dialect.
      subroutine legsub(zval, n, thing)
      implicit double complex (z), real*8 (a-h,o-y), integer*8 (n)
      character*(*) thing
      dimension work(10)
      do 10 i = 1, n
         work(i) = abs(zval) + vlong
   10 continue
      k = len(thing)
      zsum = dcmplx(work(1), 0d0) + zval + erf(vlong)
      end
