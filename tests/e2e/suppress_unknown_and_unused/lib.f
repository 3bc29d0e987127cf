      SUBROUTINE LIB(X)
C     quibolt: ignore unused-varaible
      REAL X
      REAL Z   ! quibolt: ignore unused-variable
      X = 1.0
      END
      SUBROUTINE LIB2
C     quibolt: ignore-file long-name, no-executable-statements
      END
C     quibolt: ignore-file tabs
