// References and usage tracking: the marks that uses, settings and
// invocations leave on local entries, and the checks made at references.
#include "symtab/references.h"

#include <cstdio>

#include "base/diag.h"
#include "base/messages.h"
#include "base/options.h"
#include "lexer/token.h"
#include "symtab/symtab.h"
#include "symtab/intrinsics.h"
#include "symtab/value_bits.h"

// ---- Helpers ----

// Expression values carry a class word (a byte) in tclass, so the token
// codes of identifiers can never be mistaken for one.
static bool is_name(const Token *v)
{
    return v->tclass == IDENT || v->tclass == ARRAYID || (v->subclass & name_value);
}

static int slot_of(const Token *v) { return v->value.slot; }
static const char *name_of(const Token *v) { return slot_name(slot_of(v)); }

// A namelist group is not a procedure: its chain of item lists stays as it
// is, and the reference records nothing.
static bool refuse_namelist(const Token *name, const LocalSymbol *e)
{
    if (storage_class(e->type) != class_namelist)
        return false;
    report(Msg::not_a_procedure, name->line, name->col, name_of(name));
    return true;
}

static LocalSymbol *local_entry(const Token *v)
{
    ensure_local(slot_of(v));
    return hash_table[slot_of(v)].local;
}

static void set_class(LocalSymbol *e, int storage)
{
    e->type = (uint8_t)type_byte(data_type(e->type), storage);
}

static void set_data_type(LocalSymbol *e, int t)
{
    e->type = (uint8_t)type_byte(t, storage_class(e->type));
}

// A procedure known by the global table; dummy procedures stay local,
// since what they stand for is decided by each caller.
static void ensure_global(const Token *name, const LocalSymbol *e)
{
    if (!e->dummy_arg && !hash_table[slot_of(name)].global)
        new_global(slot_of(name), type_undf, class_subprog);
}

// Visits every member of the entry's equivalence ring, the entry first.
template <typename Fn>
static void on_ring(LocalSymbol *e, Fn fn)
{
    LocalSymbol *p = e;
    do {
        fn(p);
        p = p->equiv_next;
    } while (p != e);
}

// ---- Marks ----

void (*used_before_set_hook)(const LocalSymbol *entry, const Token *value);

void mark_used(const Token *v)
{
    if (!is_name(v))
        return;
    LocalSymbol *e = local_entry(v);
    if (used_before_set_hook && !e->set && !e->used_before_set)
        used_before_set_hook(e, v);
    on_ring(e, [](LocalSymbol *p) {
        if (!p->set)
            p->used_before_set = 1;
        p->used = 1;
    });
}

void mark_set(const Token *v)
{
    if (!is_name(v))
        return;
    on_ring(local_entry(v), [](LocalSymbol *p) {
        p->set = 1;
        p->assigned = 1;
    });
}

void mark_do_index(const Token *v)
{
    if (!is_name(v))
        return;
    mark_set(v);
    mark_used(v);
    local_entry(v)->used_before_set = 0;
}

void mark_actual_argument(const Token *v)
{
    if (!is_name(v))
        return;
    HashEntry *h = &hash_table[slot_of(v)];
    LocalSymbol *e = h->local;
    if (!e) {
        e = new_local(slot_of(v), type_undf, class_variable);
    } else if (storage_class(e->type) == class_subprog && !e->intrinsic) {
        // An intrinsic's info holds its table row, not a chain; the
        // transfer never records intrinsics anyway.
        attach_token_list(e, v, nullptr)->passed_as_argument = 1;
    }
    // The callee may change it; whether it is definitely assigned is unknown.
    on_ring(e, [](LocalSymbol *p) { p->set = 1; });
}

void mark_pure_argument(const Token *v)
{
    if (!is_name(v))
        return;
    LocalSymbol *e = local_entry(v);
    if (storage_class(e->type) == class_subprog)
        mark_actual_argument(v);
    else
        mark_used(v);
}

TokenListRecord *attach_token_list(LocalSymbol *e, const Token *name, Token *list)
{
    TokenListRecord *r = new_token_list_record(name);
    r->tokens = list ? list->next : nullptr;
    r->next = e->info.toklist;
    e->info.toklist = r;
    return r;
}

// ---- Invocations ----

void record_function_call(const Token *name, Token *args)
{
    int slot = slot_of(name);
    LocalSymbol *e = hash_table[slot].local;
    if (!e) {
        e = new_local(slot, type_undf, class_subprog);
        e->info = {};
    } else if (storage_class(e->type) == class_variable) {
        set_class(e, class_subprog);
        e->info = {};
    }

    bool group = refuse_namelist(name, e);

    // An undeclared name that matches an intrinsic is taken for it, unless
    // EXTERNAL or an earlier invocation made it the user's own.
    if (!e->external && !e->intrinsic && !group) {
        if (const IntrinsicEntry *fn = find_intrinsic(name_of(name))) {
            e->intrinsic = 1;
            e->info.intrinsic = fn;
        }
    }

    // Expression arguments had their operands marked when they were typed.
    for (const Token *a = args ? args->next : nullptr; a; a = a->next) {
        if (!is_name(a))
            continue;
        if (opt_pure || e->intrinsic) {
            mark_pure_argument(a);
        } else {
            mark_actual_argument(a);
            mark_used(a);
        }
    }

    int storage = storage_class(e->type);
    if (e->intrinsic) {
        check_intrinsic_call(args, e->info.intrinsic, name);
    } else if (storage == class_subprog) {
        e->external = 1;
        ensure_global(name, e);
        attach_token_list(e, name, args);
    } else if (storage == class_stmt_fun) {
        e->external = 1;
        check_stmt_function_call(e, name, args);
    }
    e->used = 1;
    e->invoked_as_function = 1;
}

