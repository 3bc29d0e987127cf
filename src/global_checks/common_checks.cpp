// Agreement of every common block's declarations across the modules of the
// run.  One declaration, the one with the most variables, is the reference;
// each other declaration is compared with it word by word (-common 1 and 2)
// or variable by variable (-common 3).  Reads the global table and the call
// tree's marks only.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/findings.h"
#include "base/messages.h"
#include "global_checks/checks.h"
#include "base/run.h"
#include "base/long_options.h"
#include "base/options.h"
#include "symtab/symtab.h"

// Mismatch lists stop after this many entries with " etc...".
static const int MISMATCH_LIMIT = 3;

// A library module the call tree never walked: its declarations are left
// out of the comparisons.
static bool skipped_declaration(const ComList *list)
{
    return list->module->library && !list->module->visited_somewhere;
}

static const char *plural(long n) { return n == 1 ? "" : "s"; }

// One place line of a message: its own words, then where.
static void print_place(const ComList *list, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
static void print_place(const ComList *list, const char *format, ...)
{
    char lead[128];
    va_list args;
    va_start(args, format);
    vsnprintf(lead, sizeof lead, format, args);
    va_end(args);
    fprintf(report_stream, "\n\t%s in module %s line %u file %s", lead, list->module->name,
            list->line, list->file_name);
    if (findings_on)
        finding_place((std::string(lead) + " in module " + list->module->name).c_str(),
                      list->module->name, list->file_name, list->line);
}

// Under the legacy dialect the comparison by words counts bytes, with the
// sizes the types have.
static long words_of(const ComListItem &item)
{
    long n = (long)dim_size(item.dims);
    return legacy_dialect() ? n * (long)item_bytes(data_type(item.type), item.size) : n;
}

static const char *unit_name() { return legacy_dialect() ? "byte" : "word"; }

// Compared by words, character lengths count only through the bytes they
// cover; compared by variables, a length is part of the type.
static bool same_type(const ComListItem &a, const ComListItem &b)
{
    if (a.type != b.type || a.size == b.size || !legacy_dialect())
        return a.type == b.type;
    return data_type(a.type) == type_char && opt_common != 3;
}

static const char *type_name(const ComListItem &item)
{
    return sized_type_name(data_type(item.type), item.size);
}

static long length_in_words(const ComList *list)
{
    long total = 0;
    for (int i = 0; i < list->var_count; ++i)
        total += words_of(list->vars[i]);
    return total;
}

// Steps to the next element that covers at least one word; an array whose
// bounds are not constant has size 0 and covers none.  False at the end.
static bool load_element(const ComList *list, int &index, long &left)
{
    while (left == 0) {
        if (++index >= list->var_count)
            return false;
        left = words_of(list->vars[index]);
    }
    return true;
}

void compare_common_by_words(const char *name, const ComList *r, const ComList *d)
{
    if (opt_common == 2) {
        long lr = length_in_words(r), ld = length_in_words(d);
        if (lr != ld) {
            report_line(Msg::common_length_mismatch, name);
            for (const ComList *l : {r, d}) {
                long n = l == r ? lr : ld;
                print_place(l, "Declared with %ld %s%s", n, unit_name(), plural(n));
            }
        }
    }
    int ir = -1, id = -1;
    long left_r = 0, left_d = 0;
    long word = 1;
    while (load_element(r, ir, left_r) && load_element(d, id, left_d)) {
        if (!same_type(r->vars[ir], d->vars[id])) {
            report_line(Msg::common_type_mismatch, name);
            for (const ComList *l : {r, d}) {
                const ComListItem &v = l == r ? r->vars[ir] : d->vars[id];
                print_place(l, "%s %ld is type %s", legacy_dialect() ? "Byte" : "Word", word,
                            type_name(v));
            }
            return;
        }
        long stride = left_r < left_d ? left_r : left_d;
        word += stride;
        left_r -= stride;
        left_d -= stride;
    }
}

// Counts one more mismatch; false (after " etc...") once the limit is passed.
static bool next_mismatch(int &count)
{
    if (++count > MISMATCH_LIMIT) {
        fputs("\n etc...", report_stream);
        return false;
    }
    return true;
}

static void list_type_mismatches(const char *name, const ComList *r, const ComList *d, int n)
{
    int count = 0;
    for (int p = 1; p <= n; ++p) {
        if (same_type(r->vars[p - 1], d->vars[p - 1]))
            continue;
        if (!next_mismatch(count))
            return;
        report_line(Msg::common_type_mismatch_at, name, p);
        for (const ComList *l : {r, d})
            print_place(l, "Variable declared type %s", type_name(l->vars[p - 1]));
    }
}

// Dimension counts and sizes share one count towards the limit.
static void list_dims_mismatches(const char *name, const ComList *r, const ComList *d, int n)
{
    int count = 0;
    for (int p = 1; p <= n; ++p) {
        uint32_t dr = r->vars[p - 1].dims, dd = d->vars[p - 1].dims;
        if (dim_count(dr) != dim_count(dd)) {
            if (!next_mismatch(count))
                return;
            report_line(Msg::common_dims_mismatch_at, name, p);
            for (const ComList *l : {r, d}) {
                long c = (long)dim_count(l->vars[p - 1].dims);
                print_place(l, "Declared with %ld dimension%s", c, plural(c));
            }
        }
        if (dim_size(dr) != dim_size(dd)) {
            if (!next_mismatch(count))
                return;
            report_line(Msg::common_dims_mismatch_at, name, p);
            for (const ComList *l : {r, d})
                print_place(l, "Declared with size %ld", (long)dim_size(l->vars[p - 1].dims));
        }
    }
}

void compare_common_by_variables(const char *name, const ComList *r, const ComList *d)
{
    int nr = r->var_count, nd = d->var_count;
    int n = nr < nd ? nr : nd;
    bool types_differ = false, dims_differ = false;
    for (int i = 0; i < n; ++i) {
        types_differ |= !same_type(r->vars[i], d->vars[i]);
        dims_differ |= r->vars[i].dims != d->vars[i].dims;
    }
    if (nr != nd) {
        report_line(Msg::common_length_mismatch, name);
        for (const ComList *l : {r, d})
            print_place(l, "Declared with %d variable%s", l->var_count, plural(l->var_count));
    }
    if (types_differ) {
        fputs(message_text(Msg::common_type_mismatch, name).c_str(), report_stream);
        list_type_mismatches(name, r, d, n);
    }
    if (dims_differ) {
        fputs(message_text(Msg::common_dims_mismatch_head, name).c_str(), report_stream);
        list_dims_mismatches(name, r, d, n);
    }
}

// The declaration with the most variables, the earliest read among equals;
// a skipped module's declaration gives way to any other.
static const ComList *reference_declaration(const ComList *chain)
{
    const ComList *r = chain;
    for (const ComList *d = chain->next; d; d = d->next)
        if (d->var_count >= r->var_count || skipped_declaration(r))
            r = d;
    return r;
}

static void check_one_block(const GlobalSymbol *g)
{
    const ComList *chain = g->info.comlist;
    if (!chain) {
        report_line(Msg::common_never_defined, g->name);
        return;
    }
    const ComList *r = reference_declaration(chain);
    if (skipped_declaration(r))
        return;
    for (const ComList *d = chain; d; d = d->next) {
        if (d == r || skipped_declaration(d))
            continue;
        if (opt_common == 3)
            compare_common_by_variables(g->name, r, d);
        else
            compare_common_by_words(g->name, r, d);
    }
}

void check_common_blocks()
{
    if (opt_common == 0)
        return;
    for (int i = 0; i < global_symbol_count; ++i)
        if (storage_class(global_symtab[i].type) == class_common)
            check_one_block(&global_symtab[i]);
}
