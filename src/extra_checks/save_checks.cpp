// Values a subprogram expects to keep from one call to the next, which
// only SAVE keeps: a local variable used before the call sets it (and set
// later in the call), a local initialised by DATA and then redefined, and
// a named common block that no main program declares and no SAVE names.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/findings.h"
#include "base/messages.h"
#include "base/run.h"
#include "extra_checks/check_facts.h"
#include "extra_checks/extra_checks.h"
#include "lexer/token.h"
#include "parser/parser.h"
#include "symtab/symtab.h"
#include "typing/typing.h"

namespace {

bool save_all;
std::unordered_set<int> saved_names;   // slots
std::unordered_set<int> saved_blocks;  // slots of the block names

struct Place {
    unsigned line, col;
    const char *file;
    int statement;
    bool in_loop;
};
// Where each local first became used before set (the latest time, when
// the flag was cleared and set again).
std::unordered_map<const LocalSymbol *, Place> first_uses;
// Slots that DATA initialises, and where each is first redefined.
std::unordered_set<int> data_slots;
std::unordered_map<int, Place> redefinitions;
std::vector<bool> executable;  // by statement number

bool in_do_loop()
{
    for (const ActiveLoop &l : active_blocks())
        if (!l.if_block)
            return true;
    return false;
}

Place here(const Token *t)
{
    return {t->line, t->col, fact_file(), statement_number, in_do_loop()};
}

// A local variable of the subprogram whose value SAVE would keep.
bool plain_local(const LocalSymbol *e)
{
    return storage_class(e->type) == class_variable && !e->parameter && !e->dummy_arg &&
           !e->entry_point && !e->in_common && !e->external && !e->intrinsic;
}

bool saved(int slot) { return save_all || saved_names.count(slot) > 0; }

}  // namespace

void on_save(const Token *name)
{
    if (!save_check_on)
        return;
    if (name)
        saved_names.insert(name->value.slot);
    else
        save_all = true;
}

void on_save_block(const Token *block)
{
    if (save_check_on)
        saved_blocks.insert(block->value.slot);
}

bool common_saved(int block_slot) { return save_all || saved_blocks.count(block_slot) > 0; }

void on_data_item(const Token *value)
{
    if (save_check_on && (value->subclass & name_value))
        data_slots.insert(value->value.slot);
}

void note_used_before_set(const LocalSymbol *entry, const Token *value)
{
    first_uses[entry] = here(value);
}

// A variable given a value in an executable statement.
void note_save_variable_set(const Token *value)
{
    if (!save_check_on || !(value->subclass & name_value))
        return;
    int slot = value->value.slot;
    if (data_slots.count(slot) && !redefinitions.count(slot))
        redefinitions.emplace(slot, here(value));
}

// A name passed as an argument is no use of its value: the subprogram may
// be the one that sets it.
void note_save_arguments(const Token *args)
{
    if (!save_check_on || !args)
        return;
    for (const Token *a = args->next; a; a = a->next) {
        if (!(a->subclass & name_value))
            continue;
        const LocalSymbol *e = hash_table[a->value.slot].local;
        auto it = e ? first_uses.find(e) : first_uses.end();
        if (it != first_uses.end() && it->second.line == a->line && it->second.col == a->col)
            first_uses.erase(it);
    }
}

void save_statement_end()
{
    if (executable.size() <= (size_t)statement_number)
        executable.resize((size_t)statement_number + 1);
    executable[(size_t)statement_number] = stmt_is_executable;
}

void save_module_end()
{
    // The main program runs once; a BLOCK DATA unit never runs.
    if (!save_check_on || module_syntax_error || module_parse_abandoned ||
        module_kind != type_subr)
        return;
    // A branch back may reach the use after the statement that sets it.
    bool back = module_branches_back();
    for (const auto &[e, at] : first_uses) {
        if (back || at.in_loop || !e->used_before_set || !e->assigned || e->array ||
            !plain_local(e))
            continue;
        int slot = slot_search(e->name);
        if (saved(slot) || data_slots.count(slot) || (size_t)at.statement >= executable.size() ||
            !executable[(size_t)at.statement])
            continue;
        add_module_end_message(at.line, at.col, at.file, at.statement, Msg::save_missing,
                               message_text(Msg::save_missing, e->name));
    }
    for (const auto &[slot, at] : redefinitions) {
        const LocalSymbol *e = hash_table[slot].local;
        // An array is often given some elements anew in every call, before
        // they are used: which elements keep their DATA values is not known.
        if (!e || !plain_local(e) || e->array || saved(slot))
            continue;
        add_module_end_message(at.line, at.col, at.file, at.statement, Msg::save_data_redefined,
                               message_text(Msg::save_data_redefined, e->name));
    }
}

