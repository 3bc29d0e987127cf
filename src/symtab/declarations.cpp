// Declarations: the symbol-table effects of declarative statements and
// module headers, and their complaints.
#include "symtab/declarations.h"

#include "base/diag.h"
#include "base/messages.h"
#include "lexer/reader.h"
#include "base/options.h"
#include "lexer/token.h"
#include "symtab/symtab.h"
#include "symtab/intrinsics.h"
#include "symtab/constants.h"

// ---- Helpers ----

static int slot_of(const Token *name) { return name->value.slot; }
static const char *name_of(const Token *name) { return slot_name(slot_of(name)); }

static LocalSymbol *local_entry(const Token *name)
{
    ensure_local(slot_of(name));
    return hash_table[slot_of(name)].local;
}


static void set_class(LocalSymbol *e, int storage)
{
    e->type = (uint8_t)type_byte(data_type(e->type), storage);
}

// Pushes a header holding `list` (a list value, or none) on the front of the
// entry's chain; returns the header.
static TokenListRecord *push_list(LocalSymbol *e, const Token *name, Token *list)
{
    TokenListRecord *r = new_token_list_record(name);
    r->tokens = list ? list->next : nullptr;
    r->next = e->info.toklist;
    e->info.toklist = r;
    return r;
}

static void mark_ring_in_common(LocalSymbol *e)
{
    LocalSymbol *p = e;
    do {
        p->in_common = 1;
        p = p->equiv_next;
    } while (p != e);
}

// A procedure's info word holds its chain of headers or its row of the
// intrinsic table, a namelist's its chain of item lists: nothing else may
// be stored there.
static bool is_procedure_or_group(const LocalSymbol *e)
{
    int storage = storage_class(e->type);
    return storage == class_subprog || storage == class_stmt_fun || storage == class_namelist ||
           e->external || e->intrinsic;
}

static bool same_ring(LocalSymbol *a, LocalSymbol *b)
{
    for (LocalSymbol *p = a->equiv_next; p != a; p = p->equiv_next)
        if (p == b)
            return true;
    return a == b;
}

// ---- Types and dimensions ----

// A type statement may name an intrinsic; it must then agree with the
// function's result, or for a generic one with an accepted argument type.
static void check_intrinsic_type(const Token *name, const LocalSymbol *e, int t, int32_t size)
{
    const IntrinsicEntry *fn = e->info.intrinsic;
    if (!fn)
        return;
    bool fits;
    if (fn->result_type == type_genr) {
        unsigned bit = t == type_cplx && size != SIZE_DEFAULT ? ARG_SIZED_COMPLEX : 1u << t;
        fits = (fn->arg_types & bit) != 0;
    } else if (fn->rule == rule_part && t == type_dble) {
        fits = true;  // REAL and AIMAG of a double complex
    } else {
        int rt;
        int32_t rs;
        intrinsic_fixed_result(fn, rt, rs);
        fits = rt == t && (rs == size || rs == SIZE_UNKNOWN);
    }
    if (fits)
        return;
    report(Msg::declared_type_invalid, name->line, name->col, sized_type_name(t, size), name_of(name));
}

void declare_type(const Token *name, int t, int32_t size)
{
    HashEntry *h = &hash_table[slot_of(name)];
    if (!h->local) {
        new_local(slot_of(name), t, class_variable)->size = size;
        return;
    }
    LocalSymbol *e = h->local;
    if (e->intrinsic)
        check_intrinsic_type(name, e, t, size);
    if (data_type(e->type) != type_undf) {
        report(Msg::redeclared, name->line, name->col, name_of(name));
        return;
    }
    e->type = (uint8_t)type_byte(t, storage_class(e->type));
    e->size = size;
}

void declare_dimensions(const Token *name, const Token *dims)
{
    LocalSymbol *e = local_entry(name);
    // A constant's info word is its value, a module or ENTRY name's its
    // chain of definitions: neither has room for a dimension word.
    if (storage_class(e->type) != class_variable || e->parameter || e->entry_point) {
        report(Msg::cannot_dimension, name->line, name->col, name_of(name));
        return;
    }
    e->array = 1;
    if (e->info.dims != 0) {
        report(Msg::array_redimensioned, name->line, name->col);
        return;
    }
    e->info.dims = make_dims((uint32_t)dims->tclass, dims->subclass);
}

void declare_argument(const Token *name) { local_entry(name)->dummy_arg = 1; }

