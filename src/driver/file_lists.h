// File names that stand for others: a directory named on the command line
// (its Fortran sources) and lists of file names read from a file.
#pragma once
#include <string>
#include <vector>

// True when `name` names a directory (through symbolic links).
bool is_directory(const char *name);

// True when the name ends in a Fortran source suffix: .f, .for or .f77
// (and .fpp when `preprocessed`), letters of the suffix in either case.
bool is_fortran_source(const std::string &name, bool preprocessed);

// Appends to `names` the Fortran sources of directory `dir` as "dir/name":
// the files ending in .f, .for or .f77 (and .fpp when `preprocessed`),
// letters of the suffix in either case, in byte order of their names;
// entries whose names begin with '.' are left out.  With `recursive` the
// sub-directories are walked too, each where its name falls in the order,
// depth first (not through symbolic links, which might loop).  False when
// `dir` cannot be read.  The names live to the end of the run.
bool directory_sources(const char *dir, bool recursive, bool preprocessed,
                       std::vector<const char *> &names);

// Appends to `names` the lines of file `list` ("-": standard input), one
// file name each, skipping blank lines; a NUL separates names as a newline
// does, and a carriage return ending a line is dropped.  A line longer than
// a path can be is reported and skipped.  False when the list cannot be
// opened or is neither a file nor a pipe (a directory, a device).  The
// names live to the end of the run.
bool read_file_list(const char *list, std::vector<const char *> &names);
// The names of the run's directories and lists given back (between runs).
void forget_listed_names();
