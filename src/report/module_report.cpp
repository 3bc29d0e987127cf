// The end-of-module report.  Each section gathers the local symbols it is
// about into one work array, sorts them by name and prints them in the
// column layout shared by every name list.
#include "report/module_report.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "base/findings.h"
#include "base/messages.h"
#include "base/run.h"
#include "base/options.h"
#include "parser/parser.h"
#include "symtab/symtab.h"

// Room for every local symbol (LOCALSYMSZ, allocated at the first report),
// so no section can overrun it.
static LocalSymbol **work;

// The records go with the run's tables; the next run's capacity may differ.
void reset_module_report() { work = nullptr; }

static const char FOOTNOTE_1[] = "\n* Variable not declared.";
static const char FOOTNOTE_2[] = " Type has been implicitly defined.\n";

// ---- Name lists ----

// Column width of one entry: short names share a fixed width so that four
// fit on a line; a long name takes what it needs.
static int entry_width(const char *name)
{
    int len = (int)strlen(name);
    return len <= 10 ? 19 : 9 + len;
}

// Advances the column count by one entry, breaking the line before an
// entry that would pass column 78.
static void advance_column(FILE *stream, int *column, const char *name)
{
    int w = entry_width(name);
    *column += w;
    if (*column > 78) {
        fputc('\n', stream);
        *column = w;
    }
}

static bool undeclared(const LocalSymbol *s) { return data_type(s->type) == type_undf; }

// ---- Findings ----

static const LocalSymbol *reported_module;  // the module being reported

// A list header as one title: "Variables ... in module M".
static std::string list_title(const std::string &t)
{
    size_t start = t.find_first_not_of('\n');
    size_t end = t.find_last_not_of(":\n");
    return start == std::string::npos || end < start ? t : t.substr(start, end - start + 1);
}

// One name of a list about the module is a finding, at the line that
// declares the name, else at the module's first line.
static void name_finding(Msg list, const std::string &title, const LocalSymbol *s,
                         const char *mark = "")
{
    if (!findings_on)
        return;
    const LocalSymbol *at = s->line ? s : reported_module;
    record_text(list, at->file_name, at->line, title + ": " + s->name + mark, reported_module->name);
}

int print_name_list(FILE *stream, LocalSymbol *const *symbols, int count, bool with_types)
{
    int marks = 0, column = 0;
    fputc('\n', stream);
    for (int i = 0; i < count; ++i) {
        const LocalSymbol *s = symbols[i];
        advance_column(stream, &column, s->name);
        fprintf(stream, "%10s", s->name);
        if (!with_types) {
            fprintf(stream, "%9s", "");
        } else if (s->intrinsic) {
            fputs(": intrns ", stream);
        } else {
            fprintf(stream, ": %4s%1s  ", sized_type_name(effective_type(s), effective_size(s)),
                    undeclared(s) ? "*" : "");
            marks += undeclared(s);
        }
    }
    fputc('\n', stream);
    return marks;
}

int print_variable_table(LocalSymbol *const *symbols, int count)
{
    FILE *out = report_stream;
    int marks = 0;
    fputs("\n ", out);
    for (int k = 0; k < 4; ++k)
        fprintf(out, "%5sName Type Dims", "");
    for (int i = 0; i < count; ++i) {
        const LocalSymbol *s = symbols[i];
        fputc(i % 4 == 0 ? '\n' : ' ', out);
        fprintf(out, "%10s", s->name);
        fprintf(out, " %4s%1s", sized_type_name(effective_type(s), effective_size(s)),
                undeclared(s) ? "*" : "");
        marks += undeclared(s);
        if (s->array)
            fprintf(out, " %ld", (long)dim_count(s->info.dims));
        else
            fprintf(out, "%2s", "");
    }
    fputc('\n', out);
    return marks;
}

// ---- Usage lists ----

static int usage_pattern(int used, int set, int used_before_set)
{
    return used * 4 + set * 2 + used_before_set;
}

// Names the list must not hold whatever their flags: common variables are
// judged across modules, a dummy argument only counts when never touched,
// names from include files are shared by many modules, and a function's
// result name is set by design.
static bool left_out_of_usage(const LocalSymbol *s, int wanted)
{
    if (s->in_common)
        return true;
    if (s->dummy_arg && wanted != 0)
        return true;
    if (s->in_include_file && (wanted == 0 || (s->parameter && wanted == 2)))
        return true;
    if (s->entry_point && wanted == 2)
        return true;
    return false;
}

