// The catalogue of messages: every message a run prints and records as a
// finding is one row of messages.def, with its printer (the kind of
// finding), its rule and its text as printed (a printf format).  A call
// site names the row and gives the values of its conversions; the call is
// checked against the row when it is compiled: the printer must be one
// that prints the row's kind, and the arguments must fit the conversions
// one for one (a string for %s, an integer of the right width for %d, %u,
// %c, %x and for a '*' width or precision).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "base/findings.h"

// The rules, by name; the id a finding shows is the name with '-' for '_'.
enum class RuleName : uint16_t {
#define RULE(name, severity, option, description) name,
#define MSG(name, kind, rule, text)
#define MSG_AS(name, kind, rule, printed, recorded)
#include "base/messages.def"
#undef RULE
#undef MSG
#undef MSG_AS
};

enum class Msg : unsigned {
#define RULE(name, severity, option, description)
#define MSG(name, kind, rule, text) name,
#define MSG_AS(name, kind, rule, printed, recorded) name,
#include "base/messages.def"
#undef RULE
#undef MSG
#undef MSG_AS
};

struct MessageRow {
    const char *name;
    FindingKind kind;
    RuleName rule;
    const char *text;      // as printed
    const char *recorded;  // as the finding holds it, when it is other words; else null
};

inline constexpr MessageRow message_rows[] = {
#define RULE(name, severity, option, description)
#define MSG(name, kind, rule, text) {#name, FindingKind::kind, RuleName::rule, text, nullptr},
#define MSG_AS(name, kind, rule, printed, recorded) \
    {#name, FindingKind::kind, RuleName::rule, printed, recorded},
#include "base/messages.def"
#undef RULE
#undef MSG
#undef MSG_AS
};
inline constexpr size_t message_count = sizeof message_rows / sizeof message_rows[0];

constexpr const MessageRow &message_row(Msg m) { return message_rows[(size_t)m]; }
// The rule of a row's findings; a rule by its name (rules.cpp).
const Rule *rule_of(Msg m);
const Rule *rule_named(RuleName name);

// ---- Checking a call against its row ----

namespace message_format {

// What a value passed for a conversion is.
enum class Arg : uint8_t { other, integer, long_integer, string };

template <class T>
consteval Arg arg_of()
{
    using U = std::decay_t<std::remove_cvref_t<T>>;
    if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, const char *> ||
                  std::is_same_v<U, char *>)
        return Arg::string;
    else if constexpr (std::is_integral_v<U> && sizeof(U) <= sizeof(int))
        return Arg::integer;  // promoted to int
    else if constexpr (std::is_integral_v<U> && sizeof(U) == sizeof(long))
        return Arg::long_integer;
    else
        return Arg::other;
}

// True when the printf format takes exactly the values `args` (n of them)
// in their order.
consteval bool fits(const char *f, const Arg *args, size_t n)
{
    size_t used = 0;
    auto take = [&](Arg a) {
        if (used == n || args[used] != a)
            return false;
        ++used;
        return true;
    };
    for (; *f; ++f) {
        if (*f != '%')
            continue;
        ++f;
        if (*f == '%')
            continue;
        while (*f == '-' || *f == '+' || *f == ' ' || *f == '#' || *f == '0')
            ++f;
        if (*f == '*') {
            if (!take(Arg::integer))
                return false;
            ++f;
        }
        while (*f >= '0' && *f <= '9')
            ++f;
        if (*f == '.') {
            ++f;
            if (*f == '*') {
                if (!take(Arg::integer))
                    return false;
                ++f;
            }
            while (*f >= '0' && *f <= '9')
                ++f;
        }
        bool wide = false;
        if (*f == 'l' || *f == 'z') {
            wide = true;
            ++f;
            if (f[-1] == 'l' && *f == 'l')  // long long: as wide as long here
                ++f;
        }
        switch (*f) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'c':
            if (*f == 'c' && wide)
                return false;
            if (!take(wide ? Arg::long_integer : Arg::integer))
                return false;
            break;
        case 's':
            if (wide || !take(Arg::string))
                return false;
            break;
        default:
            return false;
        }
    }
    return used == n;
}

// Which printer a call goes through; each prints some kinds of row.
enum class Use : uint8_t { source, report, problem, fatal, text };

