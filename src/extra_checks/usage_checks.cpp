// What the whole program does with its common storage and its BLOCK DATA
// units: a common variable used somewhere and set nowhere (DATA in a BLOCK
// DATA unit sets it), and a BLOCK DATA unit that no EXTERNAL statement
// names, which a linker taking it from a library may leave out.  Both need
// every module of the program: they say nothing in a run without a main
// program, with a module not understood, or that calls a subprogram it
// does not define.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/findings.h"
#include "base/messages.h"
#include "base/run.h"
#include "extra_checks/check_facts.h"
#include "symtab/symtab.h"
#include "typing/typing.h"

namespace {

bool is_subprogram(const GlobalSymbol &g) { return storage_class(g.type) == class_subprog; }

bool defined(const GlobalSymbol &g)
{
    for (const ArgList *l = g.info.arglist; l; l = l->next)
        if (l->definition)
            return true;
    return false;
}

// Every module of the program is read, and understood.
bool whole_program()
{
    if (run_syntax_error)
        return false;
    bool main_known = false;
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol &g = global_symtab[i];
        if (!is_subprogram(g))
            continue;
        if (data_type(g.type) == type_prog)
            main_known = true;
        bool invoked = false;
        for (const ArgList *l = g.info.arglist; l; l = l->next)
            invoked = invoked || l->invocation || l->argument || l->external;
        if (invoked && !defined(g) && !g.library)
            return false;
    }
    return main_known;
}

void common_never_set()
{
    auto by_block = complete_commons_by_block();
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol *block = &global_symtab[i];
        if (storage_class(block->type) != class_common)
            continue;
        auto found = by_block.find(block);
        if (found == by_block.end())
            continue;
        const std::vector<const ModuleCommonFact *> &facts = found->second;
        // Storage past a place not known may be set under any name.
        bool unknown = false;
        for (const ModuleCommonFact *f : facts)
            for (const CommonItemFact &a : f->items)
                unknown = unknown || (a.offset < 0 && (a.set || a.assigned));
        if (unknown)
            continue;
        // Every byte given a value anywhere, joined.
        ByteRanges set;
        for (const ModuleCommonFact *f : facts) {
            ByteRanges r = byte_ranges(*f, [](const CommonItemFact &c) { return c.set || c.assigned; });
            set.insert(set.end(), r.begin(), r.end());
        }
        std::sort(set.begin(), set.end());
        std::set<std::pair<int64_t, int64_t>> reported;
        for (const ModuleCommonFact *f : facts)
            for (const CommonItemFact &a : f->items) {
                if (!a.used || a.offset < 0 || a.size <= 0)
                    continue;
                if (ranges_meet(set, {{a.offset, a.offset + a.size}}) ||
                    !reported.insert({a.offset, a.size}).second)
                    continue;
                report_at(Msg::common_never_set, f->file, f->line, f->module->name, a.name,
                          block_phrase(block));
                fprintf(report_stream, "\n\tused in module %s line %u file %s", f->module->name,
                        f->line, f->file);
                finding_place((std::string("used in module ") + f->module->name).c_str(),
                              f->module->name, f->file, f->line);
            }
    }
}

void block_data_not_external()
{
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol &g = global_symtab[i];
        if (!is_subprogram(g) || data_type(g.type) != type_data)
            continue;
        const ArgList *d = nullptr;
        bool named = false;
        for (const ArgList *l = g.info.arglist; l; l = l->next) {
            if (l->definition && !d)
                d = l;
            named = named || l->external;
        }
        if (!d || !d->module || named)
            continue;
        if (g.name[0] == '%')
            report_at(Msg::unnamed_block_data_unlinked, d->file_name, d->line, d->module->name);
        else
            report_at(Msg::block_data_not_external, d->file_name, d->line, d->module->name, g.name);
        fprintf(report_stream, "\n\tdefined line %u file %s", d->line, d->file_name);
        finding_place("defined", d->module->name, d->file_name, d->line);
    }
}

}  // namespace

void check_usage()
{
    if (!whole_program())
        return;
    common_never_set();
    block_data_not_external();
}
