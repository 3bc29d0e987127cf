      PROGRAM OLD
      LOGICAL L
      L =
     &  1.0
     &  + 2.0
      PRINT *, L, .TRUE. + 1, 'A' + 2
      END
