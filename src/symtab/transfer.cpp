// End-of-module transfer of definitions, invocations, common declarations
// and call links from the local table into the global table.
#include "symtab/transfer.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/findings.h"
#include "base/messages.h"
#include "base/run.h"
#include "base/options.h"
#include "lexer/token.h"
#include "symtab/symtab.h"
#include "symtab/value_bits.h"

template <typename T>
static T *new_records(size_t count, FatalMessage failure)
{
    return (T *)allocate_records(count, sizeof(T), failure);
}

constexpr FatalMessage ARGLIST_FAILURE = Msg::argument_list_space;

bool keep_list_names;

// The names of a list's items in source order (the list runs last first);
// an item that is no name has an empty one.
static const char *const *item_names(const Token *list, int n, bool all_names,
                                      FatalMessage failure)
{
    auto **names = new_records<const char *>((size_t)n, failure);
    int i = n;
    for (const Token *t = list; t; t = t->next) {
        --i;
        const char *name = all_names || (t->subclass & name_value) ? slot_name(t->value.slot) : "";
        char *copy = new_records<char>(strlen(name ? name : "") + 1, failure);
        strcpy(copy, name ? name : "");
        names[i] = copy;
    }
    return names;
}

// ---- Elements ----

// The local entry of a value that is a bare name, else none.
static const LocalSymbol *name_entry(const Token *v)
{
    if (!(v->subclass & name_value))
        return nullptr;
    return hash_table[v->value.slot].local;
}

static uint32_t dims_of(const LocalSymbol *s) { return s->array ? s->info.dims : DIMS_SCALAR; }

static void describe_actual(ArgListItem *item, const Token *v)
{
    item->type = (uint8_t)(v->tclass & 0xFF);
    item->size = v->size;
    if (const LocalSymbol *s = name_entry(v)) {
        item->dims = dims_of(s);
        item->array = s->array;
        item->declared_external = s->declared_external;
        item->intent_in = s->intent_in;
    }
    if (v->subclass & array_section)
        item->dims = make_dims(section_rank(v->subclass), 0);  // a size not known
    item->array_element = item->array && !(v->subclass & whole_array);
    if (v->subclass & lvalue) {
        // The variable as it stood when the argument was read, before the
        // call itself marked it.
        item->lvalue = 1;
        item->set = (v->subclass & var_set) != 0;
        item->assigned = (v->subclass & var_assigned) != 0;
        item->used_before_set = (v->subclass & var_used_before_set) != 0;
    } else {
        // A value the callee cannot change counts as already set.
        item->set = 1;
    }
}

static void describe_dummy(ArgListItem *item, const Token *d)
{
    const LocalSymbol *s = name_entry(d);
    if (!s) {
        // The alternate-return dummy, or a name that lost its entry.
        item->type = (uint8_t)(d->tclass & 0xFF);
        return;
    }
    item->dims = dims_of(s);
    item->type = (uint8_t)type_byte(effective_type(s), storage_class(s->type));
    item->size = effective_size(s);
    item->lvalue = 1;
    item->set = s->set;
    item->assigned = s->assigned;
    item->used_before_set = s->used_before_set;
    item->array = s->array;
    item->declared_external = s->declared_external;
}

// The list runs last item first; the elements stand in source order.
static ArgList *make_arg_list(const Token *list, void (*describe)(ArgListItem *, const Token *))
{
    int n = list_length(list);
    ArgList *l = new_records<ArgList>(1, ARGLIST_FAILURE);
    l->arg_count = (int16_t)n;
    if (n > 0) {
        l->args = new_records<ArgListItem>((size_t)n, ARGLIST_FAILURE);
        int i = n;
        for (const Token *t = list; t; t = t->next)
            describe(&l->args[--i], t);
    }
    return l;
}

// ---- List makers ----

ArgList *make_call_list(const Token *list)
{
    ArgList *l = make_arg_list(list, describe_actual);
    l->invocation = 1;
    return l;
}

ArgList *make_definition_list(const Token *list)
{
    ArgList *l = make_arg_list(list, describe_dummy);
    l->definition = 1;
    if (keep_list_names && l->arg_count > 0)
        l->names = item_names(list, l->arg_count, false, ARGLIST_FAILURE);
    return l;
}

ArgList *make_bare_list() { return new_records<ArgList>(1, Msg::external_declaration_space); }

ComList *make_common_list(const Token *list)
{
    constexpr FatalMessage failure = Msg::common_list_space;
    int n = list_length(list);
    ComList *l = new_records<ComList>(1, failure);
    l->var_count = (int16_t)n;
    if (n > 0) {
        l->vars = new_records<ComListItem>((size_t)n, failure);
        int i = n;
        for (const Token *t = list; t; t = t->next) {
            ComListItem *item = &l->vars[--i];
            if (const LocalSymbol *s = hash_table[t->value.slot].local) {
                item->dims = dims_of(s);
                item->type = (uint8_t)effective_type(s);
                item->size = effective_size(s);
            } else {
                item->dims = DIMS_SCALAR;
            }
        }
        if (keep_list_names)
            l->names = item_names(list, n, true, failure);
    }
    return l;
}

