// The fixed-form line reader.  The tokenizer sees a window of two
// characters, curr_char and lookahead_char; the reader refills the window
// from the scan line and, when the scan line runs out, leaves it: it reads
// on until it finds a line that yields a character (a continuation line) or
// an end of statement (an initial line), passing over comment lines.
#include "lexer/reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include <unistd.h>

#include "base/diag.h"
#include "base/messages.h"
#include "base/fixed_form.h"
#include "base/long_options.h"
#include "base/findings.h"
#include "base/run.h"
#include "base/options.h"
#include "base/outputs.h"

int curr_char = EOS_CHAR;
unsigned curr_line, curr_col;
int lookahead_char = EOS_CHAR;
unsigned lookahead_line;  // also the line count of the file being read
int lookahead_col;
int scan_index = -1;


unsigned tabs_seen;

bool initialflag;
bool in_quoted_text;
int open_quote_char = '\'';
bool legacy_lexis;
bool in_hollerith_text;

static bool scan_is_comment;
static unsigned statement_line_count;  // non-comment lines of this file
static unsigned continuation_count;    // of the current statement
static bool extra_eos_due;

// The limit of the steps along the scan line (reader.h): up to the first
// tab, '!' or end of the text, the column limit and column 6.  Found again
// after each other step; INT_MIN, no such steps, wherever else the window
// is set.
int fast_step_end = INT_MIN;

// The first tab, '!' or end of the scan line's text at or after the place
// it was looked for from, while text_stop_known; forgotten whenever the
// scan line takes another text.
static bool text_stop_known;
static int text_stop;

constexpr int QUOTE_CHAR = '\'';
constexpr int FIRST_UNSTANDARD_COL = STANDARD_LAST_COLUMN + 1;

const char *source_origin_path;

// The file being read, as a file: device and inode, to know it again
// however it is named.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool known = false;
};

// A line marker's file name waits until the reader is past the end of the
// statement before it: that statement's actions run when its end is seen,
// and what they report and record belongs to the file it was read from.
enum MarkerState { NO_MARKER_DUE, MARKER_IN_LOOKAHEAD, MARKER_IN_CURRENT };

// The reader's own state for the file being read; an include file takes it
// over and gives it back when it ends.
struct FileReading {
    // The path the file was opened under (reading_file_name may name
    // another file after a line marker).
    const char *path;
    FileId file_id;
    bool previous_was_comment;
    MarkerState marker_state;
    const char *marker_name_due;
};
static FileReading reading;
// The names the code below reads and sets them by (bound at compile time:
// no indirection).
static const char *&current_path = reading.path;
static FileId &current_file_id = reading.file_id;
static bool &previous_was_comment = reading.previous_was_comment;
static MarkerState &marker_state = reading.marker_state;
static const char *&marker_name_due = reading.marker_name_due;

// The tokenizer's window and the line numbers under it.
struct Window {
    int curr_char, lookahead_char, scan_index, lookahead_col;
    unsigned curr_col, curr_line, lookahead_line;
};

static Window window_now()
{
    return {curr_char, lookahead_char, scan_index, lookahead_col, curr_col, curr_line, lookahead_line};
}

static void set_window(const Window &w)
{
    curr_char = w.curr_char;
    lookahead_char = w.lookahead_char;
    scan_index = w.scan_index;
    lookahead_col = w.lookahead_col;
    curr_col = w.curr_col;
    curr_line = w.curr_line;
    lookahead_line = w.lookahead_line;
}

bool record_include_lines;
static std::vector<IncludeLine> include_lines;

// What an include file takes over and gives back when it ends.  The
// previous line is kept too: the include file reuses both slots, and the
// including file's column-72 test and messages must find its own line
// there again (with its own listed flag), not the include file's last one.
struct IncludeEntry {
    FILE *stream;
    const char *file_name;
    int list_switch;
    SourceLineSlot scan, previous;
    Window window;
    FileReading reading;
};
static IncludeEntry include_stack[MAX_INCLUDE_DEPTH];

