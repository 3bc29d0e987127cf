      PROGRAM RESULT
      COMPLEX Q
      PARAMETER (R1 = SQRT(4.0), R2 = F(1.0), R3 = 2.0 ** 0.5)
      PARAMETER (R4 = 2.0 ** 2, R5 = MAX(1, 2) + 1)
      Q = (3.0, 4.0)
      I = ABS(Q)
      I = SQRT(Q)
      I = CABS(Q)
      I = MAX(1, 2)
      I = MAX(1.0, 2.0)
      I = DBLE(1)
      I = LGE('A', 'B')
      I = F(1.0)
      WRITE (6, *) I, R1, R2, R3, R4, R5
      END
      FUNCTION F(X)
      F = X
      END
