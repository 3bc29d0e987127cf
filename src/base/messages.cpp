// The printers of the catalogue: each formats a row's text with the values
// of its call, prints it in the layout of its kind and records the finding
// with the row's rule.
#include "base/messages.h"

#include <cstdarg>
#include <cstdio>

#include "base/diag.h"
#include "base/run.h"

const Rule *rule_of(Msg m)
{
    static const Rule *const *rules = [] {
        static const Rule *r[message_count];
        for (size_t i = 0; i < message_count; ++i)
            r[i] = rule_named(message_rows[i].rule);
        return r;
    }();
    return rules[(size_t)m];
}

static std::string formatted(const char *format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string s(n > 0 ? (size_t)n : 0, '\0');
    if (n > 0)
        vsnprintf(s.data(), (size_t)n + 1, format, args);
    return s;
}

// The row's text, and its recorded words when they are others.
struct Texts {
    std::string printed, recorded;
};

static Texts texts_of(Msg m, va_list args)
{
    const MessageRow &row = message_row(m);
    Texts t;
    va_list copy;
    va_copy(copy, args);
    t.printed = formatted(row.text, copy);
    va_end(copy);
    if (row.recorded)
        t.recorded = formatted(row.recorded, args);
    return t;
}

static const std::string &recorded(const MessageRow &row, const Texts &t)
{
    return row.recorded ? t.recorded : t.printed;
}

void report_message(Msg m, unsigned line, unsigned col, ...)
{
    va_list args;
    va_start(args, col);
    std::string text = formatted(message_row(m).text, args);
    va_end(args);
    const Rule *rule = rule_of(m);
    switch (message_row(m).kind) {
    case FindingKind::error:
        emit_error(line, col, text.c_str(), rule);
        break;
    case FindingKind::warning:
        emit_warning(line, col, text.c_str(), rule);
        break;
    case FindingKind::nonstandard:
        emit_nonstandard(line, col, text.c_str(), rule);
        break;
    default:
        emit_nonportable(line, col, text.c_str(), rule);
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
    Texts t = texts_of(m, args);
    va_end(args);
    fputs(t.printed.c_str(), stderr);
    record_row_at(FindingKind::problem, rule_of(m), recorded(message_row(m), t), file, line,
                  nullptr);
}

void fatal_message(Msg m, unsigned line, ...)
{
    va_list args;
    va_start(args, line);
    Texts t = texts_of(m, args);
    va_end(args);
    fputs(t.printed.c_str(), stderr);
    record_row_at(FindingKind::fatal, rule_of(m), recorded(message_row(m), t), reading_file_name,
                  line, nullptr);
}

void report_line_message(Msg m, ...)
{
    va_list args;
    va_start(args, m);
    Texts t = texts_of(m, args);
    va_end(args);
    fputs(t.printed.c_str(), report_stream);
    record_row(FindingKind::report, rule_of(m), recorded(message_row(m), t));
}

void report_at_message(Msg m, const char *file, unsigned line, const char *module, ...)
{
    va_list args;
    va_start(args, module);
    Texts t = texts_of(m, args);
    va_end(args);
    fputs(t.printed.c_str(), report_stream);
    record_row_at(FindingKind::report, rule_of(m), recorded(message_row(m), t), file, line, module);
}

std::string message_text_of(Msg m, ...)
{
    va_list args;
    va_start(args, m);
    std::string text = formatted(message_row(m).text, args);
    va_end(args);
    return text;
}

void record_text(Msg m, const char *file, unsigned line, const std::string &text)
{
    record_row_at(message_row(m).kind, rule_of(m), text, file, line, nullptr);
}