void print_usage_list(LocalSymbol *const *symbols, int count, int used, int set,
                      int used_before_set, UsageListHeader header, const char *module_name)
{
    const std::string head = message_text(header, module_name);
    FILE *out = report_stream;
    int wanted = usage_pattern(used, set, used_before_set);
    int listed = 0, column = 0;
    bool dummy_listed = false;
    for (int i = 0; i < count; ++i) {
        const LocalSymbol *s = symbols[i];
        if (left_out_of_usage(s, wanted) ||
            usage_pattern(s->used, s->set, s->used_before_set) != wanted)
            continue;
        if (listed++ == 0)
            fputs(head.c_str(), out);
        name_finding(header.id, list_title(head), s, s->dummy_arg ? " (dummy argument)" : "");
        advance_column(out, &column, s->name);
        fprintf(out, "%10s", s->name);
        fprintf(out, "%-9s", s->dummy_arg ? "*" : "");
        dummy_listed |= s->dummy_arg;
    }
    if (dummy_listed)
        fputs("\n  * Dummy argument", out);
    if (listed)
        fputc('\n', out);
}

// ---- Names ----

// Agreement in six characters; a name shorter than six agrees only with
// itself, which strncmp gives since the terminating zero takes part.
static bool same_in_six(const char *a, const char *b)
{
    return strncmp(a, b, 6) == 0 && strcmp(a, b) != 0;
}

int collect_sixchar_clashes(LocalSymbol **result)
{
    int n = 0;
    for (int i = 0; i < local_symbol_count; ++i) {
        LocalSymbol *s = &local_symtab[i];
        bool common = storage_class(s->type) == class_common;
        uint32_t h = hash_name(s->name);
        for (int slot = (int)(h % (uint32_t)IDHASHSZ); hash_table[slot].name;
             h = next_probe(h), slot = (int)(h % (uint32_t)IDHASHSZ)) {
            const HashEntry &e = hash_table[slot];
            if ((common ? e.local_common : e.local) && same_in_six(e.name, s->name)) {
                result[n++] = s;
                break;
            }
        }
    }
    return n;
}

void sort_by_name(LocalSymbol **symbols, int count)
{
    // Stable: entries of the same name keep their order.
    std::stable_sort(symbols, symbols + count, [](const LocalSymbol *a, const LocalSymbol *b) {
        return strcmp(a->name, b->name) < 0;
    });
}

bool has_nonstandard_char(const char *name)
{
    for (const char *p = name; *p; ++p)
        if (!isalpha((unsigned char)*p) && !isdigit((unsigned char)*p))
            return true;
    return false;
}

// ---- Sections ----

// The local symbols that `wanted` picks, in table order, into `work`.
static int gather(bool (*wanted)(const LocalSymbol *))
{
    int n = 0;
    for (int i = 0; i < local_symbol_count; ++i)
        if (wanted(&local_symtab[i]))
            work[n++] = &local_symtab[i];
    return n;
}

static bool is_entry_point(const LocalSymbol *s) { return s->entry_point; }
static bool is_subprog(const LocalSymbol *s) { return storage_class(s->type) == class_subprog; }
static bool is_stmt_fun(const LocalSymbol *s) { return storage_class(s->type) == class_stmt_fun; }
static bool is_common(const LocalSymbol *s) { return storage_class(s->type) == class_common; }
static bool is_namelist(const LocalSymbol *s) { return storage_class(s->type) == class_namelist; }
static bool is_long_name(const LocalSymbol *s) { return strlen(s->name) > 6; }
// Internal names such as %BLANK carry their '%' by design.
static bool has_odd_char(const LocalSymbol *s)
{
    return s->name[0] != '%' && has_nonstandard_char(s->name);
}
// An EXTERNAL name never invoked as a function needs no type: it may be a
// subroutine.  Intrinsics have their types from the intrinsic table.
static bool type_undeclared(const LocalSymbol *s)
{
    return undeclared(s) && !s->intrinsic && (!s->external || s->invoked_as_function);
}

