# 1 "solver.F"
      SUBROUTINE SOLVE(N)
# 1 "defs.h" 1
      COMMON /BLK/ A, B
      CALL HELPER(N)
# 4 "solver.F" 2
      A = N
      X = = 1
      END
# 30 "helper.F"
      SUBROUTINE HELPER(R)
      R = 1.0
      END
