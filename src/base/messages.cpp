// The printers of the catalogue: each formats a row's text with the values
// of its call, prints it in the layout of its kind and records the finding
// with the row's rule.
#include "base/messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "base/run.h"

const Rule *rule_of(Msg m) { return rule_named(message_row(m).rule); }

// Prints the row's text with its values on `stream`, and gives the words
// the finding records (none unless findings are kept): the values are
// formatted into a string only for the record, so that a message about a
// heap that ran out prints with nothing allocated.
static std::string print_row(const MessageRow &row, FILE *stream, va_list args)
{
    if (!strchr(row.text, '%')) {
        fputs(row.text, stream);
    } else {
        va_list copy;
        va_copy(copy, args);
        vfprintf(stream, row.text, copy);
        va_end(copy);
    }
    return findings_on ? format_text_v(row.recorded ? row.recorded : row.text, args) : std::string();
}

void report_message(Msg m, unsigned line, unsigned col, ...)
{
    const MessageRow &row = message_row(m);
    std::string formatted_text;
    const char *text = row.text;
    if (strchr(text, '%')) {
        va_list args;
        va_start(args, col);
        formatted_text = format_text_v(text, args);
        va_end(args);
        text = formatted_text.c_str();
    }
    const Rule *rule = rule_of(m);
    switch (row.kind) {
    case FindingKind::error:
        emit_error(line, col, text, rule);
        break;
    case FindingKind::warning:
        emit_warning(line, col, text, rule);
        break;
    case FindingKind::nonstandard:
        emit_nonstandard(line, col, text, rule);
        break;
    default:
        emit_nonportable(line, col, text, rule);
        break;
    }
}

void report_earlier(Msg m, unsigned line, unsigned col, const char *file, const std::string &text)
{
    if (message_row(m).kind == FindingKind::error)
        emit_earlier_error(line, col, file, text.c_str(), rule_of(m));
    else
        emit_earlier_warning(line, col, file, text.c_str(), rule_of(m));
}

void problem_message(Msg m, const char *file, unsigned line, ...)
{
    va_list args;
    va_start(args, line);
    std::string text = print_row(message_row(m), stderr, args);
    va_end(args);
    if (findings_on)
        record_row_at(FindingKind::problem, rule_of(m), std::move(text), file, line, nullptr);
}

void fatal_message(Msg m, unsigned line, ...)
{
    va_list args;
    va_start(args, line);
    std::string text = print_row(message_row(m), stderr, args);
    va_end(args);
    if (findings_on)  // the rules are not looked up when the heap may be gone
        record_row_at(FindingKind::fatal, rule_of(m), std::move(text), reading_file_name, line,
                      nullptr);
}

void report_line_message(Msg m, ...)
{
    va_list args;
    va_start(args, m);
    std::string text = print_row(message_row(m), report_stream, args);
    va_end(args);
    if (findings_on)
        record_row(FindingKind::report, rule_of(m), std::move(text));
}

void report_at_message(Msg m, const char *file, unsigned line, const char *module, ...)
{
    va_list args;
    va_start(args, module);
    std::string text = print_row(message_row(m), report_stream, args);
    va_end(args);
    if (findings_on)
        record_row_at(FindingKind::report, rule_of(m), std::move(text), file, line, module);
}

void report_more_message(Msg m, ...)
{
    va_list args;
    va_start(args, m);
    std::string text = print_row(message_row(m), report_stream, args);
    va_end(args);
    append_finding("%s", text.c_str());
}

std::string message_text_of(Msg m, ...)
{
    va_list args;
    va_start(args, m);
    std::string text = format_text_v(message_row(m).text, args);
    va_end(args);
    return text;
}

void record_text(Msg m, const char *file, unsigned line, const std::string &text,
                 const char *module)
{
    if (findings_on)
        record_row_at(message_row(m).kind, rule_of(m), text, file, line, module);
}

void record_text_unplaced(Msg m, const std::string &text)
{
    if (findings_on)
        record_row(message_row(m).kind, rule_of(m), text);
}
