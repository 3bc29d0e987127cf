      X = 1.0                                                           SEQ00010
      PRINT *, X                                                        SEQ00020
      END                                                               SEQ00030
