// Messages about the source and the listing.  Every message prints the
// source line it concerns (once), a caret line under the column and a head
// line "Kind near line N col C: text"; each bumps a per-file counter.
#pragma once
#include <cstdio>

// Column values with a special meaning.
constexpr unsigned COL_WHOLE_STATEMENT = 999;  // no column: the whole statement
constexpr unsigned COL_STATEMENT_END = 0;      // the end of the statement

// The source lines on show to messages and the listing.  The line reader
// fills them as it reads; the two slots swap roles as lines are left.
constexpr int MAX_LINE_CHARS = 132;  // longer lines are cut
struct SourceLineSlot {
    char text[MAX_LINE_CHARS + 1];
    unsigned number;
    bool listed;
};
extern SourceLineSlot *scan_line;
extern SourceLineSlot *previous_line;
extern unsigned statement_end_line;  // the line a statement-end message names
extern int include_depth;            // 0 in the file named on the command line
// True while the text being read belongs to another file than the one named
// on the command line: an include file, or a file a line marker names.
bool reading_other_file();
// Puts the slots back in their first roles, for a new source file.
void reset_held_lines();
// The slots empty and in their first roles, no include file open: as
// before the first file of a run.
void reset_diag();

// The printers of the catalogue (messages.h), which gives each its text
// and rule.
struct Rule;
void emit_error(unsigned line, unsigned col, const char *text, const Rule *rule = nullptr);
void emit_warning(unsigned line, unsigned col, const char *text, const Rule *rule = nullptr);
void emit_nonstandard(unsigned line, unsigned col, const char *text, const Rule *rule);
void emit_nonportable(unsigned line, unsigned col, const char *text, const Rule *rule);
// A message about a line read earlier, given once a module has been read:
// the source line and the caret come only while the line is still held
// (one of the two slots, in the same file) and not listed before, so that
// the caret stands right under it; `file` is the include file the
// line stands in, or nullptr for the file named on the command line.
void start_earlier_messages();  // before the first of a group of them
void emit_earlier_error(unsigned line, unsigned col, const char *file, const char *text,
                        const Rule *rule = nullptr);
void emit_earlier_warning(unsigned line, unsigned col, const char *file, const char *text,
                          const Rule *rule = nullptr);

void print_listing_line(FILE *stream, const char *text, unsigned number);
// Prints the held source lines that are due; true when line n is on show
// just above.
bool list_through(unsigned n);