// A section of sorted names under a header, printed only when it lists at
// least one name.  `module_name` fills the header's "%s", when it has one.
static int print_section(int n, const char *heading, bool with_types)
{
    if (n == 0)
        return 0;
    sort_by_name(work, n);
    fputs(heading, report_stream);
    return print_name_list(report_stream, work, n, with_types);
}

// A section about the module, whose header names it: each name is a
// finding.
static void print_findings_section(int n, MessageFor<message_format::Use::text, const char *> header,
                                   const char *module_name)
{
    if (n == 0)
        return;
    sort_by_name(work, n);
    std::string head = message_text(header, module_name);
    fputs(head.c_str(), report_stream);
    for (int i = 0; i < n; ++i)
        name_finding(header.id, list_title(head), work[i]);
    print_name_list(report_stream, work, n, false);
}

static int module_header(const LocalSymbol *module, bool function)
{
    int marks = 0;
    int n = gather(is_entry_point);
    if (n >= 2)
        sort_by_name(work, n);
    fprintf(report_stream, "\n\nModule %s:", module->name);
    if (function)
        fputs(" func:", report_stream);
    fprintf(report_stream, " %4s", sized_type_name(effective_type(module), effective_size(module)));
    if (undeclared(module)) {
        fputc('*', report_stream);
        marks++;
    }
    fputc('\n', report_stream);
    if (n >= 2) {
        fputs("\nEntry Points\n", report_stream);
        print_name_list(report_stream, work, n, false);
    }
    return marks;
}

static void common_blocks()
{
    int n = gather(is_common);
    sort_by_name(work, n);
    if (opt_symtab && n > 0) {
        fputs("\nCommon blocks referenced:\n", report_stream);
        print_name_list(report_stream, work, n, false);
    }
    if (opt_portability)
        check_common_portability(report_stream, work, n);
}

// One side effect of a function; only the first three of each kind are
// named.
static void side_effect(int *counter, const LocalSymbol *module, const LocalSymbol *s,
                        const char *what)
{
    if (++*counter <= 3 && opt_pure) {
        const LocalSymbol *at = s->line ? s : module;
        if (s->assigned)
            report_at(Msg::function_modifies, at->file_name, at->line, module->name, module->name,
                      what, s->name);
        else
            report_at(Msg::function_may_modify, at->file_name, at->line, module->name,
                      module->name, what, s->name);
    }
}

// The variables: a function's own name and ENTRY names hold its result and
// count as variables; any other module's names do not.
static int gather_variables(const LocalSymbol *module, bool function)
{
    int n = 0, arguments = 0, commons = 0;
    for (int i = 0; i < local_symbol_count; ++i) {
        LocalSymbol *s = &local_symtab[i];
        if (storage_class(s->type) != class_variable || (s->entry_point && !function))
            continue;
        work[n++] = s;
        if (!function)
            continue;
        if (s->dummy_arg && s->set)
            side_effect(&arguments, module, s, "argument");
        if (s->in_common && s->set)
            side_effect(&commons, module, s, "common variable");
    }
    if (function && opt_pure && (arguments > 3 || commons > 3))
        fputs("\netc...", report_stream);
    return n;
}

static void variables_and_usage(const LocalSymbol *module, bool function, int marks)
{
    FILE *out = report_stream;
    int n = gather_variables(module, function);
    if (n > 0) {
        sort_by_name(work, n);
        if (opt_symtab) {
            fputs("\nVariables:\n ", out);
            marks += print_variable_table(work, n);
        }
    }
    if (opt_symtab && marks != 0) {
        fputs(FOOTNOTE_1, out);
        fputs(FOOTNOTE_2, out);
    }
    if (opt_usage != 0) {
        if (opt_symtab || opt_list)
            fputc('\n', out);
        if (opt_usage & 2) {
            print_usage_list(work, n, 0, 0, 0, Msg::unused_variables, module->name);
            print_usage_list(work, n, 0, 1, 0, Msg::set_but_unused, module->name);
        }
        if (opt_usage & 1) {
            print_usage_list(work, n, 1, 0, 1, Msg::used_before_set, module->name);
            print_usage_list(work, n, 1, 1, 1, Msg::may_be_used_before_set, module->name);
        }
    }
    if (opt_symtab || opt_list)
        fputc('\n', out);
}

