// Storage that two names share, and what a call does to it: two actual
// arguments that are one element by the same variable subscripts, or two
// scalars that an EQUIVALENCE of bare names puts at one place; an actual
// argument, or the variable of an active DO loop, in a common block whose
// storage the subprogram called (or one it calls) gives a value.
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/findings.h"
#include "base/messages.h"
#include "base/run.h"
#include "extra_checks/check_facts.h"
#include "extra_checks/extra_checks.h"
#include "lexer/token.h"
#include "symtab/symtab.h"

namespace {

// The scalars each EQUIVALENCE set of bare names joins, by slot: a name
// standing alone in a set is at the start of the storage the set shares.
std::unordered_map<int, int> parent;
// The names standing alone in the module's EQUIVALENCE sets, by place.
std::set<std::tuple<unsigned, unsigned, int>> bare_names;

int find_root(int slot)
{
    auto it = parent.find(slot);
    if (it == parent.end())
        return -1;
    while (it->second != slot) {
        slot = it->second;
        it = parent.find(slot);
    }
    return slot;
}

bool is_bare(const Token *t) { return bare_names.count({t->line, t->col, t->value.slot}) > 0; }

bool scalar_variable(int slot)
{
    const LocalSymbol *s = hash_table[slot].local;
    return s && storage_class(s->type) == class_variable && !s->array && !s->parameter;
}

}  // namespace

void on_equivalence_name(const Token *name)
{
    if (storage_check_on)
        bare_names.insert({name->line, name->col, name->value.slot});
}

void on_equivalence(const Token *first, const Token *other)
{
    if (!storage_check_on || !is_bare(first) || !is_bare(other))
        return;
    int a = first->value.slot, b = other->value.slot;
    // An array named alone starts there too, but only scalars are compared.
    if (a == b || !scalar_variable(a) || !scalar_variable(b))
        return;
    parent.emplace(a, a);
    parent.emplace(b, b);
    int ra = find_root(a), rb = find_root(b);
    if (ra != rb)
        parent[rb] = ra;
}

int equivalence_root(int slot) { return storage_check_on ? find_root(slot) : -1; }

void reset_storage_facts()
{
    parent.clear();
    bare_names.clear();
}

