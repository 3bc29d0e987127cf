      SUBROUTINE S
      CALL T(1)
      CALL T(1.0)
      END
