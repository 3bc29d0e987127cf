      PROGRAM MM
      PRINT *, 1
      PRINT *, 2
      PRINT *, 3
      PRINT *, (4,
# 500 "other.f"
      PRINT *, 5
      END
