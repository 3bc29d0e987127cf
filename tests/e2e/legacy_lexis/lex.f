      PROGRAM LEX
      CHARACTER*8 S, T
      INTEGER I, J, K, M
      LOGICAL L
      DATA I /Z'FF'/, J /O'17'/
      S = "it's"; T = 'say "hi"'
      K = I + B'101'; M = J - Z"0F"
      L = K == M .OR. K /= M .AND. K < M .OR. K <= M .OR. K > M
      L = L .OR. K >= M .OR. K .  EQ. M .OR. 1.5 E 3 .LT. 2.0E - 1
      WRITE (*, "(A, ""-"", A)") S, T, "a""b"
      IF (L) K = Z'FG'
      IF (L) K = B'102'
      S = "no end
      END
