// Agreement of each subprogram's definitions and invocations across every
// module of the run: multiple, missing and unused definitions, the type
// given the name, and argument by argument the count, data type, arrayness
// and usage.  Reads the global table and the call tree's marks only.
#include <cstdio>
#include <string>

#include "base/findings.h"
#include "base/messages.h"
#include "global_checks/checks.h"
#include "base/run.h"
#include "base/long_options.h"
#include "base/options.h"
#include "lexer/tokenizer.h"
#include "symtab/symtab.h"

// Mismatch lists stop after this many entries with " etc...".
static const int MISMATCH_LIMIT = 3;

// A library module whose body the call tree never walked: its lists are
// left out of the comparisons.
static bool skipped_module(const GlobalSymbol *module)
{
    return module->library && !module->visited_somewhere;
}

static void print_place(const char *lead, const ArgList *list)
{
    fprintf(report_stream, "\n\t%s%sin module %s line %u file %s", lead, *lead ? " " : "",
            list->module->name, list->line, list->file_name);
    if (findings_on)
        finding_place((std::string(lead) + (*lead ? " " : "") + "in module " + list->module->name)
                          .c_str(),
                      list->module->name, list->file_name, list->line);
}

static const char *plural(long n) { return n == 1 ? "" : "s"; }

// Counts one more mismatch of a check; prints the header at the first and
// " etc..." when the limit is passed.  False ends the check.
static bool next_mismatch(int &count, const char *name,
                          MessageFor<message_format::Use::text, const char *> head)
{
    if (++count > MISMATCH_LIMIT) {
        fputs("\n etc...", report_stream);
        return false;
    }
    if (count == 1)
        fputs(message_text(head, name).c_str(), report_stream);
    return true;
}

static void compare_counts(const char *name, const ArgList *a, const ArgList *b)
{
    if (a->arg_count == b->arg_count)
        return;
    report_line(Msg::arg_count_mismatch, name);
    for (const ArgList *l : {a, b}) {
        char lead[64];
        snprintf(lead, sizeof lead, "%s with %d argument%s", l->definition ? "Defined" : "Invoked",
                 l->arg_count, plural(l->arg_count));
        print_place(lead, l);
    }
}

static bool hollerith_matches(int ta, int tb)
{
    auto int_or_logical = [](int t) { return t == type_intg || t == type_logl; };
    return (ta == type_holl && int_or_logical(tb)) || (tb == type_holl && int_or_logical(ta));
}

// Under the legacy dialect a type agrees only with its own size.  A
// character actual may be longer than its dummy, not shorter; a length not
// known, or a dummy of assumed length, agrees with any.  A character array
// dummy is associated with the characters of the actual from its start, so
// only its whole length counts, and only against a whole array of known
// size: elements of other lengths are fine while it does not reach past
// the actual's end.
static bool sizes_agree(const ArgListItem &dummy, const ArgListItem &actual, bool is_dummy)
{
    if (!legacy_dialect() || dummy.size == actual.size)
        return true;
    if (data_type(dummy.type) != type_char)
        return false;
    int64_t d = item_bytes(type_char, dummy.size), a = item_bytes(type_char, actual.size);
    if (!is_dummy || d <= 0 || a <= 0)
        return true;
    if (dummy.array) {
        int64_t nd = dim_size(dummy.dims), na = dim_size(actual.dims);
        if (!actual.array || actual.array_element || nd <= 1 || na <= 1)
            return true;
        return a * na >= d * nd;
    }
    return a >= d;
}

static void print_type_line(const ArgList *l, const ArgListItem &item)
{
    char lead[64];
    snprintf(lead, sizeof lead, "%s %s %s", l->definition ? "Dummy type" : "Actual type",
             sized_type_name(data_type(item.type), item.size),
             storage_class_name(storage_class(item.type)));
    print_place(lead, l);
}

static void compare_types(const char *name, const ArgList *a, const ArgList *b, int n)
{
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const ArgListItem &x = a->args[i], &y = b->args[i];
        if ((x.type == y.type && sizes_agree(x, y, a->definition)) ||
            hollerith_matches(data_type(x.type), data_type(y.type)))
            continue;
        if (!next_mismatch(count, name, Msg::arg_type_mismatch_head))
            return;
        report_line(Msg::arg_type_mismatch, name, i + 1);
        print_type_line(a, x);
        print_type_line(b, y);
        // A dummy used with subscripts but never dimensioned was taken for
        // a function.
        if (a->definition && storage_class(x.type) == class_subprog &&
            storage_class(y.type) != class_subprog && data_type(x.type) != type_subr &&
            !x.declared_external) {
            report_more(Msg::possibly_undeclared_array);
        }
    }
}

