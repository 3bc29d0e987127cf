      SUBROUTINE LX
      COMMON /B/ I, J, K
      COMMON /Z/ L
      RETURN
      END
      SUBROUTINE LY
      COMMON /B/ N
      RETURN
      END
      SUBROUTINE LZ
      COMMON /Z/ A, B
      RETURN
      END