// ---- The transfer ----

static GlobalSymbol *module_symbol;  // the module being transferred

static GlobalSymbol *expect_global(GlobalSymbol *g, const char *what, const char *name)
{
    if (!g)
        fprintf(stderr, "\nOops! %s %s not in global symtab", what, name);
    return g;
}

// What every argument list shares: where it stands and the type the module
// gives the subprogram's name.  Pushed in front, so that lists visited
// newest first end up in source order.
static void attach_arg_list(ArgList *l, const TokenListRecord *h, LocalSymbol *e, GlobalSymbol *g)
{
    l->type = (uint8_t)type_byte(effective_type(e), class_subprog);
    l->size = effective_size(e);
    l->module = module_symbol;
    l->file_name = h->file_name;
    l->line = h->line;
    l->source_file = source_file_name;
    l->next = g->info.arglist;
    g->info.arglist = l;
    e->info.arglist = l;
}

// The module's own name and its ENTRY names.
static void transfer_definitions(LocalSymbol *e, GlobalSymbol *g)
{
    for (const TokenListRecord *h = e->info.toklist; h; h = h->next)
        attach_arg_list(make_definition_list(h->tokens), h, e, g);
    if (e->set)
        g->set = 1;
    if (e->used)
        g->used = 1;
    if (e->declared_external)
        g->declared_external = 1;
    if (e->library)
        g->library = 1;
    if (g != module_symbol) {
        make_entry_point(g, module_symbol);
    }
}

// Another subprogram the module invokes, declares EXTERNAL or passes on.
static void transfer_references(LocalSymbol *e, GlobalSymbol *g)
{
    for (const TokenListRecord *h = e->info.toklist; h; h = h->next) {
        bool bare = h->declared_external || h->passed_as_argument;
        ArgList *l = bare ? make_bare_list() : make_call_list(h->tokens);
        l->external = h->declared_external;
        l->argument = h->passed_as_argument;
        attach_arg_list(l, h, e, g);
    }
    if (e->used)
        g->used = 1;
    if (opt_global)
        fprintf(report_stream, "\nmodule %s local used=%d global used=%d", g->name, (int)e->used,
                (int)g->used);
    if (e->used)
        add_call_link(module_symbol, g, Msg::call_link_space);
}

// All COMMON statements of the module that name the block, joined into one
// list: the latest statement's items come first, so the joined list still
// runs from the last variable in storage back to the first.
static void transfer_common(LocalSymbol *e, GlobalSymbol *g)
{
    const TokenListRecord *first = e->info.toklist;
    Token *joined = nullptr, *tail = nullptr;
    for (const TokenListRecord *h = first; h; h = h->next) {
        if (!h->tokens)
            continue;
        if (tail)
            tail->next = h->tokens;
        else
            joined = h->tokens;
        for (tail = h->tokens; tail->next; tail = tail->next) {
        }
    }
    ComList *l = make_common_list(joined);
    l->module = module_symbol;
    l->line = first->line;
    l->file_name = first->file_name;
    l->source_file = source_file_name;
    l->next = g->info.comlist;
    g->info.comlist = l;
    e->info.comlist = l;
}

static void transfer_entry(LocalSymbol *e)
{
    if (e->dummy_arg || e->intrinsic || e->array)
        return;
    // A module or ENTRY name made a PARAMETER may hold the constant's value
    // in its info word in place of its chain of headers: nothing in it can
    // be trusted.  Any other parameter invoked later had its info reset to
    // a chain when it became a subprogram.
    if (e->parameter && e->entry_point)
        return;
    HashEntry *slot = &hash_table[slot_search(e->name)];
    switch (storage_class(e->type)) {
    case class_variable:
        if (e->entry_point)
            if (GlobalSymbol *g = expect_global(slot->global, "subprog", e->name))
                transfer_definitions(e, g);
        break;
    case class_subprog:
        if (GlobalSymbol *g = expect_global(slot->global, "subprog", e->name))
            transfer_references(e, g);
        break;
    case class_common:
        if (e->info.toklist)
            if (GlobalSymbol *g = expect_global(slot->global_common, "common block", e->name))
                transfer_common(e, g);
        break;
    default:
        break;  // statement functions and namelists stay local
    }
}

void transfer_module(int module)
{
    GlobalSymbol *m = hash_table[module].global;
    if (!m) {
        fprintf(stderr, "\nOops: module %s not in global symtab", slot_name(module));
        return;
    }
    if (m->entry_point) {
        // Printed as it stands; it is about the run, not a line of the file.
        const LocalSymbol *e = hash_table[module].local;
        report_at(Msg::entry_redefined, e ? e->file_name : reading_file_name, e ? e->line : 0,
                  m->name, m->name);
        m->assoc.host = nullptr;
    }
    m->entry_point = 0;
    module_symbol = m;
    for (int i = 0; i < local_symbol_count; ++i)
        transfer_entry(&local_symtab[i]);
    module_symbol = nullptr;
}