static void print_dims_line(const char *lead, const ArgList *l, const ArgListItem &item)
{
    char text[96];
    long d = dim_count(item.dims), s = dim_size(item.dims);
    snprintf(text, sizeof text, "%s %ld dim%s size %ld", lead, d, plural(d), s);
    print_place(text, l);
}

// Prints the two lines of an arrayness mismatch at one position, or
// nothing and false when the pair agrees under -array.
static bool arrayness_lines(const ArgList *a, const ArgList *b, const ArgListItem &x,
                            const ArgListItem &y, int position, int &count, const char *name,
                            bool &stop)
{
    const char *dummy = nullptr, *actual = nullptr;
    bool sizes = false;
    bool whole_b = y.array && !y.array_element;
    if (x.array && y.array && y.array_element) {
        if (!(opt_array & 1))
            return false;
        dummy = "Dummy arg is whole array", actual = "Actual arg is array element";
    } else if (x.array && whole_b) {
        long dA = dim_count(x.dims), sA = dim_size(x.dims);
        long dB = dim_count(y.dims), sB = dim_size(y.dims);
        bool size_differs = (opt_array & 2) && sA > 1 && sB > 1 && sA != sB;
        // Character arrays of known lengths are the same storage when
        // their characters are as many (CHARACTER*1 X(16) as *8 Y(2)).
        if (size_differs && legacy_dialect() && data_type(x.type) == type_char &&
            data_type(y.type) == type_char) {
            int64_t lA = item_bytes(type_char, x.size), lB = item_bytes(type_char, y.size);
            if (lA > 0 && lB > 0)
                size_differs = lA * sA != lB * sB;
        }
        bool dims_differ = (opt_array & 1) && dA != dB;
        if (!size_differs && !dims_differ)
            return false;
        sizes = true;
    } else if (x.array && !y.array) {
        dummy = "Dummy arg is array", actual = "Actual arg is scalar";
    } else if (!x.array && whole_b) {
        dummy = "Dummy arg is scalar", actual = "Actual arg is whole array";
    } else {
        return false;
    }
    if (!next_mismatch(count, name, Msg::arg_arrayness_mismatch_head)) {
        stop = true;
        return false;
    }
    report_line(Msg::arg_arrayness_mismatch, name, position);
    if (sizes) {
        print_dims_line("Dummy arg", a, x);
        print_dims_line("Actual arg", b, y);
    } else {
        print_place(dummy, a);
        print_place(actual, b);
    }
    return true;
}

static void compare_arrayness(const char *name, const ArgList *a, const ArgList *b, int n)
{
    if (!a->definition)
        return;
    int count = 0;
    bool stop = false;
    for (int i = 0; i < n && !stop; ++i) {
        const ArgListItem &x = a->args[i], &y = b->args[i];
        if (storage_class(x.type) != class_variable || storage_class(y.type) != class_variable)
            continue;
        if (data_type(x.type) == type_holl || data_type(y.type) == type_holl)
            continue;
        arrayness_lines(a, b, x, y, i + 1, count, name, stop);
    }
}

static void compare_usage(const char *name, const ArgList *a, const ArgList *b, int n)
{
    if (!(opt_usage & 1) || !a->definition)
        return;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const ArgListItem &x = a->args[i], &y = b->args[i];
        if (x.assigned && y.intent_in) {
            // The caller promised not to change what it passes on.
            report_line(Msg::intent_in_passed_to_set, name, i + 1);
            print_place("Dummy arg is modified", a);
            print_place("Actual arg is INTENT(IN)", b);
            continue;
        }
        bool modified = x.assigned && !y.lvalue;
        bool unset = x.used_before_set && !y.set;
        if (!modified && !unset)
            continue;
        if (!next_mismatch(count, name, Msg::arg_usage_mismatch_head))
            return;
        report_line(Msg::arg_usage_mismatch, name, i + 1);
        if (modified) {
            print_place("Dummy arg is modified", a);
            print_place("Actual arg is const or expr", b);
        } else {
            print_place("Dummy arg used before set", a);
            print_place("Actual arg not set", b);
        }
    }
}