// Gathers the equivalence ring of `s` into `work`; 0 when a member comes
// earlier in the table, since the ring is reported from its first member.
static int gather_ring(LocalSymbol *s)
{
    int n = 0;
    LocalSymbol *m = s;
    do {
        if (m < s)
            return 0;
        work[n++] = m;
        m = m->equiv_next;
    } while (m != s && n < LOCALSYMSZ);
    return n;
}

// Two sizes of one numeric or logical type are mixed too (INTEGER*2 over
// INTEGER depends on the byte order); characters of any lengths are not.
// Sizes are all the default in a classic run.
static bool ring_is_mixed(int n)
{
    for (int i = 1; i < n; ++i) {
        int t = effective_type(work[i]);
        if (effective_type(work[i - 1]) != t ||
            (t != type_char && effective_size(work[i - 1]) != effective_size(work[i])))
            return true;
    }
    return false;
}

// One finding per ring, at its first member, each member a related place.
static void ring_finding(const LocalSymbol *module, int n)
{
    if (!findings_on)
        return;
    std::string names;
    for (int i = 0; i < n; ++i)
        names += std::string(i ? ", " : "") + work[i]->name + " " +
                 (work[i]->intrinsic ? "intrns" : sized_type_name(effective_type(work[i]), effective_size(work[i])));
    const LocalSymbol *at = work[0]->line ? work[0] : module;
    record_text(Msg::mixed_equivalence, at->file_name, at->line,
                message_text(Msg::mixed_equivalence, module->name) + " " + names, module->name);
    for (int i = 0; i < n; ++i)
        finding_place((std::string(work[i]->name) + " " + sized_type_name(effective_type(work[i]), effective_size(work[i]))).c_str(),
                      module->name, work[i]->file_name, work[i]->line);
}

static void mixed_equivalences(const LocalSymbol *module)
{
    int rings = 0, marks = 0;
    for (int i = 0; i < local_symbol_count; ++i) {
        LocalSymbol *s = &local_symtab[i];
        if (storage_class(s->type) != class_variable || s->equiv_next == s)
            continue;
        int n = gather_ring(s);
        if (!ring_is_mixed(n))
            continue;
        sort_by_name(work, n);
        if (rings++ == 0)
            fputs(message_text(Msg::mixed_equivalence, module->name).c_str(), report_stream);
        else
            fputs(" and", report_stream);
        marks += print_name_list(report_stream, work, n, true);
        ring_finding(module, n);
    }
    if (marks != 0) {
        fputs(FOOTNOTE_1, report_stream);
        fputs(FOOTNOTE_2, report_stream);
    }
}

static bool is_function_type(int t)
{
    return t != type_prog && t != type_subr && t != type_comm && t != type_data;
}

void module_report(int module)
{
    record_resource_peaks();
    if (!work)
        work = (LocalSymbol **)allocate_records((size_t)LOCALSYMSZ, sizeof *work,
                                                Msg::local_table_full);
    findings_module_done(slot_name(module));
    const LocalSymbol *m = hash_table[module].local;
    if (!m)
        return;
    reported_module = m;
    bool function = is_function_type(effective_type(m));
    int marks = 0;

    if (opt_symtab) {
        marks += module_header(m, function);
        marks += print_section(gather(is_subprog), "\nExternal subprograms referenced:\n", true);
        marks += print_section(gather(is_stmt_fun), "\nStatement functions defined:\n", true);
    }
    if (opt_symtab || opt_portability)
        common_blocks();
    if (opt_symtab)
        print_section(gather(is_namelist), "\nNamelists defined:\n", false);
    if (opt_symtab || opt_usage != 0)
        variables_and_usage(m, function, marks);

    if (opt_declare || implicit_none_seen)
        print_findings_section(gather(type_undeclared), Msg::undeclared_types, m->name);
    if (opt_f77) {
        int n = gather(is_long_name);
        if (n > 0)
            file_warning_count++;
        print_findings_section(n, Msg::long_names, m->name);
        n = gather(has_odd_char);
        if (n > 0)
            file_warning_count++;
        print_findings_section(n, Msg::nonstandard_names, m->name);
    }
    if (opt_sixchar)
        print_findings_section(collect_sixchar_clashes(work), Msg::sixchar_clashes, m->name);
    if (opt_portability)
        mixed_equivalences(m);
}
