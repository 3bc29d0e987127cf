// The tree of subprogram calls.  The walk always runs: its marks decide
// which subprograms count as invoked and which library modules take part
// in the cross-module checks; -calltree only makes it print what it walks.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/findings.h"
#include "base/messages.h"
#include "global_checks/checks.h"
#include "base/run.h"
#include "base/options.h"
#include "symtab/symtab.h"

static bool is_subprogram(const GlobalSymbol &g)
{
    return storage_class(g.type) == class_subprog;
}

// The callees are sorted apart from the chain and written back into its
// first records, so the chain keeps its head; records left over after the
// repeats are dropped are unlinked, not freed.
void sort_callees(CallLink *chain)
{
    if (!chain)
        return;
    std::vector<GlobalSymbol *> callees;
    for (const CallLink *p = chain; p; p = p->next)
        callees.push_back(p->callee);
    std::stable_sort(callees.begin(), callees.end(), [](const GlobalSymbol *a, const GlobalSymbol *b) {
        return strcmp(a->name, b->name) < 0;
    });
    // Sorted, so a repeat stands right after the callee kept before it.
    CallLink *kept = nullptr;
    CallLink *p = chain;
    for (GlobalSymbol *callee : callees) {
        if (kept && kept->callee == callee)
            continue;
        p->callee = callee;
        kept = p;
        p = p->next;
    }
    kept->next = nullptr;
}

void visit_subprogram(GlobalSymbol *g, int depth)
{
    if (opt_calltree)
        fprintf(report_stream, "\n%*s%s", 4 * depth, "", g->name);
    // An ENTRY point calls whatever its whole module calls.
    GlobalSymbol *host = g->entry_point ? g->assoc.host : g;
    if (g->visited) {
        if (opt_calltree && host->assoc.links)
            fputs(" (see above)", report_stream);
        return;
    }
    g->visited = 1;
    host->visited_somewhere = 1;
    for (CallLink *link = host->assoc.links; link; link = link->next)
        visit_subprogram(link->callee, depth + 1);
}

void call_tree_pass()
{
    if (opt_calltree)
        fputs("\nTree of subprogram calls:", report_stream);
    for (int i = 0; i < global_symbol_count; ++i) {
        GlobalSymbol &g = global_symtab[i];
        if (is_subprogram(g) && !g.entry_point)
            sort_callees(g.assoc.links);
    }
    int mains = 0;
    for (int i = 0; i < global_symbol_count; ++i) {
        GlobalSymbol &g = global_symtab[i];
        if (is_subprogram(g) && data_type(g.type) == type_prog) {
            visit_subprogram(&g, 0);
            ++mains;
        }
    }
    if (mains == 0) {
        if (opt_calltree)
            report_line(Msg::no_main_program_in_tree);
        else if (opt_extern)
            report_line(Msg::no_main_program);
        // Without a main program every subprogram nothing invokes is a root.
        for (int i = 0; i < global_symbol_count; ++i) {
            GlobalSymbol &g = global_symtab[i];
            if (is_subprogram(g) && !g.library && !g.used)
                visit_subprogram(&g, 0);
        }
    }
    if (opt_calltree)
        fputs("\n", report_stream);
}
