// Argument aliasing: in one call, two actual arguments that are the same
// storage (the same variable, the same element by constant subscripts, or
// overlapping substrings by constant bounds) while the subprogram modifies
// one of the dummies they become; and an actual argument in a common block
// that the subprogram (or a subprogram it calls) also declares, while the
// subprogram modifies the dummy.  Reported at the call, with the callee's
// definition, in the layout of the other cross-module reports.
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/findings.h"
#include "base/messages.h"
#include "base/run.h"
#include "extra_checks/check_facts.h"
#include "symtab/symtab.h"

namespace {

// Whether two actual arguments of one call are, for certain, the same
// storage; anything not constant says no.
bool overlap(const ActualFact &a, const ActualFact &b)
{
    if (!a.variable || !b.variable || a.slot != b.slot)
        return false;
    if (a.element == EXTENT_UNKNOWN || b.element == EXTENT_UNKNOWN)
        return false;
    // A whole array and one of its elements start at different places
    // unless the element is the first: not known without the bounds.
    if (a.element != b.element)
        return false;
    if (a.element == EXTENT_CONSTANT && a.subscripts != b.subscripts)
        return false;
    if (a.range == EXTENT_WHOLE || b.range == EXTENT_WHOLE)
        return true;
    if (a.range == EXTENT_UNKNOWN || b.range == EXTENT_UNKNOWN)
        return false;
    return a.lower <= b.upper && b.lower <= a.upper;
}

// The common blocks each module declares, with the declaration.
std::unordered_map<const GlobalSymbol *,
                   std::vector<std::pair<const GlobalSymbol *, const ComList *>>>
    blocks_of;

void gather_blocks()
{
    blocks_of.clear();
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol *g = &global_symtab[i];
        if (storage_class(g->type) != class_common)
            continue;
        for (const ComList *l = g->info.comlist; l; l = l->next)
            if (l->module)
                blocks_of[l->module].push_back({g, l});
    }
}

const ComList *declaration_in(const GlobalSymbol *module, const GlobalSymbol *block)
{
    auto it = blocks_of.find(module);
    if (it == blocks_of.end())
        return nullptr;
    for (const auto &[b, l] : it->second)
        if (b == block)
            return l;
    return nullptr;
}

// The bytes a declaration of a block spans, -1 when not known.
int64_t extent_of(const ComList *l)
{
    int64_t extent = 0;
    for (int k = 0; k < l->var_count; ++k) {
        int64_t size = storage_size(l->vars[k].type, l->vars[k].dims);
        if (size < 0)
            return -1;
        extent += size;
    }
    return extent;
}

const GlobalSymbol *host_of(const GlobalSymbol *g)
{
    return g->entry_point && g->assoc.host ? g->assoc.host : g;
}

// The declaration of the block in the module or in a module it calls,
// through any number of calls (the nearest first), or nullptr; with the
// modules of the calls that reach it, from the module on.
struct Reached {
    const ComList *declaration = nullptr;
    std::vector<const GlobalSymbol *> path;
};
std::map<std::pair<const GlobalSymbol *, const GlobalSymbol *>, Reached> reach_cache;

const Reached &reached_declaration(const GlobalSymbol *module, const GlobalSymbol *block)
{
    auto key = std::make_pair(module, block);
    if (auto it = reach_cache.find(key); it != reach_cache.end())
        return it->second;
    Reached found;
    // Each module met, with the one that called it first.
    std::unordered_map<const GlobalSymbol *, const GlobalSymbol *> parent{{module, nullptr}};
    std::deque<const GlobalSymbol *> queue{module};
    while (!queue.empty()) {
        const GlobalSymbol *m = queue.front();
        queue.pop_front();
        if ((found.declaration = declaration_in(m, block))) {
            for (const GlobalSymbol *p = m; p; p = parent[p])
                found.path.insert(found.path.begin(), p);
            break;
        }
        if (m->entry_point)
            continue;
        for (const CallLink *c = m->assoc.links; c; c = c->next) {
            const GlobalSymbol *h = host_of(c->callee);
            if (parent.emplace(h, m).second)
                queue.push_back(h);
        }
    }
    return reach_cache[key] = std::move(found);
}

