      SUBROUTINE S3
      RETURN
      ENTRY E1
      END