void compare_arg_lists(const char *name, const ArgList *a, const ArgList *b)
{
    int n = a->arg_count < b->arg_count ? a->arg_count : b->arg_count;
    if (!a->args || !b->args)
        n = 0;
    compare_counts(name, a, b);
    compare_types(name, a, b, n);
    compare_arrayness(name, a, b, n);
    compare_usage(name, a, b, n);
}

// Lists the definitions past the first (under -extern) and picks the list
// the others are compared with; returns the number of definitions.
static int choose_reference(const GlobalSymbol &g, const ArgList *&r)
{
    int definitions = 0;
    r = g.info.arglist;
    for (const ArgList *l = g.info.arglist; l; l = l->next) {
        if (l->definition) {
            if (opt_extern && definitions > 0) {
                if (definitions == 1) {
                    report_line(Msg::multiply_defined, g.name);
                    print_place("", r);
                }
                print_place("", l);
            }
            r = l;
            ++definitions;
        } else if ((l->invocation || l->argument) && !r->definition &&
                   !skipped_module(l->module)) {
            r = l;
        }
    }
    return definitions;
}

static void report_never_defined(const GlobalSymbol &g, const ArgList *r)
{
    report_line(Msg::never_defined, g.name);
    if (!g.used)
        report_more(Msg::nor_invoked);
    print_place(r->external ? "declared" : "invoked", r);
    if (r->arg_count != 0 && data_type(r->type) != type_subr && !g.declared_external &&
        opt_novice) {
        report_more(Msg::possibly_undeclared_array);
    }
}

static void print_type_place(const ArgList *l)
{
    char lead[64];
    snprintf(lead, sizeof lead, "%s type %s", l->definition ? "Defined" : "Invoked",
             sized_type_name(data_type(l->type), l->size));
    print_place(lead, l);
}

// The sizes of the types two lists give a function: a character length not
// known, or assumed, agrees with any.
static bool results_agree(int32_t a, int32_t b, int type)
{
    if (!legacy_dialect() || a == b)
        return true;
    return type == type_char && (item_bytes(type, a) <= 0 || item_bytes(type, b) <= 0);
}

static void check_types_given(const GlobalSymbol &g, const ArgList *r)
{
    bool first = true;
    for (const ArgList *l = g.info.arglist; l; l = l->next) {
        if (l == r || l->external || skipped_module(l->module) ||
            (l->type == r->type && results_agree(l->size, r->size, data_type(l->type))))
            continue;
        if (first) {
            report_line(Msg::invoked_inconsistently, g.name);
            print_type_place(r);
            first = false;
        }
        print_type_place(l);
    }
}

static void check_one_subprogram(const GlobalSymbol &g)
{
    const ArgList *r = nullptr;
    int definitions = choose_reference(g, r);
    if (definitions > 0) {
        if (!g.visited && data_type(g.type) != type_data && !g.library) {
            report_line(Msg::never_invoked, g.name);
            print_place("defined", r);
        }
    } else {
        if (skipped_module(r->module))
            return;
        if (opt_extern && !defined_in_skipped_code(g.name))
            report_never_defined(g, r);
    }
    if (r->definition || !r->external)
        check_types_given(g, r);
    if (r->definition || r->invocation)
        for (const ArgList *l = g.info.arglist; l; l = l->next)
            if (l != r && l->invocation && !skipped_module(l->module))
                compare_arg_lists(g.name, r, l);
}

void check_subprograms()
{
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol &g = global_symtab[i];
        if (opt_debug)
            fprintf(debug_stream, "\n%s: type 0x%x lib %d int %d vis %d vis-smw %d", g.name, g.type, g.library,
                   g.entry_point, g.visited, g.visited_somewhere);
        if (storage_class(g.type) != class_subprog)
            continue;
        if (opt_debug)
            fprintf(debug_stream, ": class OK");
        if (g.library && !g.visited)
            continue;
        if (opt_debug)
            fprintf(debug_stream, ": status OK");
        if (!g.info.arglist) {
            report_line(Msg::no_argument_lists, g.name);
            continue;
        }
        check_one_subprogram(g);
    }
}
