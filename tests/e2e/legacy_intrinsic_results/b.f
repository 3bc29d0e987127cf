      SUBROUTINE WIDE( A, B, C )
      INTEGER*8 A, B, C
      PRINT *, A, B, C
      END
      SUBROUTINE DOUBLE( A, B, C )
      DOUBLE PRECISION A, B, C
      PRINT *, A, B, C
      END
      SUBROUTINE CPLX16( A, B, C )
      DOUBLE COMPLEX A, B, C
      PRINT *, A, B, C
      END
