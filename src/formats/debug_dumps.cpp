// Debugging prints of the identifier hash table and of the global symbol
// table with every argument list and common declaration hanging from it.
// Run after each module's transfer and once more at the end of the run.
#include <cstdio>

#include "formats/debug_dumps.h"
#include "base/run.h"
#include "base/options.h"
#include "symtab/symtab.h"

// Walks the table by slot index and skips the slots without a name, so the numbers printed are
// real slot numbers with gaps between them.
static void dump_hash_table()
{
    FILE *s = report_stream;
    fputs("\n\nContents of hashtable\n", s);
    for (int i = 0; i < IDHASHSZ; ++i) {
        const HashEntry &h = hash_table[i];
        if (!h.name)
            continue;
        fprintf(s, "\n%4d %s", i, h.name);
        // Every link points into a symbol table, and subtracting the table's first element gives
        // the index: "loc 5" means local_symtab[5]. The two common links index the same two
        // tables.
        if (h.local)
            fprintf(s, " loc %d", (int)(h.local - local_symtab));
        if (h.global)
            fprintf(s, " glob %d", (int)(h.global - global_symtab));
        if (h.local_common)
            fprintf(s, " Cloc %d", (int)(h.local_common - local_symtab));
        if (h.global_common)
            fprintf(s, " Cglob %d", (int)(h.global_common - global_symtab));
    }
}

// Reads h and h->module without a test, so both must be non-null.
void dump_arg_list(const ArgList *h)
{
    FILE *s = report_stream;
    fprintf(s, "\nArg list in module %s file %s line %u:", h->module->name, h->file_name, h->line);
    fprintf(s, "\n\tdef%d call%d ext%d arg%d", h->definition, h->invocation, h->external,
            h->argument);
    // For an external declaration or a procedure passed as an argument, arg_count is ignored and
    // the list prints as empty.
    int shown = h->external || h->argument ? 0 : h->arg_count;
    if (shown <= 0) {
        fputs("\n(Empty list)", s);
        return;
    }
    // Positions print from 1 while args is indexed from 0.
    for (int p = 1; p <= shown; ++p) {
        const ArgListItem &a = h->args[p - 1];
        fprintf(s, "\n\t%d %s: lv%d st%d as%d ub%d ar%d ae%d ex%d", p,
                data_type_name(data_type(a.type)), a.lvalue, a.set, a.assigned,
                a.used_before_set, a.array, a.array_element, a.declared_external);
        if (a.array)
            fprintf(s, "(%ld,%ld)", (long)dim_count(a.dims), (long)dim_size(a.dims));
        fputs(", ", s);
    }
}

// Needs a non-null d->module, as its name is printed in the heading.
void dump_common_list(const ComList *d)
{
    FILE *s = report_stream;
    fprintf(s, "\nCom list in module %s file %s line %u:", d->module->name, d->file_name, d->line);
    fputs("\n\t", s);
    if (d->var_count <= 0) {
        fputs("(Empty list)", s);
        return;
    }
    for (int i = 0; i < d->var_count; ++i) {
        const ComListItem &v = d->vars[i];
        fputs(data_type_name(data_type(v.type)), s);
        // Zero dims means no array; otherwise a REAL with two dimensions and 100 elements prints
        // as "REAL:2D(100)".
        if (v.dims != 0)
            fprintf(s, ":%ldD(%ld)", (long)dim_count(v.dims), (long)dim_size(v.dims));
        fputs(", ", s);
    }
}

// The index printed first is the one dump_hash_table shows after "glob" or "Cglob", which ties the
// two dumps together. The storage class decides which chain of info is followed.
static void dump_global_table()
{
    FILE *s = report_stream;
    fputs("\n\nContents of global symbol table", s);
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol &g = global_symtab[i];
        int sc = storage_class(g.type);
        fprintf(s, "\n%4d %s type 0x%x=%s,%s: ", i, g.name, g.type, storage_class_name(sc),
                data_type_name(data_type(g.type)));
        // asg, ubs and incl stand for flag bits that a global entry never sets.
        fprintf(s, "usd%d set%d asg%d ubs%d lib%d int%d invf%d vis%d smw%d incl%d ext%d ",
                g.used, g.set, 0, 0, g.library, g.entry_point, g.invoked_as_function, g.visited,
                g.visited_somewhere, 0, g.declared_external);
        if (sc == class_subprog)
            for (const ArgList *h = g.info.arglist; h; h = h->next)
                dump_arg_list(h);
        else if (sc == class_common)
            for (const ComList *d = g.info.comlist; d; d = d->next)
                dump_common_list(d);
    }
}

// opt_local wins over the other two options: its message is printed and neither table is dumped.
void debug_dumps()
{
    if (opt_local) {
        fputs("\n Debugging of local symbol table disabled", report_stream);
        return;
    }
    if (opt_hashtable)
        dump_hash_table();
    if (opt_global)
        dump_global_table();
}