void reset_save_facts()
{
    save_all = false;
    saved_names.clear();
    saved_blocks.clear();
    first_uses.clear();
    data_slots.clear();
    redefinitions.clear();
    executable.clear();
}

// ---- Named common blocks that no main program holds ----

namespace {

const GlobalSymbol *host_of(const GlobalSymbol *g)
{
    return g->entry_point && g->assoc.host ? g->assoc.host : g;
}

// Which of the modules that declare a named common block each module
// reaches through calls (itself included): one bit for each such module,
// computed once over the components of the call graph.
struct Reachability {
    std::unordered_map<const GlobalSymbol *, int> node;    // every module
    std::unordered_map<const GlobalSymbol *, int> holder;  // its bit
    size_t words = 0;
    std::vector<std::vector<uint64_t>> reach;  // by component
    std::vector<int> component;                // by node
    bool known = false;

    bool reaches(const GlobalSymbol *from, const GlobalSymbol *to) const
    {
        auto n = node.find(from);
        auto h = holder.find(to);
        if (n == node.end() || h == holder.end())
            return false;
        const std::vector<uint64_t> &r = reach[(size_t)component[(size_t)n->second]];
        return (r[(size_t)h->second / 64] >> (h->second % 64)) & 1;
    }
};
Reachability reachability;

void compute_reachability()
{
    Reachability &r = reachability;
    r = Reachability();
    std::vector<const GlobalSymbol *> modules;
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol *g = &global_symtab[i];
        if (storage_class(g->type) == class_subprog && !g->entry_point) {
            r.node[g] = (int)modules.size();
            modules.push_back(g);
        }
    }
    for (const ModuleCommonFact &f : run_commons)
        if (r.node.count(f.module) && !r.holder.count(f.module))
            r.holder.emplace(f.module, (int)r.holder.size());
    r.words = (r.holder.size() + 63) / 64;
    // The bits of every component must fit in a bounded space.
    if (r.words * modules.size() > (size_t(1) << 22))
        return;
    std::vector<std::vector<int>> edges(modules.size());
    for (size_t v = 0; v < modules.size(); ++v)
        for (const CallLink *c = modules[v]->assoc.links; c; c = c->next)
            if (auto it = r.node.find(host_of(c->callee)); it != r.node.end())
                edges[v].push_back(it->second);
    // Tarjan's components without recursion; a component is complete only
    // after every component it reaches, so its bits can be joined then.
    size_t n = modules.size();
    std::vector<int> index(n, -1), low(n, 0), stack;
    std::vector<bool> on_stack(n, false);
    r.component.assign(n, -1);
    int counter = 0;
    struct Frame {
        int v;
        size_t next;
    };
    for (size_t root = 0; root < n; ++root) {
        if (index[root] >= 0)
            continue;
        std::vector<Frame> frames{{(int)root, 0}};
        index[root] = low[root] = counter++;
        stack.push_back((int)root);
        on_stack[root] = true;
        while (!frames.empty()) {
            Frame &f = frames.back();
            size_t v = (size_t)f.v;
            if (f.next < edges[v].size()) {
                size_t w = (size_t)edges[v][f.next++];
                if (index[w] < 0) {
                    index[w] = low[w] = counter++;
                    stack.push_back((int)w);
                    on_stack[w] = true;
                    frames.push_back({(int)w, 0});
                } else if (on_stack[w]) {
                    low[v] = std::min(low[v], index[w]);
                }
                continue;
            }
            if (low[v] == index[v]) {
                int c = (int)r.reach.size();
                std::vector<uint64_t> bits(r.words, 0);
                std::vector<int> members;
                for (;;) {
                    int w = stack.back();
                    stack.pop_back();
                    on_stack[(size_t)w] = false;
                    r.component[(size_t)w] = c;
                    members.push_back(w);
                    if (w == (int)v)
                        break;
                }
                for (int w : members) {
                    if (auto h = r.holder.find(modules[(size_t)w]); h != r.holder.end())
                        bits[(size_t)h->second / 64] |= uint64_t(1) << (h->second % 64);
                    for (int x : edges[(size_t)w]) {
                        int d = r.component[(size_t)x];
                        if (d >= 0 && d != c)
                            for (size_t k = 0; k < r.words; ++k)
                                bits[k] |= r.reach[(size_t)d][k];
                    }
                }
                r.reach.push_back(std::move(bits));
            }
            frames.pop_back();
            if (!frames.empty())
                low[(size_t)frames.back().v] = std::min(low[(size_t)frames.back().v], low[v]);
        }
    }
    r.known = true;
}

