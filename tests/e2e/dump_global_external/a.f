      PROGRAM P
      EXTERNAL E
      STOP
      END
