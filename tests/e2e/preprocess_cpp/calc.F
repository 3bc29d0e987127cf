      PROGRAM CALC
#include "consts.h"
#ifdef DOUBLE
      CALL WORK(1.0D0)
#else
      CALL WORK(1.0)
#endif
      = 2
      END