// White space of the C locale, the only one the program runs in.
static bool is_white(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

static int next_tab_stop(int col) { return (col - 1) / 8 * 8 + 9; }

static int column_after(int c, int col) { return c == '\t' ? next_tab_stop(col) : col + 1; }

static int text_at(const char *text, int i) { return (unsigned char)text[i]; }

// A '!' in lookahead_char starts an inline comment unless it belongs to a
// string or a hollerith.  A quote in curr_char is about to open or close a
// string that the tokenizer has not yet seen, so the '!' behind it is on
// the other side of that quote.
static bool bang_starts_comment()
{
    bool quote_here = in_quoted_text ? curr_char == open_quote_char
                                     : curr_char == QUOTE_CHAR || (legacy_lexis && curr_char == '"');
    return lookahead_char == '!' && quote_here == in_quoted_text && !in_hollerith_text;
}

static bool scan_line_finished()
{
    return lookahead_col > opt_columns || lookahead_char == 0 || bang_starts_comment();
}

// What a line marker holds past MAX_LINE_CHARS (a long file name): such a
// line is kept whole.
static std::string marker_line_tail;

// The text of each open file is read in blocks: one block of read-ahead
// per include depth, taken over by the file that starts at that depth.
namespace {
constexpr size_t READ_BLOCK_SIZE = 32768;
struct ReadAhead {
    FILE *stream;      // the file the block belongs to
    bool terminal;     // the stream is a terminal: a line at a time
    bool odd_bytes;    // data holds a NUL or a DEL byte
    size_t next, end;  // unread part of data
    char data[READ_BLOCK_SIZE];
};
}  // namespace
static ReadAhead *read_ahead[MAX_INCLUDE_DEPTH + 1];

static ReadAhead *read_ahead_for(FILE *stream)
{
    ReadAhead *&r = read_ahead[include_depth];
    if (!r) {
        r = (ReadAhead *)malloc(sizeof(ReadAhead));
        if (!r) {
            fputs("\nOops! out of memory for reading source text\n", stderr);
            end_run(1);
        }
        r->stream = nullptr;
    }
    if (r->stream != stream) {
        r->stream = stream;
        int fd = fileno(stream);
        r->terminal = fd >= 0 && isatty(fd);
        r->next = r->end = 0;
    }
    return r;
}

// The next block of the file; 0 at its end.  From a terminal only the line
// typed, so that each statement is checked as it is entered.
static size_t read_block(ReadAhead *r)
{
    // A block read short at the end of the file is the last: reading on
    // would only find the end again.
    if (!r->terminal)
        return feof(r->stream) ? 0 : fread(r->data, 1, READ_BLOCK_SIZE, r->stream);
    size_t n = 0;
    for (int c; n < READ_BLOCK_SIZE && (c = getc(r->stream)) != EOF;) {
        r->data[n++] = (char)c;
        if (c == '\n')
            break;
    }
    return n;
}

// A new file at this depth: nothing read ahead belongs to it, even if its
// stream has the address of one closed before.
static void forget_read_ahead()
{
    if (read_ahead[include_depth])
        read_ahead[include_depth]->stream = nullptr;
}

// Reads one line into text: at most MAX_LINE_CHARS characters are kept and
// the rest of a longer line is read and dropped (under --line-markers the
// rest of a line that starts with '#' goes to marker_line_tail).  The line ends at a
// newline or at the end of the file (a last line without a newline counts
// like any other); a carriage return just before the end is part of a
// CR-LF line end, not of the line.  NUL and DEL bytes would read as the end
// of the text or of the statement, so they are kept as '?', which the
// tokenizer reports as an illegal character.
static bool read_source_line(FILE *stream, char *text)
{
    text[0] = '\0';
    marker_line_tail.clear();
    if (!stream)
        return false;
    ReadAhead *r = read_ahead_for(stream);
    size_t kept = 0, length = 0;  // characters kept, characters of the line
    bool cr_last = false;         // the line read so far ends with a CR
    bool odd_bytes = r->next < r->end && r->odd_bytes;  // the line may hold NUL or DEL
    for (;;) {
        if (r->next == r->end) {
            r->next = 0;
            r->end = read_block(r);
            if (r->end == 0) {
                if (length == 0)
                    return false;
                break;
            }
            r->odd_bytes = memchr(r->data, '\0', r->end) || memchr(r->data, EOS_CHAR, r->end);
            odd_bytes = odd_bytes || r->odd_bytes;
        }
        const char *piece = r->data + r->next;
        size_t avail = r->end - r->next;
        const char *newline = (const char *)memchr(piece, '\n', avail);
        size_t n = newline ? (size_t)(newline - piece) : avail;
        size_t take = 0;
        if (kept < MAX_LINE_CHARS) {
            take = n < MAX_LINE_CHARS - kept ? n : MAX_LINE_CHARS - kept;
            memcpy(text + kept, piece, take);
            kept += take;
        }
        if (take < n && text[0] == '#' && long_opts.line_markers)
            marker_line_tail.append(piece + take, n - take);
        if (n > 0)
            cr_last = piece[n - 1] == '\r';
        length += n;
        r->next += n;
        if (newline) {
            r->next++;
            break;
        }
    }
    // The CR of a CR-LF end is the line's last character; it was kept
    // only when the whole line fitted.
    if (cr_last && length <= MAX_LINE_CHARS)
        kept--;
    else if (cr_last && !marker_line_tail.empty())
        marker_line_tail.pop_back();
    if (odd_bytes)
        for (size_t i = 0; i < kept; i++)
            if (text[i] == '\0' || text[i] == (char)EOS_CHAR)
                text[i] = '?';
    text[kept] = '\0';
    return true;
}

// ---- File names ----

// Paths of include files and names given by line markers are kept once
// each for the whole run: messages, token list records and project records
// point at them, and a file opened again and again costs nothing more.
static const char *intern_file_name(const std::string &name)
{
    static auto *names = new std::unordered_set<std::string>;
    return names->insert(name).first->c_str();
}

// ---- Line markers ----

static bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

bool parse_line_marker(const std::string &line, unsigned *number, std::string *file)
{
    size_t i = 1, n = line.size();
    if (n == 0 || line[0] != '#')
        return false;
    while (i < n && is_blank_or_tab(line[i]))
        i++;
    if (line.compare(i, 4, "line") == 0) {
        i += 4;
        if (i >= n || !is_blank_or_tab(line[i]))
            return false;
        while (i < n && is_blank_or_tab(line[i]))
            i++;
    }
    if (i >= n || !isdigit((unsigned char)line[i]))
        return false;
    unsigned long value = 0;
    for (; i < n && isdigit((unsigned char)line[i]); i++) {
        value = value * 10 + (unsigned long)(line[i] - '0');
        if (value > 0x7fffffffUL)
            return false;
    }
    if (i < n && !is_blank_or_tab(line[i]))
        return false;
    while (i < n && is_blank_or_tab(line[i]))
        i++;
    std::string name;
    if (i < n && line[i] == '"') {
        // The preprocessor writes '\\' and '"' in a name with a backslash,
        // other bytes it cannot show as three octal digits.
        for (i++;; i++) {
            if (i >= n)
                return false;
            char c = line[i];
            if (c == '"')
                break;
            if (c == '\\' && i + 1 < n) {
                c = line[++i];
                if (c >= '0' && c <= '7') {
                    int code = 0;
                    for (int k = 0; k < 3 && i < n && line[i] >= '0' && line[i] <= '7'; k++)
                        code = code * 8 + (line[i++] - '0');
                    i--;
                    c = (char)code;
                }
            }
            name.push_back(c);
        }
        if (name.empty())
            return false;
        // Flags may follow: numbers only.
        for (i++; i < n; i++)
            if (!is_blank_or_tab(line[i]) && !isdigit((unsigned char)line[i]))
                return false;
    } else if (i < n) {
        return false;
    }
    *number = (unsigned)value;
    *file = name;
    return true;
}

// A line marker in the scan line (under --line-markers): the lines after it
// are numbered from its number, and belong to its file from the next
// statement on.  The marker line itself is no line of the program.
static bool take_line_marker(const char *text)
{
    if (!long_opts.line_markers || text[0] != '#')
        return false;
    unsigned number;
    std::string file;
    if (!parse_line_marker(text + marker_line_tail, &number, &file))
        return false;
    lookahead_line = number - 1;  // the next line read is line `number`
    if (!file.empty()) {
        marker_name_due = intern_file_name(file);
        marker_state = MARKER_IN_LOOKAHEAD;
    }
    return true;
}

// The file name of the markers met takes over once the character of the
// marked text in curr_char is no end of statement.
static void take_marker_name()
{
    reading_file_name = marker_name_due;
    marker_state = NO_MARKER_DUE;
}

// Reads the next line of the file into the scan line and numbers it;
// line markers are taken on the way.
static bool read_scan_line()
{
    text_stop_known = false;
    for (;;) {
        scan_line->number = ++lookahead_line;
        if (!read_source_line(source_stream, scan_line->text))
            return false;
        if (!take_line_marker(scan_line->text))
            return true;
    }
}

bool line_is_comment(const char *text)
{
    int first = text_at(text, 0);
    if (first == 'C' || first == 'c' || first == '*')
        return true;
    // Blanks first, a column each; then any other white space.
    int i = 0;
    while (text[i] == ' ')
        i++;
    int col = i + 1;
    while (is_white(text_at(text, i)))
        col = column_after(text_at(text, i++), col);
    if (text[i] == '\0')
        return true;
    if (text[i] == '!' && col != CONTINUATION_COLUMN) {
        if (opt_f77) {
            report(Msg::inline_comment, scan_line->number, col);
        }
        return true;
    }
    return false;
}

int continuation_index(const char *text)
{
    int i = 0, col = 1;
    while (col < CONTINUATION_COLUMN && text[i] != '\0')
        col = column_after(text_at(text, i++), col);
    int c = text_at(text, i);
    if (col == CONTINUATION_COLUMN && c != '\0' && !is_white(c) && c != '0')
        return i;
    return 0;
}

bool past_column_72(const char *text)
{
    int col = 1;
    for (int i = 0; text[i] != '\0' && col <= opt_columns; i++) {
        int c = text_at(text, i);
        if (col >= FIRST_UNSTANDARD_COL && !is_white(c))
            return true;
        col = column_after(c, col);
    }
    return false;
}

static void check_past_column_72(const SourceLineSlot *line)
{
    if (opt_f77 && opt_columns > STANDARD_LAST_COLUMN && past_column_72(line->text)) {
        report(Msg::past_column_72, line->number, FIRST_UNSTANDARD_COL);
    }
}

static void swap_line_slots()
{
    text_stop_known = false;
    SourceLineSlot *t = scan_line;
    scan_line = previous_line;
    previous_line = t;
}

// A continuation line: the statement goes on from column 7.  Under
// -linebreak the tokenizer sees the break as a newline in column 6;
// otherwise the text is joined, and *skip makes advance_char pass over the
// blanks that lead the continued text.
void (*continuation_label_hook)(unsigned line, unsigned col);

static void enter_continuation_line(int mark, bool *skip)
{
    unsigned number = scan_line->number;
    if (continuation_label_hook) {
        int col = 1;
        for (int i = 0; i < mark; i++) {
            int c = text_at(scan_line->text, i);
            if (!is_white(c)) {
                continuation_label_hook(number, (unsigned)col);
                break;
            }
            col = column_after(c, col);
        }
    }
    if (opt_linebreak) {
        lookahead_char = LINE_BREAK_CHAR;
        lookahead_col = CONTINUATION_COLUMN;
        scan_index = mark;
    } else {
        scan_index = mark + 1;
        lookahead_char = text_at(scan_line->text, scan_index);
        lookahead_col = STATEMENT_FIRST_COLUMN;
        *skip = true;
    }
    if (statement_line_count == 1)
        report(Msg::continuation_first, number, CONTINUATION_COLUMN);
    if (opt_pretty && previous_was_comment)
        report(Msg::continuation_after_comment, number, CONTINUATION_COLUMN);
    if (++continuation_count == STANDARD_MAX_CONTINUATIONS + 1 && opt_f77) {
        report(Msg::too_many_continuations, number, CONTINUATION_COLUMN);
    }
}

// Leaves the scan line.  Returns false at the end of the file (then
// lookahead_char is EOF_CHAR), true when lookahead_char is ready.
static bool leave_line(bool *skip)
{
    for (;;) {
        if (opt_list)
            list_through(previous_line->number);
        if (opt_f77) {
            if (!previous_was_comment)
                check_past_column_72(previous_line);
            if (!scan_is_comment && bang_starts_comment()) {
                report(Msg::inline_comment, scan_line->number, lookahead_col);
            }
        }
        if (opt_list || !scan_is_comment) {
            swap_line_slots();
            if (!scan_is_comment)
                statement_end_line = curr_line;
        }
        scan_line->listed = false;
        if (!read_scan_line()) {
            // No line follows the one just left, so it is tested here.
            if (!scan_is_comment)
                check_past_column_72(previous_line);
            lookahead_char = EOF_CHAR;
            scan_line->listed = true;
            return false;
        }
        previous_was_comment = scan_is_comment;
        scan_is_comment = line_is_comment(scan_line->text);
        if (scan_is_comment)
            continue;
        statement_line_count++;
        int mark = continuation_index(scan_line->text);
        if (mark != 0) {
            enter_continuation_line(mark, skip);
        } else {
            lookahead_char = EOS_CHAR;
            lookahead_col = 0;
            scan_index = -1;
            continuation_count = 0;
        }
        if (!scan_line_finished())
            return true;
    }
}

// The whole step of advance_char; the common case is taken in front.
[[gnu::noinline]] static void advance_char_step()
{
    bool skip = false;
    if (marker_state == MARKER_IN_CURRENT && curr_char != EOS_CHAR)
        take_marker_name();
    for (;;) {
        if (lookahead_char == EOF_CHAR) {
            if (curr_char != EOS_CHAR && curr_char != EOF_CHAR) {
                curr_char = EOS_CHAR;
            } else if (extra_eos_due) {
                extra_eos_due = false;
            } else if (!pop_include_file()) {
                curr_char = EOF_CHAR;
            }
            return;
        }
        if (curr_char == EOS_CHAR)
            initialflag = true;
        if (!skip) {
            curr_char = lookahead_char;
            curr_col = (unsigned)lookahead_col;
            curr_line = lookahead_line;
            if (marker_state == MARKER_IN_LOOKAHEAD)
                marker_state = MARKER_IN_CURRENT;
        }
        if (lookahead_char == '\t') {
            lookahead_col = next_tab_stop(lookahead_col);
            if (!in_quoted_text && !in_hollerith_text)
                tabs_seen++;
        } else {
            lookahead_col++;
        }
        scan_index++;
        lookahead_char = text_at(scan_line->text, scan_index);
        if (scan_line_finished() && !leave_line(&skip))
            return;
        if (lookahead_col == CONTINUATION_COLUMN && lookahead_char == '0')
            lookahead_char = ' ';
        if (!skip || !is_white(lookahead_char))
            return;
    }
}

// Most steps move to the next character of the same scan line: no end of
// file or statement is involved, no tab, no column limit, no '!' that may
// start a comment, no column 6.  Such a step is taken here, as the whole
// step would take it; false when the whole step is needed.
static inline bool advance_within_line()
{
    if (lookahead_char == EOF_CHAR || lookahead_char == '\t' || curr_char == EOS_CHAR)
        return false;
    int next = text_at(scan_line->text, scan_index + 1);
    int col = lookahead_col + 1;
    if (next == 0 || next == '!' || col == CONTINUATION_COLUMN || col > opt_columns)
        return false;
    curr_char = lookahead_char;
    curr_col = (unsigned)lookahead_col;
    curr_line = lookahead_line;
    lookahead_col = col;
    scan_index++;
    lookahead_char = next;
    return true;
}

static void find_fast_end()
{
    fast_step_end = INT_MIN;
    const char *text = scan_line->text;
    // The look-ahead must be the text's own character (not an end of
    // statement, a line break or the blank that stands for a '0' in
    // column 6).
    if (scan_index < 0 || curr_char == EOS_CHAR || lookahead_char != text_at(text, scan_index))
        return;
    if (!text_stop_known || text_stop < scan_index) {
        text_stop = scan_index + (int)strcspn(text + scan_index, "\t!");
        text_stop_known = true;
    }
    // A tab may be the next character but not the look-ahead; a '!' or the
    // end of the text may be neither.
    int steps = text_stop - scan_index - (text[text_stop] == '\t' ? 0 : 1);
    steps = std::min(steps, opt_columns - lookahead_col);
    if (lookahead_col < CONTINUATION_COLUMN)
        steps = std::min(steps, CONTINUATION_COLUMN - 1 - lookahead_col);
    if (steps > 0)
        fast_step_end = scan_index + steps;
}

void advance_char_slowly()
{
    if (!advance_within_line())
        advance_char_step();
    // Also after a step along the line: the one after a line break, or a
    // tab or '!' left behind, may open a run again.
    find_fast_end();
}

// Steps while the window holds white space: along the scan line in local
// variables, the rest one at a time.
void advance_past_white()
{
    while (is_white(curr_char)) {
        if (scan_index < fast_step_end) {
            const char *text = scan_line->text;
            int i = scan_index, c;
            do
                c = text_at(text, i++);
            while (is_white(c) && i < fast_step_end);
            take_fast_steps(i - scan_index);
        } else {
            advance_char_slowly();
        }
    }
}

void reset_reader()
{
    forget_read_ahead();
    scan_is_comment = false;
    in_quoted_text = in_hollerith_text = false;
    scan_line->listed = previous_line->listed = true;
    // The previous text goes too: the column-72 test must not see a line
    // of another file.
    scan_line->text[0] = previous_line->text[0] = '\0';
    statement_line_count = 0;
    continuation_count = 0;
    scan_index = -1;
    curr_char = lookahead_char = EOS_CHAR;
    lookahead_col = 0;
    lookahead_line = 0;
    scan_line->number = 0;
    statement_end_line = 0;
    previous_line->number = 0;
    extra_eos_due = true;
    marker_state = NO_MARKER_DUE;
    marker_name_due = nullptr;
    fast_step_end = INT_MIN;
    text_stop_known = false;
    for (int i = 0; i < 3; i++)
        advance_char();
}

void reset_reader_run()
{
    // A run ended inside an include file leaves the files under it open.
    while (include_depth > 0) {
        if (source_stream)
            fclose(source_stream);
        source_stream = include_stack[--include_depth].stream;
    }
    for (int depth = 0; depth <= MAX_INCLUDE_DEPTH; depth++)
        if (read_ahead[depth])
            read_ahead[depth]->stream = nullptr;
    curr_char = lookahead_char = EOS_CHAR;
    curr_line = curr_col = lookahead_line = 0;
    lookahead_col = 0;
    scan_index = -1;
    fast_step_end = INT_MIN;
    text_stop_known = false;
    tabs_seen = 0;
    initialflag = in_quoted_text = in_hollerith_text = legacy_lexis = false;
    open_quote_char = QUOTE_CHAR;
    scan_is_comment = previous_was_comment = false;
    statement_line_count = continuation_count = 0;
    extra_eos_due = false;
    current_file_id = FileId{};
    current_path = nullptr;
    marker_state = NO_MARKER_DUE;
    marker_name_due = nullptr;
    marker_line_tail.clear();
    record_include_lines = false;
    include_lines.clear();
    source_origin_path = nullptr;
}

static FileId file_id_of_stream(FILE *stream)
{
    FileId id;
    struct stat st;
    if (stream && fstat(fileno(stream), &st) == 0 && S_ISREG(st.st_mode)) {
        id.dev = st.st_dev;
        id.ino = st.st_ino;
        id.known = true;
    }
    return id;
}

static FileId file_id_of_path(const char *path)
{
    FileId id;
    struct stat st;
    if (path && stat(path, &st) == 0 && S_ISREG(st.st_mode)) {
        id.dev = st.st_dev;
        id.ino = st.st_ino;
        id.known = true;
    }
    return id;
}

static bool same_file(const FileId &a, const FileId &b)
{
    return a.known && b.known && a.dev == b.dev && a.ino == b.ino;
}

void start_source_reader()
{
    tabs_seen = 0;
    include_depth = 0;
    current_path = source_file_name;
    current_file_id =
        source_origin_path ? file_id_of_path(source_origin_path) : file_id_of_stream(source_stream);
    reset_held_lines();
    reset_reader();
}

// Gives the reader state back to the including file.
static void restore_include_entry(const IncludeEntry &e)
{
    if (source_stream)
        fclose(source_stream);
    source_stream = e.stream;
    reading_file_name = e.file_name;
    opt_list = e.list_switch;
    *scan_line = e.scan;
    scan_line->number = e.window.lookahead_line;
    *previous_line = e.previous;
    set_window(e.window);
    reading = e.reading;
    fast_step_end = INT_MIN;
    text_stop_known = false;
}

void end_source_file()
{
    if (opt_list)
        list_through(lookahead_char == EOF_CHAR ? lookahead_line : lookahead_line + 1);
    // Only a parse given up inside an include file leaves one open.
    while (include_depth > 0)
        restore_include_entry(include_stack[--include_depth]);
}

bool push_include_file(const char *path, FILE *stream)
{
    if (include_depth == MAX_INCLUDE_DEPTH) {
        emit_error_here(Msg::include_too_deep);
        return false;
    }
    include_stack[include_depth] = {source_stream, reading_file_name, opt_list, *scan_line,
                                    *previous_line, window_now(), reading};

    source_stream = stream;
    reading_file_name = path;
    current_path = path;
    record_include(path);
    current_file_id = file_id_of_stream(stream);
    include_depth++;
    reset_reader();
    return true;
}

bool pop_include_file()
{
    if (include_depth == 0)
        return false;
    include_depth--;
    const IncludeEntry &e = include_stack[include_depth];
    if (opt_list) {
        list_through(scan_line->number);
        fprintf(report_stream, "\nResuming file %s:", e.file_name);
    }
    restore_include_entry(e);
    scan_is_comment = false;
    initialflag = true;
    extra_eos_due = true;
    return true;
}

static std::string path_in_dir(const char *dir, const char *name)
{
    std::string path = dir;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + name;
}

FILE *find_include_file(const char *name, const char **path)
{
    if (!name)
        name = "";
    std::string tried = name;
    FILE *f = open_for_reading(tried.c_str());
    for (IncludeDir *d = include_dirs; !f && d; d = d->next)
        f = open_for_reading((tried = path_in_dir(d->dir, name)).c_str());
    const char *env_dir = getenv("INCLUDE");
    if (!f && env_dir)
        f = open_for_reading((tried = path_in_dir(env_dir, name)).c_str());
    if (!f)
        f = open_for_reading((tried = path_in_dir("/usr/include", name)).c_str());
    if (f && path)
        *path = intern_file_name(tried);
    return f;
}

// Where compilers look when the search above finds nothing: the directory
// of the file that holds the INCLUDE line, as messages name it, and, when a
// line marker named another file, the directory of the file being read.
// A holder without a directory part is in the directory the name as
// written was tried in already.
static FILE *find_include_beside(const char *name, const char **path)
{
    if (!name || name[0] == '/')
        return nullptr;
    const char *holders[] = {reading_file_name, current_path};
    for (int i = 0; i < 2; i++) {
        const char *holder = holders[i];
        if (!holder || (i == 1 && reading_file_name && strcmp(holder, reading_file_name) == 0))
            continue;
        const char *slash = strrchr(holder, '/');
        if (!slash)
            continue;
        std::string tried = std::string(holder, (size_t)(slash - holder) + 1) + name;
        if (FILE *f = open_for_reading(tried.c_str())) {
            *path = intern_file_name(tried);
            return f;
        }
    }
    return nullptr;
}

// True when the stream is a file the reader has open already: the one it
// reads or one further down the include stack.
static bool include_is_open(FILE *stream)
{
    FileId id = file_id_of_stream(stream);
    if (same_file(id, current_file_id))
        return true;
    for (int i = 0; i < include_depth; i++)
        if (same_file(id, include_stack[i].reading.file_id))
            return true;
    return false;
}

// The classic message names the file as written; with long options the
// line that asked for it comes first, as FILE:LINE: in the way compilers
// place it.
static void report_missing_include(const char *name, unsigned line)
{
    std::string text = message_text(Msg::include_not_found, name ? name : "");
    if (long_opts.given)
        fprintf(stderr, "\n%s:%u: %s\n", reading_file_name ? reading_file_name : "", line,
                text.c_str());
    else
        fprintf(stderr, "\n%s\n", text.c_str());
    record_text(Msg::include_not_found, reading_file_name, line, text);
}

const std::vector<IncludeLine> &include_lines_seen() { return include_lines; }

void begin_include(const char *name) { begin_include_at(name, curr_line, curr_col); }

void begin_include_at(const char *name, unsigned line, unsigned col)
{
    const char *path = nullptr;
    FILE *stream = find_include_file(name, &path);
    if (!stream)
        stream = find_include_beside(name, &path);
    if (!stream) {
        report_missing_include(name, line);
        return;
    }
    note_input_stream(stream, path);
    if (include_is_open(stream)) {
        fclose(stream);
        report(Msg::recursive_include, line, col, name ? name : "");
        return;
    }
    if (record_include_lines)
        include_lines.push_back({reading_file_name ? reading_file_name : "", line, path});
    if (opt_list)
        list_through(previous_line->number);
    if (opt_verbose || opt_list)
        fprintf(report_stream, "\nIncluding file %s:", path);
    if (!push_include_file(path, stream))
        fclose(stream);
}

// The end of the text the look-ahead may see: the scan line up to the
// column limit, a column a character unless a tab stands in it.
static int index_past_limit(const char *text)
{
    size_t n = strlen(text);
    if (!memchr(text, '\t', n))
        return (int)std::min(n, (size_t)std::max(opt_columns, 0));
    int i = 0, col = 1;
    for (; text[i] != '\0' && col <= opt_columns; i++)
        col = column_after(text_at(text, i), col);
    return i;
}

// The scan line's text from `from` to the column limit into out (of
// MAX_LINE_CHARS + 1); false, and out untouched, when nothing is there.
static bool copy_within_limit(int from, char *out)
{
    const char *text = scan_line->text;
    int end = index_past_limit(text);
    if (from >= end)
        return false;
    memcpy(out, text + from, (size_t)(end - from));
    out[end - from] = '\0';
    return true;
}

static int skip_white(const char *text, int i)
{
    while (is_white(text_at(text, i)))
        i++;
    return i;
}

static int skip_digits_and_white(const char *text, int i, int *digits)
{
    for (int c = text_at(text, i); isdigit(c) || is_white(c); c = text_at(text, ++i))
        if (isdigit(c))
            ++*digits;
    return i;
}

int scan_real_text(const char *text, int i)
{
    int digits = 0;
    i = skip_white(text, i);
    if (text[i] == '+' || text[i] == '-')
        i = skip_white(text, i + 1);
    i = skip_digits_and_white(text, i, &digits);
    if (text[i] == '.')
        i = skip_digits_and_white(text, i + 1, &digits);
    if (digits == 0)
        return -1;
    int c = toupper(text_at(text, i));
    if (c == 'E' || c == 'D') {
        i++;
        // Legacy fixed form lets blanks stand in the exponent too.
        if (legacy_lexis)
            i = skip_white(text, i);
        if (text[i] == '+' || text[i] == '-')
            i++;
        if (legacy_lexis)
            i = skip_white(text, i);
        if (!isdigit(text_at(text, i)))
            return -1;
        while (isdigit(text_at(text, i)))
            i++;
    }
    return i;
}

static bool complex_constant_follows(const char *text, int i)
{
    i = scan_real_text(text, i);
    if (i < 0)
        return false;
    i = skip_white(text, i);
    if (text[i] != ',')
        return false;
    i = scan_real_text(text, i + 1);
    if (i < 0)
        return false;
    i = skip_white(text, i);
    return text[i] == ')';
}

static bool dotted_operator_follows(const char *text, int i)
{
    int c = text_at(text, i);
    if (!isalpha(c))
        return false;
    c = toupper(c);
    if (c == 'D')
        return false;
    if (c == 'E')
        return toupper(text_at(text, i + 1)) == 'Q';
    return true;
}

// The current line's text from the look-ahead to the column limit, when
// the scan stands inside it (not past its end, not across a line break).
static bool line_at_scan(char *rest)
{
    if (opt_linebreak && curr_line != lookahead_line)
        return false;
    if (scan_index < 0 || lookahead_char == EOF_CHAR || lookahead_char == EOS_CHAR)
        return false;
    return copy_within_limit(scan_index, rest);
}

bool peek_ahead(PeekTest test)
{
    char rest[MAX_LINE_CHARS + 1];
    if (!line_at_scan(rest))
        return false;
    if (test == PEEK_COMPLEX_CONSTANT)
        return complex_constant_follows(rest, 0);
    return dotted_operator_follows(rest, 0);
}

bool peek_rest_of_line(char *out)
{
    out[0] = '\0';
    return line_at_scan(out);
}

bool peek_continuation(char *out)
{
    out[0] = '\0';
    if (lookahead_char != LINE_BREAK_CHAR || scan_index < 0)
        return false;
    return copy_within_limit(scan_index + 1, out);
}

// The place of the current character is a line and a file that belong
// together: past a line marker, that character is in the marker's file
// already, though the statement before it was not.
void emit_error_here(MessageFor<message_format::Use::source> m)
{
    if (marker_state == MARKER_IN_CURRENT && curr_char != EOS_CHAR)
        take_marker_name();
    report(m, curr_line, curr_col);
}
