      PROGRAM P
      INCLUDE 'inc dir/t u.inc'
      END