consteval bool prints(Use u, FindingKind k)
{
    switch (u) {
    case Use::source:
        return k == FindingKind::error || k == FindingKind::warning ||
               k == FindingKind::nonstandard || k == FindingKind::nonportable;
    case Use::report:
        return k == FindingKind::report;
    case Use::problem:
        return k == FindingKind::problem;
    case Use::fatal:
        return k == FindingKind::fatal;
    default:
        return true;
    }
}

// A row named for a printer with values of types A...; made only where
// the row fits them (a call that does not fit is not a constant
// expression, and so does not compile).
template <Use U, class... A>
struct Checked {
    Msg id;
    consteval Checked(Msg m) : id(m)
    {
        const MessageRow &r = message_row(m);
        constexpr Arg args[] = {arg_of<A>()..., Arg::other};
        if (!prints(U, r.kind))
            throw "this printer does not print the row's kind of message";
        if (!fits(r.text, args, sizeof...(A)) || (r.recorded && !fits(r.recorded, args, sizeof...(A))))
            throw "the values do not fit the conversions of the row's text";
    }
};

inline const char *pass(const std::string &s) { return s.c_str(); }
inline const char *pass(const char *s) { return s; }
template <class T>
    requires std::is_integral_v<T>
T pass(T v)
{
    return v;
}

}  // namespace message_format

template <message_format::Use U, class... A>
using MessageFor = message_format::Checked<U, std::type_identity_t<A>...>;

// A fatal row without values, as the tables that can run out keep theirs.
using FatalMessage = MessageFor<message_format::Use::fatal>;

// ---- The printers (messages.cpp) ----

// A message about the source at line and column of the current file (col
// as diag.h takes it: 999 whole statement, 0 statement end): printed under
// its source line with the head of its kind, counted, and recorded.
void report_message(Msg m, unsigned line, unsigned col, ...);
template <class... A>
void report(MessageFor<message_format::Use::source, A...> m, unsigned line, unsigned col,
            const A &...args)
{
    report_message(m.id, line, col, message_format::pass(args)...);
}

// A message about a line read earlier (diag.h: emit_earlier_*), with its
// text made before by message_text.
void report_earlier(Msg m, unsigned line, unsigned col, const char *file, const std::string &text);

// A file or option problem: the text printed to stderr as it stands, the
// finding located at file (may be null) and line.
void problem_message(Msg m, const char *file, unsigned line, ...);
template <class... A>
void problem(MessageFor<message_format::Use::problem, A...> m, const char *file, unsigned line,
             const A &...args)
{
    problem_message(m.id, file, line, message_format::pass(args)...);
}

// A condition that ends the run: printed to stderr, recorded at the line of
// the file being read.  The caller ends the run.
void fatal_message(Msg m, unsigned line, ...);
template <class... A>
void fatal(MessageFor<message_format::Use::fatal, A...> m, unsigned line, const A &...args)
{
    fatal_message(m.id, line, message_format::pass(args)...);
}

// A report message: printed to the report stream as it stands and recorded
// without a place (finding_place adds them) or, by report_at, at a place.
void report_line_message(Msg m, ...);
template <class... A>
void report_line(MessageFor<message_format::Use::report, A...> m, const A &...args)
{
    report_line_message(m.id, message_format::pass(args)...);
}
void report_at_message(Msg m, const char *file, unsigned line, const char *module, ...);
// More words of the report message printed last: printed, and added to its
// finding as they stand.
void report_more_message(Msg m, ...);
template <class... A>
void report_more(MessageFor<message_format::Use::report, A...> m, const A &...args)
{
    report_more_message(m.id, message_format::pass(args)...);
}
template <class... A>
void report_at(MessageFor<message_format::Use::report, A...> m, const char *file, unsigned line,
               const char *module, const A &...args)
{
    report_at_message(m.id, file, line, module, message_format::pass(args)...);
}

// A row's text with its values, for a caller that prints or keeps it in a
// layout of its own; record_text records it (or words made from it) as the
// row's finding.
std::string message_text_of(Msg m, ...);
template <class... A>
std::string message_text(MessageFor<message_format::Use::text, A...> m, const A &...args)
{
    return message_text_of(m.id, message_format::pass(args)...);
}
void record_text(Msg m, const char *file, unsigned line, const std::string &text,
                 const char *module = nullptr);
// The same without a place of its own (finding_place adds the places).
void record_text_unplaced(Msg m, const std::string &text);
