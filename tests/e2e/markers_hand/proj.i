# 7 "p.F"
      SUBROUTINE P
# 1 "q.h" 1
      CALL Q
# 9 "p.F" 2
      END
