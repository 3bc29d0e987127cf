// The rules: one id per kind of message, with its severity, the option that
// controls it and a short description; and the fixed texts of the messages
// that pick each rule.  A message no row names gets the generic rule of its
// kind (error, warning, nonstandard-syntax, nonportable, report,
// run-problem, fatal) until a row is added here and in docs/rules.md.
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>

#include "base/findings.h"
#include "base/messages.h"

namespace {

using S = Severity;
using K = FindingKind;

// The ids of the rules: their names with '-' for '_', made when the
// program is compiled (the table outlives every exit hook).
struct RuleId {
    char text[48];
};

constexpr RuleId dashed(const char *name)
{
    RuleId id{};
    size_t i = 0;
    for (; name[i] && i + 1 < sizeof id.text; ++i)
        id.text[i] = name[i] == '_' ? '-' : name[i];
    if (name[i])
        throw "a rule name longer than its id can be";
    return id;
}

constexpr RuleId rule_ids[] = {
#define RULE(name, severity, option, description) dashed(#name),
#define MSG(name, kind, rule, text)
#define MSG_AS(name, kind, rule, printed, recorded)
#include "base/messages.def"
#undef RULE
#undef MSG
#undef MSG_AS
};

constexpr Rule rules[] = {
#define RULE(name, severity, option, description) \
    {rule_ids[(size_t)RuleName::name].text, S::severity, option, description},
#define MSG(name, kind, rule, text)
#define MSG_AS(name, kind, rule, printed, recorded)
#include "base/messages.def"
#undef RULE
#undef MSG
#undef MSG_AS
};

struct Pattern {
    K kind;
    const char *text;  // ' ' matches blanks, %s any text, %d digits; a prefix
    const char *rule;
};

// The first row whose kind and text match names the rule.
const Pattern patterns[] = {



    {K::report, "Variables declared but never referenced in module ", "unused-variable"},
    {K::report, "Variables set but never used in module ", "set-but-unused"},
    {K::report, "Variables used before set in module ", "used-before-set"},
    {K::report, "Variables may be used before set in module ", "may-be-used-before-set"},
    {K::report, "Identifiers of undeclared type in module ", "undeclared-type"},
    {K::report, "Names longer than 6 chars in module ", "long-name"},
    {K::report, "Names containing nonstandard characters in module ", "nonstandard-name"},
    {K::report, "Identifiers which are not unique in first six chars in module ", "sixchar-clash"},

};

const char *const generic_rule[] = {"error", "warning", "nonstandard-syntax", "nonportable",
                                    "report", "run-problem", "fatal"};

// True when the pattern matches a prefix of the text.
bool matches(const char *p, const char *t)
{
    for (;;) {
        if (*p == '\0')
            return true;
        if (p[0] == '%' && p[1] == 's') {
            if (*t == '\0')
                return false;
            for (const char *u = t + 1, *end = t + strlen(t); u <= end; ++u)
                if (matches(p + 2, u))
                    return true;
            return false;
        }
        if (p[0] == '%' && p[1] == 'd') {
            if (!isdigit((unsigned char)*t))
                return false;
            while (isdigit((unsigned char)*t))
                ++t;
            p += 2;
            continue;
        }
        if (*p == ' ') {
            if (*t != ' ')
                return false;
            while (*t == ' ')
                ++t;
            while (*p == ' ')
                ++p;
            continue;
        }
        if (*p != *t)
            return false;
        ++p, ++t;
    }
}

}  // namespace

const Rule *rule_named(RuleName name) { return &rules[(size_t)name]; }

const Rule *find_rule(const std::string &id)
{
    for (const Rule &r : rules)
        if (id == r.id)
            return &r;
    return nullptr;
}

static const Rule *match_rule(FindingKind kind, const std::string &message)
{
    for (const Pattern &p : patterns)
        if (p.kind == kind && matches(p.text, message.c_str()))
            if (const Rule *r = find_rule(p.rule))
                return r;
    return find_rule(generic_rule[(int)kind]);
}

const Rule *rule_for(FindingKind kind, const std::string &message)
{
    // A large program repeats its messages word for word (the same
    // mismatch at every call), and each is matched against the table once.
    static std::unordered_map<std::string, const Rule *> known[(int)FindingKind::fatal + 1];
    std::unordered_map<std::string, const Rule *> &cache = known[(int)kind];
    auto it = cache.find(message);
    if (it != cache.end())
        return it->second;
    const Rule *r = match_rule(kind, message);
    cache.emplace(message, r);
    return r;
}

const std::vector<const Rule *> &every_rule()
{
    static std::vector<const Rule *> all = [] {
        std::vector<const Rule *> v;
        for (const Rule &r : rules)
            v.push_back(&r);
        return v;
    }();
    return all;
}

void print_rule_table(FILE *stream)
{
    // Fixed columns, so that scripts may cut them; a longer id or switch
    // still stands whole, with one blank after it.
    fprintf(stream, "%-30s %-8s %-24s %s\n", "RULE", "SEVERITY", "SWITCH", "DESCRIPTION");
    for (const Rule *r : every_rule())
        fprintf(stream, "%-30s %-8s %-24s %s\n", r->id, severity_name(r->severity),
                *r->option ? r->option : "-", r->description);
}

const char *severity_name(Severity s)
{
    switch (s) {
    case Severity::error:
        return "error";
    case Severity::warning:
        return "warning";
    default:
        return "note";
    }
}
