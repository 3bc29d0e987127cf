c     Names are kept to 31 characters: a name of that length may be cut,
c     and gets its type in a comment.  A comment is folded at column 72.
      subroutine cut(a_rather_long_argument_name_for_a_test,
     +               an_argument)
      a_rather_long_argument_name_for_a_test = 1
      an_argument = 2
      end
      subroutine broken(a_long_argument_name_for_a_test)
      integer ,
      a_long_argument_name_for_a_test = 1
      end
