      X = 1.0
  	  
     &  + 2.0
   ! bang comment
      PRINT *, X ! trailing
      END
