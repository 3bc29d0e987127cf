// Messages about the source, in one layout for all four kinds, and the
// source listing, which prints lines from the two slots the reader holds.
#include "base/diag.h"

#include <cstring>

#include "base/findings.h"
#include "base/run.h"
#include "base/options.h"

// Counts a message, shows its source line and head line on the report stream, and hands the same
// facts to the findings. The emit functions differ in counter, heading and recorded kind;
// print_message serves lines being read now, print_earlier lines read before. Both lean on
// list_through, which prints a held line and marks its slot so that it does not come out twice.
static SourceLineSlot line_slots[2];
SourceLineSlot *scan_line = &line_slots[0];
SourceLineSlot *previous_line = &line_slots[1];
unsigned statement_end_line;
int include_depth;

bool reading_other_file()
{
    if (include_depth > 0)
        return true;
    // Equal pointers settle the matter without comparing text; strcmp catches the same name held
    // in two places. A null name on either side counts as no other file.
    return reading_file_name && source_file_name && reading_file_name != source_file_name &&
           strcmp(reading_file_name, source_file_name) != 0;
}

void reset_held_lines()
{
    scan_line = &line_slots[0];
    previous_line = &line_slots[1];
}

void print_listing_line(FILE *stream, const char *text, unsigned number)
{
    fprintf(stream, "\n %6u %s", number, text);
}

bool list_through(unsigned n)
{
    SourceLineSlot *prev = previous_line, *scan = scan_line;
    if (!prev->listed && (n == prev->number || (n > prev->number && opt_list))) {
        print_listing_line(report_stream, prev->text, prev->number);
        prev->listed = true;
    }
    if (n >= scan->number && !scan->listed) {
        print_listing_line(report_stream, scan->text, scan->number);
        scan->listed = true;
    }
    return opt_list || (prev->listed && n == prev->number) || (scan->listed && n == scan->number);
}

static void print_message(const char *kind, unsigned line, unsigned col, const char *text)
{
    if (col == COL_WHOLE_STATEMENT) {
        list_through(line);
        fprintf(report_stream, "\n%s near line %u", kind, line);
    } else if (col != COL_STATEMENT_END) {
        // The listing puts eight characters before the text (a blank, six for the number, a
        // blank), so for column 7 the caret follows 8 + 6 blanks and stands under the seventh
        // character. A line that is not on show gets no caret.
        if (list_through(line))
            fprintf(report_stream, "\n        %*s^", (int)(col - 1), "");
        fprintf(report_stream, "\n%s near line %u col %u", kind, line, col);
    } else {
        // The line passed in is not used here: a statement may end on a later line.
        list_through(statement_end_line);
        fprintf(report_stream, "\n%s near line %u", kind, statement_end_line);
    }
    if (reading_other_file())
        fprintf(report_stream, " file %s", reading_file_name);
    fprintf(report_stream, ": %s", text);
}

void emit_error(unsigned line, unsigned col, const char *text, const Rule *rule)
{
    file_error_count++;
    print_message("Error", line, col, text);
    record_message(FindingKind::error, line, col, text, rule);
}

void emit_warning(unsigned line, unsigned col, const char *text, const Rule *rule)
{
    file_warning_count++;
    print_message("Warning", line, col, text);
    record_message(FindingKind::warning, line, col, text, rule);
}

// Printed and counted as a warning; only the recorded kind tells it apart.
void emit_nonstandard(unsigned line, unsigned col, const char *text, const Rule *rule)
{
    file_warning_count++;
    print_message("Warning", line, col, text);
    record_message(FindingKind::nonstandard, line, col, text, rule);
}

void emit_nonportable(unsigned line, unsigned col, const char *text, const Rule *rule)
{
    file_warning_count++;
    print_message("Nonportable usage", line, col, text);
    record_message(FindingKind::nonportable, line, col, text, rule);
}

// The line the last message about an earlier line showed with its caret.
static unsigned earlier_shown_line;
static const char *earlier_shown_file;

void start_earlier_messages() { earlier_shown_line = 0; }

static void print_earlier(const char *kind, unsigned line, unsigned col, const char *file,
                          const char *text)
{
    bool same_file = file ? include_depth > 0 && strcmp(file, reading_file_name) == 0
                          : include_depth == 0;
    SourceLineSlot *held = nullptr;
    if (same_file && line == previous_line->number)
        held = previous_line;
    else if (same_file && line == scan_line->number)
        held = scan_line;
    // The caret only right under its line: printed now, or shown by the
    // message just before.
    bool shown = false;
    if (held) {
        // The mark is taken before the call because a line listed some time ago no longer stands
        // just above. A second message in a row about the same line still gets its caret, through
        // the two values kept from the last one.
        bool was_listed = held->listed;
        list_through(line);
        shown = (!was_listed && held->listed) ||
                (earlier_shown_line == line && earlier_shown_file == file);
    }
    // Zero breaks the chain: after a message without its line on show, the next one earns a caret
    // only by printing the line itself.
    earlier_shown_line = shown ? line : 0;
    earlier_shown_file = file;
    bool has_col = col != COL_WHOLE_STATEMENT && col != COL_STATEMENT_END;
    if (has_col && shown)
        fprintf(report_stream, "\n        %*s^", (int)(col - 1), "");
    fprintf(report_stream, "\n%s near line %u", kind, line);
    if (has_col)
        fprintf(report_stream, " col %u", col);
    if (file)
        fprintf(report_stream, " file %s", file);
    fprintf(report_stream, ": %s", text);
}

void emit_earlier_error(unsigned line, unsigned col, const char *file, const char *text,
                        const Rule *rule)
{
    file_error_count++;
    print_earlier("Error", line, col, file, text);
    record_message_in(FindingKind::error, file ? file : source_file_name, line, col, text, rule);
}

void emit_earlier_warning(unsigned line, unsigned col, const char *file, const char *text,
                          const Rule *rule)
{
    file_warning_count++;
    print_earlier("Warning", line, col, file, text);
    record_message_in(FindingKind::warning, file ? file : source_file_name, line, col, text, rule);
}

void reset_diag()
{
    for (SourceLineSlot &slot : line_slots)
        slot = SourceLineSlot{};
    reset_held_lines();
    statement_end_line = 0;
    include_depth = 0;
    earlier_shown_line = 0;
    earlier_shown_file = nullptr;
}