// ---- COMMON and EQUIVALENCE ----

void declare_common_block(const Token *block, Token *items)
{
    int slot = slot_of(block);
    if (!hash_table[slot].global_common)
        new_global(slot, type_comm, class_common);
    if (!hash_table[slot].local_common)
        new_local(slot, type_comm, class_common);
    LocalSymbol *c = hash_table[slot].local_common;
    if (items)
        push_list(c, block, items);
    c->used = 1;
    c->set = 1;
}

void declare_in_common(const Token *name)
{
    LocalSymbol *e = local_entry(name);
    if (e->in_common)
        report(Msg::two_common_blocks, name->line, name->col);
    else if (e->entry_point || e->parameter || e->dummy_arg || e->external || e->intrinsic)
        report(Msg::not_in_common, name->line, name->col);
    mark_ring_in_common(e);
}

void equivalence_pair(const Token *first, const Token *other)
{
    LocalSymbol *a = local_entry(first);
    LocalSymbol *b = local_entry(other);
    if (a == b || a->parameter || b->parameter || a->entry_point || b->entry_point ||
        a->dummy_arg || b->dummy_arg || a->external || b->external) {
        report(Msg::bad_equivalence, first->line, first->col);
    } else if (!same_ring(a, b)) {
        // Exchanging the links of two members of one ring would split it;
        // a pair already joined is left as it is.
        LocalSymbol *t = a->equiv_next;
        a->equiv_next = b->equiv_next;
        b->equiv_next = t;
    }
    if (a->in_common || b->in_common)
        mark_ring_in_common(a);
}

// ---- EXTERNAL and INTRINSIC ----

// A declared procedure is a subprogram; a variable's info word meant
// something else, so its chain starts empty.  A namelist group cannot be
// one: its chain of item lists stays as it is, and nullptr tells the caller
// to stop.
static LocalSymbol *procedure_entry(const Token *name)
{
    HashEntry *h = &hash_table[slot_of(name)];
    if (!h->local) {
        LocalSymbol *e = new_local(slot_of(name), type_undf, class_subprog);
        e->info = {};
        return e;
    }
    LocalSymbol *e = h->local;
    if (storage_class(e->type) == class_namelist) {
        report(Msg::not_a_procedure, name->line, name->col, name_of(name));
        return nullptr;
    }
    if (storage_class(e->type) == class_variable)
        e->info = {};
    set_class(e, class_subprog);
    return e;
}

void declare_external(const Token *name)
{
    LocalSymbol *e = procedure_entry(name);
    if (!e)
        return;
    if (e->intrinsic) {
        report(Msg::intrinsic_and_external, name->line, name->col, name_of(name));
    } else {
        e->external = 1;
        // A dummy procedure stands for whatever is passed; it has no global
        // meaning of its own.
        if (!e->dummy_arg) {
            if (!hash_table[slot_of(name)].global)
                new_global(slot_of(name), type_undf, class_subprog);
            push_list(e, name, nullptr)->declared_external = 1;
        }
    }
    e->declared_external = 1;
}

void declare_intrinsic(const Token *name)
{
    LocalSymbol *e = procedure_entry(name);
    if (!e)
        return;
    e->named_intrinsic = 1;
    if (e->external) {
        report(Msg::intrinsic_and_external, name->line, name->col, name_of(name));
    } else {
        const IntrinsicEntry *fn = find_intrinsic(name_of(name));
        if (!fn) {
            report(Msg::unknown_intrinsic, name->line, name->col, name_of(name));
            declare_external(name);
            return;
        }
        e->intrinsic = 1;
        e->info.intrinsic = fn;
    }
    e->declared_external = 1;
}

// ---- IMPLICIT, PARAMETER, DATA names, NAMELIST ----

void set_implicit(int t, int first, int last, int32_t size)
{
    if (last < first) {
        emit_error_here(Msg::implicit_range_order);
        return;
    }
    for (int c = first; c <= last; ++c)
        if (c >= 'A' && c <= 'Z') {
            implicit_types[c - 'A'] = t;
            implicit_sizes[c - 'A'] = size;
        }
}

void set_implicit_length(int length, int first, int last)
{
    for (int c = first; c <= last; ++c)
        if (c >= 'A' && c <= 'Z')
            implicit_lengths[c - 'A'] = length;
}

