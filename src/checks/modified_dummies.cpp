// Which dummy arguments a subprogram modifies: those its body gives a value
// (the `assigned` flag its definition list carries), and those it passes on
// to a subprogram that modifies the dummy they become, through any number
// of calls.  Known only for a subprogram with exactly one definition; a
// subprogram read from a project file contributes its own flags but not
// what it passes on.
#include <unordered_map>
#include <vector>

#include "checks/check_facts.h"
#include "symtab/symtab.h"

namespace {
std::unordered_map<const GlobalSymbol *, std::vector<bool>> modified;
}

const ArgList *only_definition(const GlobalSymbol *g)
{
    if (!g || storage_class(g->type) != class_subprog)
        return nullptr;
    const ArgList *found = nullptr;
    for (const ArgList *l = g->info.arglist; l; l = l->next)
        if (l->definition) {
            if (found)
                return nullptr;
            found = l;
        }
    return found;
}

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
    // A dummy passed on to a modified dummy is modified; repeat until no
    // new one is found (each round marks at least one more).
    for (bool changed = true; changed;) {
        changed = false;
        for (const CallFact &c : run_calls) {
            auto callee = modified.find(c.callee);
            if (callee == modified.end() || callee->second.size() != c.actuals.size())
                continue;
            for (size_t k = 0; k < c.actuals.size(); ++k) {
                if (!callee->second[k])
                    continue;
                for (const auto &[g, position] : c.actuals[k].dummy_of) {
                    auto caller = modified.find(g);
                    if (caller == modified.end() || (size_t)position >= caller->second.size() ||
                        caller->second[(size_t)position])
                        continue;
                    caller->second[(size_t)position] = true;
                    changed = true;
                }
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
