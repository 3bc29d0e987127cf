      PROGRAM CPLX
      COMPLEX Z
      WRITE (6, *) (1.0, 2.0), Z
      READ (5, 100) Z
      PRINT *, (1.0, -2.5)
      READ (5, 100) Z
      TYPE *, (3, 4)
      READ (5, 100) Z
      WRITE (6, 100)
      READ (5, 100) Z
      READ (5, *) (1.0, 2.0)
      READ (5, 100) Z
  100 FORMAT (2F10.3)
      END
