      /* Calls SETUP with the integer 1 in one fixed-form Fortran statement. */
      CALL SETUP(1)
