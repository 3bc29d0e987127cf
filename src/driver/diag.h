// Messages about the source and the listing.  Every message prints the
// source line it concerns (once), a caret line under the column and a head
// line "Kind near line N col C: text"; each bumps a per-file counter.
#pragma once
#include <cstdio>

// Column values with a special meaning.
constexpr unsigned COL_WHOLE_STATEMENT = 999;  // no column: the whole statement
constexpr unsigned COL_STATEMENT_END = 0;      // the end of the statement

void emit_error(unsigned line, unsigned col, const char *text);
void emit_warning(unsigned line, unsigned col, const char *text);
void emit_nonstandard(unsigned line, unsigned col);
void emit_nonportable(unsigned line, unsigned col, const char *text);
// An error at the line reader's current character.
void emit_error_here(const char *text);
// Adds " text" to the message just printed.
void extend_message(const char *text);

void print_listing_line(FILE *stream, const char *text, unsigned number);
// Prints the held source lines that are due; true when line n is on show
// just above.
bool list_through(unsigned n);
