      PROGRAM P
      NAMELIST /IABS/ A
      Y = IABS(1)
      WRITE (6, IABS)
      CALL S
      CALL T
      END
      SUBROUTINE S
      NAMELIST /SIN/ B
      INTRINSIC SIN
      READ (5, SIN)
      CALL SIN
      END
      SUBROUTINE T
      NAMELIST /G/ C
      EXTERNAL G
      WRITE (6, G)
      END
