      PROGRAM MAIN
      COMMON /BLK/ X
      COMMON Y
      CALL S1
      CALL S2
      CALL S1
      CALL NODEF
      END
      SUBROUTINE S1
      COMMON /BLK/ X
      CALL S3
      END
      SUBROUTINE S2
      COMMON Y
      CALL E1
      CALL E1
      END
      BLOCK DATA BD
      COMMON /BLK/ X
      DATA X /1.0/
      END