// The type is taken now, so a type statement after the PARAMETER statement
// does not change how the value was read.
void define_parameter(const Token *name, const Token *value)
{
    LocalSymbol *e = local_entry(name);
    // The value would be stored over a chain, a table row or dimensions.
    if (is_procedure_or_group(e) || e->array) {
        report(Msg::not_a_parameter, name->line, name->col, name_of(name));
        return;
    }
    e->set = 1;
    e->parameter = 1;
    if (effective_type(e) == type_intg)
        e->info.value = int_const_value(value);
}

void check_parameter_name(const Token *name)
{
    LocalSymbol *e = local_entry(name);
    if (!e->parameter) {
        report(Msg::must_be_parameter, name->line, name->col);
        e->parameter = 1;  // said once is enough
    }
    if (!e->set)
        e->used_before_set = 1;
    e->used = 1;
}

void define_namelist(const Token *group, Token *items)
{
    if (hash_table[slot_of(group)].local) {
        report(Msg::name_in_use, group->line, group->col);
        return;
    }
    LocalSymbol *e = new_local(slot_of(group), type_naml, class_namelist);
    push_list(e, group, items);
}

// ---- Module headers, ENTRY, statement functions ----

void define_module(int t, const Token *name, Token *dummies, int32_t size)
{
    int slot = slot_of(name);
    HashEntry *h = &hash_table[slot];
    if (h->global)
        h->global->type = (uint8_t)type_byte(t, class_subprog);  // a definition beats an invocation
    else
        new_global(slot, t, class_subprog);
    // Inside its own body the module's name is a variable: the function
    // result, or a name of type subr, prog or data.
    if (!h->local)
        new_local(slot, t, class_variable)->size = size;
    LocalSymbol *e = h->local;
    if (!e->entry_point)
        e->info = {};
    push_list(e, name, dummies);
    e->entry_point = 1;
    if (opt_library)
        e->library = 1;
    if (t == type_prog)
        e->used = 1;  // a main program counts as invoked
}

int mark_module_name(const Token *name) { return slot_of(name); }

void define_entry(const Token *name, Token *dummies, int module)
{
    const LocalSymbol *m = module >= 0 ? hash_table[module].local : nullptr;
    int t = m ? data_type(m->type) : type_prog;
    // The definitions would be pushed on a procedure's or a group's chain,
    // over an intrinsic's table row, or over an array's dimensions.
    const LocalSymbol *e = hash_table[slot_of(name)].local;
    bool taken = e && (is_procedure_or_group(e) || e->array);
    switch (t) {
    case type_comm:
    case type_prog:
    case type_data:
        report(Msg::entry_here, name->line, COL_WHOLE_STATEMENT);
        break;
    default:
        if (taken)
            report(Msg::not_an_entry_point, name->line, name->col, name_of(name));
        else if (t == type_subr)
            define_module(type_subr, name, dummies);
        else  // a function: the entry's type comes from a type statement or IMPLICIT
            define_module(type_undf, name, dummies);
        break;
    }
}

void define_stmt_function(const Token *name, Token *dummies)
{
    HashEntry *h = &hash_table[slot_of(name)];
    LocalSymbol *e;
    if (!h->local) {
        e = new_local(slot_of(name), type_undf, class_stmt_fun);
        e->info = {};
    } else {
        e = h->local;
        // A statement function may be defined again; a subprogram, an
        // intrinsic or a namelist group keeps what its info word holds.
        int storage = storage_class(e->type);
        if (storage == class_subprog || storage == class_namelist || e->intrinsic) {
            report(Msg::not_a_statement_function, name->line, name->col, name_of(name));
            return;
        }
        if (storage == class_variable)
            e->info = {};
    }
    TokenListRecord *r = push_list(e, name, dummies);
    // The references are checked against the dummies in source order.  The
    // list value is pointed at the new head too, or it would keep only the
    // former head, now the last record.
    r->tokens = reverse_list(r->tokens);
    if (dummies)
        dummies->next = r->tokens;
    if (storage_class(e->type) == class_variable)
        set_class(e, class_stmt_fun);
    e->external = 1;
}

// Statement function bodies read their dummies before anything could set
// them; among the declarations no use can really precede a setting.
void clear_used_before_set()
{
    for (int i = 0; i < local_symbol_count; ++i) {
        LocalSymbol *e = &local_symtab[i];
        if (storage_class(e->type) == class_variable && !e->parameter)
            e->used_before_set = 0;
    }
}
