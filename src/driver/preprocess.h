// Sources kept for the C preprocessor: under --preprocess those with the
// conventional upper-case suffixes are run through it, and the checker
// reads its output, line markers and all.
#pragma once
#include <cstdio>

// True for .F, .FOR, .F77 and .FPP (upper case only).
bool has_preprocessor_suffix(const char *name);

// Runs the preprocessor on the file and returns its output, ready to read
// (an unnamed temporary file).  When it cannot run or fails, prints one
// line naming the file on standard error and returns nullptr.
// The preprocessor runs under a time limit (--cpp-time-limit, seconds; 0
// for none); past it it is stopped and the file counts as not preprocessed.
FILE *preprocess_source(const char *name);
constexpr long DEFAULT_PREPROCESSOR_TIME_LIMIT = 60;
long preprocessor_time_limit();
