// The layout of a fixed-form source line, columns counted from 1: a
// statement label in columns 1 to 5, a continuation mark in column 6, the
// statement from column 7 to the last column; text past it is a comment.
#pragma once

constexpr int LABEL_LAST_COLUMN = 5;
constexpr int CONTINUATION_COLUMN = 6;
constexpr int STATEMENT_FIRST_COLUMN = 7;
// The last column of a statement line, the default of -columns (text past
// it is a long line under -f77).
constexpr int STANDARD_LAST_COLUMN = 72;
// The most continuation lines a standard statement has.
constexpr int STANDARD_MAX_CONTINUATIONS = 19;
