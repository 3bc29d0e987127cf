      PROGRAM P
      CALL E1
      END
      SUBROUTINE M
      ENTRY E1
      CALL LEAF
      END
      SUBROUTINE LEAF
      RETURN
      END
