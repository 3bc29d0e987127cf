      PROGRAM BAD
      X = 
      END
