// Which dummy arguments a subprogram modifies: those its body gives a value
// (the `assigned` flag its definition list carries), and those it passes on
// to a subprogram that modifies the dummy they become, through any number
// of calls.  Known only for a subprogram with exactly one definition; a
// subprogram read from a project file contributes its own flags but not
// what it passes on.
#include <unordered_map>
#include <vector>

#include "extra_checks/check_facts.h"
#include "symtab/symtab.h"

namespace {
// A subprogram invoked everywhere (an error handler) carries one list per
// invocation: the answer is kept, since the checks ask it for every call.
std::unordered_map<const GlobalSymbol *, const ArgList *> definitions;
std::unordered_map<const GlobalSymbol *, std::vector<bool>> modified;
}

const ArgList *only_definition(const GlobalSymbol *g)
{
    if (!g || storage_class(g->type) != class_subprog)
        return nullptr;
    if (auto it = definitions.find(g); it != definitions.end())
        return it->second;
    const ArgList *found = nullptr;
    for (const ArgList *l = g->info.arglist; l; l = l->next)
        if (l->definition) {
            if (found) {
                found = nullptr;
                break;
            }
            found = l;
        }
    return definitions[g] = found;
}

void forget_definitions() { definitions.clear(); }

void compute_modified_dummies()
{
    modified.clear();
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol *g = &global_symtab[i];
        if (const ArgList *d = only_definition(g)) {
            std::vector<bool> &m = modified[g];
            m.resize((size_t)d->arg_count);
            for (int k = 0; k < d->arg_count; ++k)
                m[(size_t)k] = d->args[k].assigned;
        }
    }
    // A dummy passed on to a modified dummy is modified.  Each call says
    // which caller dummies hang on which callee dummy; a dummy found
    // modified marks those that hang on it, once, so the work is linear in
    // the calls however deep the chains of calls that pass it on.
    using Dummy = std::pair<const GlobalSymbol *, int>;
    struct DummyHash {
        size_t operator()(const Dummy &d) const
        {
            return std::hash<const void *>()(d.first) ^ ((size_t)d.second * 0x9e3779b97f4a7c15u);
        }
    };
    std::unordered_map<Dummy, std::vector<Dummy>, DummyHash> passed_to;
    for (const CallFact &c : run_calls) {
        auto callee = modified.find(c.callee);
        if (callee == modified.end() || callee->second.size() != c.actuals.size())
            continue;
        for (size_t k = 0; k < c.actuals.size(); ++k)
            for (const auto &[g, position] : c.actuals[k].dummy_of) {
                auto caller = modified.find(g);
                if (caller != modified.end() && (size_t)position < caller->second.size())
                    passed_to[{c.callee, (int)k}].push_back({g, position});
            }
    }
    std::vector<Dummy> work;
    for (const auto &[g, m] : modified)
        for (size_t k = 0; k < m.size(); ++k)
            if (m[k])
                work.push_back({g, (int)k});
    while (!work.empty()) {
        Dummy d = work.back();
        work.pop_back();
        auto it = passed_to.find(d);
        if (it == passed_to.end())
            continue;
        for (const Dummy &up : it->second) {
            std::vector<bool> &m = modified[up.first];
            if (!m[(size_t)up.second]) {
                m[(size_t)up.second] = true;
                work.push_back(up);
            }
        }
    }
}

bool modifies_dummy(const GlobalSymbol *g, int position)
{
    auto it = modified.find(g);
    return it != modified.end() && position >= 0 && (size_t)position < it->second.size() &&
           it->second[(size_t)position];
}