// The setter or the user among them: one calls the other.
bool kept_by_caller(const std::vector<const ModuleCommonFact *> &facts, const GlobalSymbol *a,
                    const GlobalSymbol *b)
{
    for (const ModuleCommonFact *f : facts)
        if (reachability.reaches(f->module, a) && reachability.reaches(f->module, b))
            return true;
    return false;
}

}  // namespace

void check_saved_commons()
{
    bool main_known = false;
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol &g = global_symtab[i];
        if (storage_class(g.type) == class_subprog && data_type(g.type) == type_prog)
            main_known = true;
    }
    // Without the main program, or with a module not understood, which
    // blocks the program keeps is not known.
    if (!main_known || run_syntax_error)
        return;
    // In a program too large for the bits, which module keeps a block
    // while which runs is not known.
    compute_reachability();
    if (!reachability.known)
        return;
    auto by_block = complete_commons_by_block();
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol *block = &global_symtab[i];
        if (storage_class(block->type) != class_common || std::string(block->name) == "%BLANK")
            continue;
        auto found = by_block.find(block);
        if (found == by_block.end())
            continue;
        const std::vector<const ModuleCommonFact *> &facts = found->second;
        bool kept = false;
        const ModuleCommonFact *setter = nullptr, *user = nullptr;
        for (const ModuleCommonFact *f : facts)
            if (f->saved || data_type(f->module->type) == type_prog)
                kept = true;
        if (kept)
            continue;
        std::vector<ByteRanges> set(facts.size()), used(facts.size());
        for (size_t k = 0; k < facts.size(); ++k) {
            if (data_type(facts[k]->module->type) != type_data)
                set[k] = byte_ranges(*facts[k], [](const CommonItemFact &c) { return c.assigned; });
            used[k] = byte_ranges(*facts[k], [](const CommonItemFact &c) { return c.used; });
        }
        // Values expected to persist: set in one subprogram and used in
        // another, with no module that declares the block calling both
        // (which would keep the values while it runs), neither calling
        // the other.  A block in very many modules is left after a
        // bounded search.
        long budget = 20000;
        for (size_t f = 0; f < facts.size() && !setter && budget > 0; ++f) {
            if (set[f].empty())
                continue;
            for (size_t g = 0; g < facts.size() && budget > 0; ++g) {
                if (f == g || used[g].empty())
                    continue;
                --budget;
                if (ranges_meet(set[f], used[g]) &&
                    !kept_by_caller(facts, facts[f]->module, facts[g]->module)) {
                    setter = facts[f];
                    user = facts[g];
                    break;
                }
            }
        }
        if (!setter)
            continue;
        std::string text = message_text(Msg::common_not_saved, block->name);
        fprintf(report_stream, "\n%s", text.c_str());
        fprintf(report_stream, "\n\tset in module %s line %u file %s", setter->module->name,
                setter->line, setter->file);
        fprintf(report_stream, "\n\tused in module %s line %u file %s", user->module->name,
                user->line, user->file);
        record_text(Msg::common_not_saved, setter->file, setter->line, text, setter->module->name);
        finding_place((std::string("set in module ") + setter->module->name).c_str(),
                      setter->module->name, setter->file, setter->line);
        finding_place((std::string("used in module ") + user->module->name).c_str(),
                      user->module->name, user->file, user->line);
    }
}
