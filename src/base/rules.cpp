// The rules, as the catalogue (messages.def) lists them: one id per kind of
// message, with its severity, the option that controls it and a short
// description.  Each message names its rule in its row; a finding made
// without a row gets the generic rule of its kind.
#include <string>

#include "base/findings.h"
#include "base/messages.h"

namespace {

using S = Severity;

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

// Indexed by the numeric value of a FindingKind, so the names must stand in the order of its
// enumerators. A kind added to or moved in the enumeration needs the same change here, or messages
// get the wrong fallback or the index runs past the end. Each name must also be an id in the rules
// table, since rule_for looks it up there and returns what it finds.
const char *const generic_rule[] = {"error", "warning", "nonstandard-syntax", "nonportable",
                                    "report", "run-problem", "fatal"};

}  // namespace

const Rule *rule_named(RuleName name) { return &rules[(size_t)name]; }

// Looks an id up by exact, case-sensitive comparison, going through the table from the top.
// Returns nullptr for an unknown id, so a caller passing an id from outside must test the result.
// The pointer refers to a row of the static table: it stays valid while the program runs and must
// not be freed.
const Rule *find_rule(const std::string &id)
{
    // The loop variable has to be a reference, because its address is returned; with a copy the
    // pointer would dangle as soon as the function ended.
    for (const Rule &r : rules)
        if (id == r.id)
            return &r;
    return nullptr;
}

const Rule *generic_rule_of(FindingKind kind) { return find_rule(generic_rule[(int)kind]); }

// Gives access to the whole table in its written order, generic rules first. The entries point at
// the same rows that find_rule and rule_for return, so a rule can be recognised by comparing
// addresses.
const std::vector<const Rule *> &every_rule()
{
    // Built on the first call and kept for later ones. The language guarantees that a local static
    // is initialised once even if several threads arrive together, and the reference handed out
    // stays good because the vector is not changed afterwards.
    static std::vector<const Rule *> all = [] {
        std::vector<const Rule *> v;
        // Taken by reference so that the stored addresses are those of the table rows and not of a
        // loop variable that is gone after each turn.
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

// Returns a string literal in lower case, which the caller must not free or modify.
const char *severity_name(Severity s)
{
    switch (s) {
    case Severity::error:
        return "error";
    case Severity::warning:
        return "warning";
    // Covers note and any other value, so the function always returns a usable string. A severity
    // added later would also be shown as "note" until it gets its own case, and the default keeps
    // compilers from warning about the omission in the usual way.
    default:
        return "note";
    }
}