namespace {

// ---- Common storage that the modules reached from a call assign ----

const GlobalSymbol *host_of(const GlobalSymbol *g)
{
    return g->entry_point && g->assoc.host ? g->assoc.host : g;
}

std::map<std::pair<const GlobalSymbol *, const GlobalSymbol *>, const ModuleCommonFact *>
    declarations;
// The common variables each module passes to a dummy that the subprogram
// called modifies: given a value as surely as by an assignment.
std::map<std::pair<const GlobalSymbol *, const GlobalSymbol *>, std::vector<CommonItemFact>>
    passed_on;

// The modules a module calls, through any number of calls, nearest first,
// the module itself first; each with the one that called it first.
struct Reach {
    std::vector<const GlobalSymbol *> order;
    std::unordered_map<const GlobalSymbol *, const GlobalSymbol *> parent;
};
std::unordered_map<const GlobalSymbol *, Reach> reach_cache;

const Reach &reach_of(const GlobalSymbol *module)
{
    if (auto it = reach_cache.find(module); it != reach_cache.end())
        return it->second;
    Reach r;
    r.parent[module] = nullptr;
    std::deque<const GlobalSymbol *> queue{module};
    while (!queue.empty()) {
        const GlobalSymbol *m = queue.front();
        queue.pop_front();
        r.order.push_back(m);
        if (m->entry_point)
            continue;
        for (const CallLink *c = m->assoc.links; c; c = c->next) {
            const GlobalSymbol *h = host_of(c->callee);
            if (r.parent.emplace(h, m).second)
                queue.push_back(h);
        }
    }
    return reach_cache[module] = std::move(r);
}

struct Assignment {
    const ModuleCommonFact *declaration = nullptr;
    const CommonItemFact *item = nullptr;
    std::vector<const GlobalSymbol *> path;  // the calls from the subprogram on
};

// The first module reached from `module` (other than `caller`) that gives
// a value to storage of the block sharing a byte with [offset, offset+size).
Assignment assignment_of(const GlobalSymbol *module, const GlobalSymbol *caller,
                         const GlobalSymbol *block, int64_t offset, int64_t size)
{
    Assignment found;
    const Reach &r = reach_of(module);
    for (const GlobalSymbol *m : r.order) {
        if (m == caller)
            continue;
        auto it = declarations.find({m, block});
        if (it == declarations.end())
            continue;
        const CommonItemFact *hit = nullptr;
        for (const CommonItemFact &item : it->second->items)
            // Which element of an array is given a value is not known.
            if (item.assigned && !item.array &&
                ranges_overlap(item.offset, item.size, offset, size)) {
                hit = &item;
                break;
            }
        if (auto p = passed_on.find({m, block}); !hit && p != passed_on.end())
            for (const CommonItemFact &item : p->second)
                if (ranges_overlap(item.offset, item.size, offset, size)) {
                    hit = &item;
                    break;
                }
        if (!hit)
            continue;
        found.declaration = it->second;
        found.item = hit;
        for (const GlobalSymbol *p = m; p; p = r.parent.at(p))
            found.path.insert(found.path.begin(), p);
        return found;
    }
    return found;
}

void report_head(Msg row, const std::string &text, const CallFact &c)
{
    fprintf(report_stream, "\n%s", text.c_str());
    fprintf(report_stream, "\n\tinvoked in module %s line %u file %s", c.module->name, c.line,
            c.file);
    record_text(row, c.file, c.line, text, c.module->name);
    finding_place((std::string("invoked in module ") + c.module->name).c_str(), c.module->name,
                  c.file, c.line);
}

void report_definition(const ArgList *d)
{
    fprintf(report_stream, "\n\tdefined in module %s line %u file %s", d->module->name, d->line,
            d->file_name);
    finding_place((std::string("defined in module ") + d->module->name).c_str(), d->module->name,
                  d->file_name, d->line);
}

// Where the assignment is, when it is not in the subprogram called, and the
// calls that reach it.
void report_assignment(const Assignment &a, const ArgList *d)
{
    const ModuleCommonFact *l = a.declaration;
    if (l->module == d->module)
        return;
    std::string where = block_phrase(l->block) + " declared in module " + l->module->name;
    fprintf(report_stream, "\n\t%s line %u file %s", where.c_str(), l->line, l->file);
    if (a.path.size() > 2) {
        std::string path = "through calls ";
        for (size_t k = 0; k < a.path.size(); ++k)
            path += (k ? " -> " : "") + std::string(a.path[k]->name);
        fprintf(report_stream, "\n\t%s", path.c_str());
        where += ", " + path;
    }
    finding_place(where.c_str(), l->module->name, l->file, l->line);
}

// "both are modified", "argument 2 is modified".
std::string modified_phrase(bool first, bool second, int i, int j)
{
    if (first && second)
        return "both are modified";
    return "argument " + std::to_string((first ? i : j) + 1) + " is modified";
}

void check_pairs(const CallFact &c, const ArgList *d)
{
    int n = (int)c.actuals.size();
    for (int i = 0; i < n; ++i) {
        const ActualFact &a = c.actuals[(size_t)i];
        if (!a.variable || d->args[i].array)
            continue;
        for (int j = i + 1; j < n; ++j) {
            const ActualFact &b = c.actuals[(size_t)j];
            if (!b.variable || d->args[j].array)
                continue;
            bool same_subscripts = (!a.symbolic.empty() && a.symbolic == b.symbolic) ||
                                   (!a.written.empty() && a.written == b.written);
            bool element = a.slot == b.slot && a.element == EXTENT_UNKNOWN &&
                           b.element == EXTENT_UNKNOWN && same_subscripts &&
                           a.range == EXTENT_WHOLE && b.range == EXTENT_WHOLE;
            bool equivalenced = a.slot != b.slot && a.equivalence_root >= 0 &&
                                a.equivalence_root == b.equivalence_root;
            if (!element && !equivalenced)
                continue;
            bool mi = modifies_dummy(c.callee, i), mj = modifies_dummy(c.callee, j);
            if (!mi && !mj)
                continue;
            if (element)
                report_head(Msg::same_element_arguments,
                            message_text(Msg::same_element_arguments, c.callee->name, i + 1, j + 1,
                                         a.element_text.empty() ? a.name + "(" + a.written + ")"
                                                                : a.element_text,
                                         modified_phrase(mi, mj, i, j)),
                            c);
            else
                report_head(Msg::equivalenced_arguments,
                            message_text(Msg::equivalenced_arguments, c.callee->name, i + 1, j + 1,
                                         a.name, b.name, modified_phrase(mi, mj, i, j)),
                            c);
            report_definition(d);
        }
    }
}

void check_common_arguments(const CallFact &c, const ArgList *d)
{
    for (size_t i = 0; i < c.actuals.size(); ++i) {
        const ActualFact &a = c.actuals[i];
        if (!a.whole_scalar || !a.common || a.common_offset < 0 || a.common_size < 0)
            continue;
        // An array dummy: the subprogram may use part of it only, and which
        // part is not known here.
        if (d->args[i].array)
            continue;
        Assignment as = assignment_of(d->module, c.module, a.common, a.common_offset, a.common_size);
        if (!as.item)
            continue;
        report_head(Msg::common_argument_assigned,
                    message_text(Msg::common_argument_assigned,
                                c.callee->name, (int)i + 1, a.name.c_str(),
                                block_phrase(a.common).c_str(),
                                as.declaration->module == d->module ? "the subprogram"
                                                                     : "a subprogram it calls",
                                as.item->name.c_str()),
                    c);
        report_definition(d);
        report_assignment(as, d);
    }
}

void check_loops_in_common(const CallFact &c, const ArgList *d)
{
    for (const CallFact::LoopInCommon &l : c.loops_in_common) {
        Assignment as = assignment_of(d->module, c.module, l.block, l.offset, l.size);
        if (!as.item)
            continue;
        report_head(Msg::do_variable_in_common_modified,
                    message_text(Msg::do_variable_in_common_modified,
                                c.callee->name, l.name.c_str(), block_phrase(l.block).c_str(),
                                as.item->name.c_str()),
                    c);
        fprintf(report_stream, "\n\tDO loop in module %s line %u file %s", c.module->name,
                l.do_line, l.do_file);
        finding_place((std::string("DO loop in module ") + c.module->name).c_str(), c.module->name,
                      l.do_file, l.do_line);
        report_definition(d);
        report_assignment(as, d);
    }
}

}  // namespace

void check_storage()
{
    declarations.clear();
    passed_on.clear();
    reach_cache.clear();
    for (const ModuleCommonFact &f : run_commons)
        declarations.emplace(std::make_pair(f.module, f.block), &f);
    for (const CallFact &c : run_calls)
        for (size_t k = 0; k < c.actuals.size(); ++k) {
            const ActualFact &a = c.actuals[k];
            if (a.whole_scalar && a.common && a.common_offset >= 0 && a.common_size > 0 &&
                modifies_dummy(c.callee, (int)k))
                passed_on[{c.module, a.common}].push_back(
                    {a.name, a.slot, a.common_offset, a.common_size, true, false, true, false});
        }
    for (const CallFact &c : run_calls) {
        const ArgList *d = only_definition(c.callee);
        if (!d || !d->module)
            continue;
        if ((size_t)d->arg_count == c.actuals.size()) {
            check_pairs(c, d);
            check_common_arguments(c, d);
        }
        check_loops_in_common(c, d);
    }
}