// "1", "1 and 2", "1, 2 and 3".
std::string position_list(const std::vector<int> &positions)
{
    std::string text;
    for (size_t k = 0; k < positions.size(); ++k) {
        if (k > 0)
            text += k + 1 == positions.size() ? " and " : ", ";
        text += std::to_string(positions[k] + 1);
    }
    return text;
}

// The message is in `text`, made from `row`; it stands at the call, with
// the definition as the related place.
void report_at_call(Msg row, const std::string &text, const CallFact &c, const ArgList *d)
{
    fprintf(report_stream, "\n%s", text.c_str());
    fprintf(report_stream, "\n\tinvoked in module %s line %u file %s", c.module->name, c.line,
            c.file);
    fprintf(report_stream, "\n\tdefined in module %s line %u file %s", d->module->name, d->line,
            d->file_name);
    record_text(row, c.file, c.line, text, c.module->name);
    finding_place((std::string("invoked in module ") + c.module->name).c_str(), c.module->name,
                  c.file, c.line);
    finding_place((std::string("defined in module ") + d->module->name).c_str(), d->module->name,
                  d->file_name, d->line);
}

}  // namespace

void check_aliasing()
{
    gather_blocks();
    reach_cache.clear();
    for (const CallFact &c : run_calls) {
        const ArgList *d = only_definition(c.callee);
        if (!d || !d->module || (size_t)d->arg_count != c.actuals.size())
            continue;
        int n = (int)c.actuals.size();
        // The arguments that overlap the first of them not yet grouped.
        std::vector<bool> grouped((size_t)n, false);
        for (int i = 0; i < n; ++i) {
            if (grouped[(size_t)i])
                continue;
            std::vector<int> group{i};
            if (d->args[i].array)
                continue;
            for (int j = i + 1; j < n; ++j)
                if (!grouped[(size_t)j] && !d->args[j].array &&
                    overlap(c.actuals[(size_t)i], c.actuals[(size_t)j]))
                    group.push_back(j);
            if (group.size() < 2)
                continue;
            std::vector<int> changed;
            for (int k : group) {
                grouped[(size_t)k] = true;
                if (modifies_dummy(c.callee, k))
                    changed.push_back(k);
            }
            if (changed.empty())
                continue;
            report_at_call(Msg::arguments_overlap,
                message_text(Msg::arguments_overlap,
                    c.callee->name, position_list(group).c_str(),
                    c.actuals[(size_t)i].name.c_str(),
                    changed.size() == group.size()
                        ? (group.size() == 2 ? "both" : "all")
                        : (changed.size() == 1 ? "argument" : "arguments"),
                    changed.size() == group.size()
                        ? "are"
                        : (position_list(changed) + (changed.size() == 1 ? " is" : " are")).c_str()),
                c, d);
        }
        for (int i = 0; i < n; ++i) {
            const ActualFact &a = c.actuals[(size_t)i];
            if (!a.variable || !a.common || d->args[i].array || !modifies_dummy(c.callee, i))
                continue;
            const Reached &reached = reached_declaration(d->module, a.common);
            const ComList *l = reached.declaration;
            // The other declaration may be shorter: only storage it spans
            // is shared, so the whole variable must lie within it.
            if (!l || a.common_offset < 0 || a.common_size < 0)
                continue;
            if (int64_t extent = extent_of(l); extent < 0 || a.common_offset + a.common_size > extent)
                continue;
            report_at_call(Msg::common_argument_modified,
                           message_text(Msg::common_argument_modified,
                                   c.callee->name, i + 1, a.name.c_str(),
                                   block_phrase(a.common).c_str(),
                                   l->module == d->module ? "the subprogram"
                                                          : "a subprogram it calls"),
                           c, d);
            if (l->module != d->module) {
                std::string where = block_phrase(a.common) + " declared in module " + l->module->name;
                fprintf(report_stream, "\n\t%s line %u file %s", where.c_str(), l->line,
                        l->file_name);
                // Through more than one call: the calls that reach it.
                if (reached.path.size() > 2) {
                    std::string path = "through calls ";
                    for (size_t k = 0; k < reached.path.size(); ++k)
                        path += (k ? " -> " : "") + std::string(reached.path[k]->name);
                    fprintf(report_stream, "\n\t%s", path.c_str());
                    where += ", " + path;
                }
                finding_place(where.c_str(), l->module->name, l->file_name, l->line);
            }
        }
    }
}
