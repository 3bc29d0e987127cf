// The fixed-form line reader: turns source lines into a stream of
// characters with a two-character window, joins continuation lines, drops
// comment lines and text past the column limit, marks the end of each
// statement with EOS_CHAR, and reads include files on a stack.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "base/diag.h"
#include "base/messages.h"

constexpr int EOS_CHAR = 127;         // end of statement
constexpr int EOF_CHAR = -1;          // end of input
constexpr int LINE_BREAK_CHAR = '\n'; // a continuation under -linebreak
constexpr int MAX_INCLUDE_DEPTH = 16;


// The window.
extern int curr_char;
extern unsigned curr_line, curr_col;
extern int lookahead_char;   // 0 at the end of the scan line text
extern unsigned lookahead_line;
extern int lookahead_col;
extern int scan_index;

extern unsigned tabs_seen;

// Lexical state shared with the tokenizer and the parser.
extern bool initialflag;        // the next word starts a statement
extern bool in_quoted_text;     // set by the tokenizer inside a string
extern bool in_hollerith_text;  // set by the tokenizer inside a hollerith
extern int open_quote_char;     // the quote that opened the string being read
// The source is read as legacy code (--std=legacy): double quotes open
// strings too.  Set by the parser at the start of each file.
extern bool legacy_lexis;

// An error at the current character.
void emit_error_here(MessageFor<message_format::Use::source> m);

void start_source_reader();
void reset_reader();
// The reader as before the first file of a run: no window, no file, no
// include stack or line marker pending, no INCLUDE lines recorded.  Reads
// nothing (reset_reader reads the first characters of a file).  Include
// files still open are closed; source_stream is left on the file named.
void reset_reader_run();
// While scan_index is below fast_step_end, every step is one along the
// scan line that needs no test: no end of line, statement or file, no tab,
// column limit, '!' or column 6 on the way.  The steps taken here are the
// same as advance_char_slowly would take.
extern int fast_step_end;
// Any step: the window, then the limit of the steps along the line.
void advance_char_slowly();

// k steps along the line (0 < k <= fast_step_end - scan_index).
inline void take_fast_steps(int k)
{
    const char *text = scan_line->text;
    curr_char = (unsigned char)text[scan_index + k - 1];
    curr_col = (unsigned)(lookahead_col + k - 1);
    curr_line = lookahead_line;
    lookahead_col += k;
    scan_index += k;
    lookahead_char = (unsigned char)text[scan_index];
}

inline void advance_char()
{
    if (scan_index < fast_step_end)
        take_fast_steps(1);
    else
        advance_char_slowly();
}
// advance_char while curr_char is white space.
void advance_past_white();
// The characters that the next steps of advance_char take along the scan
// line: after k such steps (0 < k <= the count returned) curr_char is
// run[k - 1] and lookahead_char is run[k].  0 when the next step may be
// any other.
inline int fast_run(const char **run)
{
    // Outside a run scan_index may stand before the line (-1): no pointer
    // into the text is formed then.
    if (scan_index >= fast_step_end) {
        *run = nullptr;
        return 0;
    }
    *run = scan_line->text + scan_index;
    return fast_step_end - scan_index;
}
// k of those steps at once.
inline void advance_fast(int k)
{
    if (k > 0)
        take_fast_steps(k);
}
// After the parse of a file (and the parser's check for a module left
// open): lists the lines not yet listed and leaves any include file.
void end_source_file();
// INCLUDE of the file name: at the current character, or with the position
// of the name in the INCLUDE statement.
void begin_include(const char *name);
void begin_include_at(const char *name, unsigned line, unsigned col);
// Opens an include file by the search order; returns the stream and sets
// *path to the path it was opened under, or returns nullptr.
FILE *find_include_file(const char *name, const char **path);
bool push_include_file(const char *path, FILE *stream);

// The INCLUDE lines that opened a file, kept when record_include_lines is
// set: the file holding the line (as messages name it), the line, the path
// opened.
struct IncludeLine {
    std::string file;
    unsigned line;
    std::string path;
};
extern bool record_include_lines;
const std::vector<IncludeLine> &include_lines_seen();
bool pop_include_file();

// When source_stream holds a copy of the source (the preprocessor's
// output), the path of the source itself: an include of it is recursive.
extern const char *source_origin_path;

// A C preprocessor line marker, '# N "file" flags' or '#line N "file"'
// (the file may be left out): sets the number and the file name (empty
// when absent) and returns true; false for any other line.
bool parse_line_marker(const std::string &line, unsigned *number, std::string *file);

bool line_is_comment(const char *text);
int continuation_index(const char *text);
// Called, when set, for a continuation line with text in columns 1 to 5:
// the line and the column of the first such character.
extern void (*continuation_label_hook)(unsigned line, unsigned col);
bool past_column_72(const char *text);

enum PeekTest { PEEK_COMPLEX_CONSTANT, PEEK_DOTTED_OPERATOR };
bool peek_ahead(PeekTest test);
// The text of the scan line from the look-ahead character on (what
// follows curr_char on its line, up to the column limit), into `out` of
// MAX_LINE_CHARS + 1 characters; false and empty when the look-ahead is
// past the line or the statement.
bool peek_rest_of_line(char *out);
// When the look-ahead is the break before a continuation line (-linebreak):
// that line's text from column 7, into `out` as above; else false.
bool peek_continuation(char *out);
int scan_real_text(const char *text, int i);