void record_subroutine_call(const Token *name, Token *args)
{
    int slot = slot_of(name);
    LocalSymbol *e = hash_table[slot].local;
    if (!e) {
        e = new_local(slot, type_subr, class_subprog);
        e->info = {};
    } else if (refuse_namelist(name, e)) {
        return;
    }
    // An intrinsic subroutine of the legacy dialect (MVBITS, GETARG ...)
    // is taken for itself unless EXTERNAL made the name the user's own.
    if (!e->external && !e->intrinsic && storage_class(e->type) != class_stmt_fun)
        if (const IntrinsicEntry *fn = find_intrinsic_subroutine(name_of(name))) {
            if (storage_class(e->type) == class_variable)
                e->info = {};
            e->intrinsic = 1;
            e->info.intrinsic = fn;
        }
    bool untyped = data_type(e->type) == type_undf;
    // The table row of an intrinsic is what the check below needs.
    if (storage_class(e->type) == class_variable || (untyped && !e->intrinsic))
        e->info = {};
    if (untyped)
        set_data_type(e, type_subr);
    set_class(e, class_subprog);

    if (e->intrinsic) {
        check_intrinsic_call(args, e->info.intrinsic, name);
    } else {
        e->external = 1;
        ensure_global(name, e);
        attach_token_list(e, name, args);
    }
    // Not invoked_as_function: a name only CALLed keeps the type subr.
    e->used = 1;
}

// ---- Checks at references ----

void check_subscripts(const Token *array, const Token *subs)
{
    int slot = slot_of(array);
    const LocalSymbol *e = hash_table[slot].local;
    if (!e) {
        // The tokenizer calls a name an array only for a dimensioned entry.
        fprintf(stderr, "\nOops -- undeclared variable %s has dim info", slot_name(slot));
        new_local(slot, type_undf, class_variable);
        return;
    }
    int n = list_length(subs ? subs->next : nullptr);
    if ((uint32_t)n != dim_count(e->info.dims)) {
        const Token *at = subs ? subs : array;
        report(Msg::wrong_subscript_count, at->line, at->col, slot_name(slot));
    }
}

void check_namelist_io(const Token *group, int stmt_keyword)
{
    int slot = slot_of(group);
    LocalSymbol *e = hash_table[slot].local;
    if (!e) {
        fprintf(stderr, "\nOops -- undeclared identifier %s is a namelist", slot_name(slot));
        e = new_local(slot, type_naml, class_namelist);
    }
    if (!e->info.toklist)
        return;
    for (const Token *item = e->info.toklist->tokens; item; item = item->next) {
        if (stmt_keyword == tok_READ)
            mark_set(item);
        else
            mark_used(item);
    }
}

// The first mention of the variable gives it no type yet worth checking.
static void check_integer_variable(const Token *v)
{
    int slot = slot_of(v);
    const LocalSymbol *e = hash_table[slot].local;
    if (!e) {
        new_local(slot, type_undf, class_variable);
        return;
    }
    if (effective_type(e) != type_intg) {
        report(Msg::must_be_integer, v->line, v->col, slot_name(slot));
    }
}

void check_assigned_goto_variable(const Token *v)
{
    if (!is_name(v))
        return;
    check_integer_variable(v);
    mark_used(v);
}

void check_assign_variable(const Token *v)
{
    if (!is_name(v))
        return;
    check_integer_variable(v);
    // A label is stored, not a value computed: set, but not assigned.
    on_ring(local_entry(v), [](LocalSymbol *p) { p->set = 1; });
}

void check_return(int module, const Token *token)
{
    const LocalSymbol *m = module >= 0 ? hash_table[module].local : nullptr;
    int t = m ? data_type(m->type) : type_prog;
    if (t == type_subr)
        return;
    if (t == type_prog || t == type_data) {
        if (token->tclass == tok_RETURN)
            report(Msg::return_here, token->line, token->col);
        return;
    }
    // A function: its result and each ENTRY name must have a value by now.
    for (int i = 0; i < local_symbol_count; i++) {
        const LocalSymbol *e = &local_symtab[i];
        if (storage_class(e->type) == class_variable && e->entry_point && !e->set) {
            report(Msg::result_not_set, token->line, token->col, e->name);
        }
    }
}
