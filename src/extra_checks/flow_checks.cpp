// The flow of control a module's statements allow: an ENTRY statement
// inside a DO loop or an IF construct (reported at the statement), text in
// the label field of a continuation line and RETURN k beyond the alternate
// returns of the subroutine (judged when the module ends), and across the
// modules a call that gives another number of alternate returns than the
// definition has.  Jumps into a block are judged with the labels
// (label_checks.cpp), from the blocks each statement stands in.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/diag.h"
#include "base/messages.h"
#include "base/findings.h"
#include "base/run.h"
#include "extra_checks/check_facts.h"
#include "extra_checks/extra_checks.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "parser/actions.h"
#include "parser/parser.h"
#include "symtab/symtab.h"

namespace {

struct AlternateReturn {
    int64_t number;
    unsigned line, col;
    const char *file;
    int statement;
};
std::vector<AlternateReturn> returns;

// The alternate returns ('*' dummies) of the entry's argument list with the
// most of them, or -1 when the module is no subroutine.
int most_alternate_returns()
{
    if (module_kind != type_subr)
        return -1;
    int most = 0;
    for (int i = 0; i < local_symbol_count; ++i) {
        const LocalSymbol *e = &local_symtab[i];
        if (storage_class(e->type) != class_variable || !e->entry_point || e->parameter)
            continue;
        for (const TokenListRecord *h = e->info.toklist; h; h = h->next) {
            int n = 0;
            for (const Token *t = h->tokens; t; t = t->next)
                n += t->tclass == LABEL_CLASS;
            most = std::max(most, n);
        }
    }
    return most;
}

int alternate_returns(const ArgList *l)
{
    int n = 0;
    for (int k = 0; k < l->arg_count; ++k)
        n += l->args[k].type == type_byte(type_labl, class_label);
    return n;
}

}  // namespace

void on_entry(const Token *keyword)
{
    if (!flow_check_on || module_syntax_error)
        return;
    const std::vector<ActiveLoop> &blocks = active_blocks();
    if (blocks.empty())
        return;
    if (blocks.back().if_block)
        report(Msg::entry_inside_if, keyword->line, keyword->col);
    else
        report(Msg::entry_inside_loop, keyword->line, keyword->col);
}

void on_alternate_return(const Token *keyword, const Token *value)
{
    int64_t number;
    if (!flow_check_on || !integer_constant(value, &number))
        return;
    returns.push_back({number, keyword->line, keyword->col, fact_file(), statement_number});
}

void note_continuation_label(unsigned line, unsigned col)
{
    // Between modules there is no statement to hold the message.
    if (!flow_check_on || order_state == ORDER_NO_MODULE)
        return;
    add_module_end_message(line, col, fact_file(), statement_number, Msg::continuation_label_field,
                           message_text(Msg::continuation_label_field));
}

void flow_module_end()
{
    if (!flow_check_on)
        return;
    // An ENTRY not understood may have had more alternate returns.
    int most = module_syntax_error ? -1 : most_alternate_returns();
    for (const AlternateReturn &r : returns) {
        if (most < 0 || r.number <= most)
            continue;
        if (most == 0)
            add_module_end_message(r.line, r.col, r.file, r.statement, Msg::return_without_alternates,
                                   message_text(Msg::return_without_alternates, (long long)r.number));
        else
            add_module_end_message(r.line, r.col, r.file, r.statement, Msg::return_beyond_alternates,
                                   message_text(Msg::return_beyond_alternates, (long long)r.number,
                                                most));
    }
    returns.clear();
}

// A call with another number of alternate return arguments than the one
// definition of the subprogram.
void check_alternate_returns()
{
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol *g = &global_symtab[i];
        const ArgList *d = only_definition(g);
        if (!d || !d->module)
            continue;
        int defined = alternate_returns(d);
        std::vector<const ArgList *> calls;  // in the order read
        for (const ArgList *l = g->info.arglist; l; l = l->next)
            if (l->invocation && l->module)
                calls.insert(calls.begin(), l);
        for (const ArgList *l : calls) {
            int given = alternate_returns(l);
            if (given == defined)
                continue;
            std::string text = message_text(Msg::alternate_return_count, g->name, given,
                                            given == 1 ? "" : "s", defined);
            fprintf(report_stream, "\n%s", text.c_str());
            fprintf(report_stream, "\n\tinvoked in module %s line %u file %s", l->module->name,
                    l->line, l->file_name);
            fprintf(report_stream, "\n\tdefined in module %s line %u file %s", d->module->name,
                    d->line, d->file_name);
            record_text(Msg::alternate_return_count, l->file_name, l->line, text, l->module->name);
            finding_place((std::string("invoked in module ") + l->module->name).c_str(),
                          l->module->name, l->file_name, l->line);
            finding_place((std::string("defined in module ") + d->module->name).c_str(),
                          d->module->name, d->file_name, d->line);
        }
    }
}

void reset_flow_facts() { returns.clear(); }
