// The actions of the legacy statement forms (--std=legacy): END with the
// unit's name, EXIT and CYCLE, kind and length selectors, "::" declarations
// with their attributes, array sections and constructors, keyword
// arguments, and the INTENT findings they make possible.  Only rules that
// hold a legacy token call these, so classic input never reaches them;
// legacy_label, legacy_do_head and legacy_end_do, which classic rules call
// too, only keep this file's own bookkeeping.
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/diag.h"
#include "base/messages.h"
#include "base/options.h"
#include "lexer/token.h"
#include "lexer/tokenizer.h"
#include "parser/actions.h"
#include "parser/parser.h"
#include "symtab/declarations.h"
#include "symtab/references.h"
#include "symtab/symtab.h"
#include "typing/typing.h"

unsigned legacy_unit_kind = LU_PROGRAM;

namespace {

// The labels of the DO loops open, innermost last; 0 for a loop that END
// DO closes.
std::vector<int> open_do_labels;

// The attributes of the "::" declaration being read.
struct DeclAttributes {
    bool parameter, save, external, intrinsic, dimension;
    unsigned intent;  // 0, LA_IN, LA_OUT or LA_INOUT
    Token dims;
};
DeclAttributes attrs;

// The INTENT declarations of the module, in source order.
struct IntentDeclaration {
    int slot;
    unsigned intent;  // LA_IN, LA_OUT or LA_INOUT
    unsigned line;    // of the declaration
};
std::vector<IntentDeclaration> intents;

const char *unit_word(unsigned kind)
{
    switch (kind) {
    case LU_SUBROUTINE: return "SUBROUTINE";
    case LU_FUNCTION: return "FUNCTION";
    case LU_BLOCKDATA: return "BLOCK DATA";
    default: return "PROGRAM";
    }
}

}  // namespace

void legacy_end_unit(const Token *end, const Token *name)
{
    if (current_module == NO_MODULE)
        return;  // end_statement reports the END that closes nothing
    if (end->subclass != legacy_unit_kind) {
        report(Msg::end_closes_other_unit, end->line, end->col, unit_word(end->subclass),
               unit_word(legacy_unit_kind));
        return;
    }
    if (name && strcmp(slot_name(name->value.slot), slot_name(current_module)) != 0) {
        report(Msg::end_names_other_module, name->line, name->col, slot_name(name->value.slot));
    }
}

void legacy_label(const Token *label)
{
    while (!open_do_labels.empty() && open_do_labels.back() != 0 &&
           open_do_labels.back() == label->value.ival)
        open_do_labels.pop_back();
}

void legacy_do_head(const Token *label)
{
    open_do_labels.push_back(label ? label->value.ival : 0);
}

void legacy_end_do()
{
    if (!open_do_labels.empty())
        open_do_labels.pop_back();
}

void legacy_exit(const Token *keyword)
{
    if (!open_do_labels.empty())
        return;
    if (keyword->tclass == L_EXIT)
        report(Msg::exit_outside_loop, keyword->line, keyword->col);
    else
        report(Msg::cycle_outside_loop, keyword->line, keyword->col);
}

// gfortran's kinds are sizes in bytes, except that a complex of kind k
// has two parts of k bytes each.
void legacy_kind_value(Token *value)
{
    int32_t size = 0;
    if ((value->tclass & 15) == type_intg && (value->subclass & const_value))
        size = int_const_value(value);
    if (value->subclass & name_value)
        mark_used(value);
    if (declared_type == type_cplx)
        size *= 2;
    value->value.ival = size;
}

void legacy_length_value(Token *value)
{
    bool known = (value->tclass & 15) == type_intg && (value->subclass & const_value);
    int32_t n = known ? int_const_value(value) : SIZE_UNKNOWN;
    if (value->subclass & name_value)
        mark_used(value);
    value->value.ival = n > 0 ? n : SIZE_UNKNOWN;
}

void legacy_decl_begin() { attrs = DeclAttributes{}; }

void legacy_attribute(const Token *attr)
{
    switch (attr->subclass) {
    case LA_PARAMETER: attrs.parameter = true; break;
    case LA_SAVE: attrs.save = true; break;
    case LA_EXTERNAL: attrs.external = true; break;
    case LA_INTRINSIC: attrs.intrinsic = true; break;
    case LA_IN:
    case LA_OUT:
    case LA_INOUT: attrs.intent = attr->subclass; break;
    default: break;
    }
}

void legacy_dimension_attribute(const Token *dims)
{
    attrs.dimension = true;
    attrs.dims = *dims;
}

void legacy_declare(Token *entity, Token *initial)
{
    bool own_dims = (entity->subclass & LEGACY_ARRAY_ENTITY) != 0;
    Token length{};
    length.value.ival = entity->size;
    const bool own_length = (entity->subclass & LEGACY_OWN_LENGTH) != 0;
    Token name = *entity;
    name.subclass = 0;
    name.size = 0;
    if (attrs.dimension && !own_dims)
        declare_dimensions(&name, &attrs.dims);
    declare_typed(&name, own_length ? &length : nullptr);
    if (attrs.external)
        declare_external(&name);
    if (attrs.intrinsic)
        declare_intrinsic(&name);
    if (attrs.save)
        ensure_local(name.value.slot);
    if (attrs.intent != 0)
        intents.push_back({name.value.slot, attrs.intent, name.line});
    if (attrs.intent == LA_IN)
        if (LocalSymbol *s = hash_table[name.value.slot].local)
            s->intent_in = 1;
    if (initial) {
        if (attrs.parameter) {
            check_parameter_value(initial);
            define_parameter(&name, initial);
        } else {
            // An initial value is a DATA statement's.
            Token variable = name;
            primary_from_symbol(&name, &variable);
            mark_set(&variable);
        }
    }
}

void legacy_decl_end() { attrs = DeclAttributes{}; }

// The section stands for its array, as the array's name does, with a rank
// of its own and a size not known.
void legacy_section(Token *value, int rank)
{
    value->subclass |= whole_array | array_section | section_rank_bits(rank);
}

// A constructor is an array value of its first item's type, which nothing
// can be assigned to.
void legacy_constructor(Token *value)
{
    value->tclass &= 15;
    value->subclass = whole_array;
}

Token *legacy_keyword_argument(Token *list, const Token *keyword, Token *value)
{
    if (value->subclass & name_value)
        mark_used(value);
    if (strcmp(slot_name(keyword->value.slot), "KIND") == 0)
        return list;
    return new_list_token(list, value);
}

void legacy_end_module()
{
    for (const IntentDeclaration &d : intents) {
        const LocalSymbol *s = hash_table[d.slot].local;
        if (!s || !s->dummy_arg)
            continue;
        if (d.intent == LA_IN && s->assigned)
            report(Msg::intent_in_set, d.line, COL_WHOLE_STATEMENT, s->name);
        else if (d.intent == LA_OUT && s->used_before_set)
            report(Msg::intent_out_used, d.line, COL_WHOLE_STATEMENT, s->name);
    }
    intents.clear();
    open_do_labels.clear();
    legacy_unit_kind = LU_PROGRAM;
    attrs = DeclAttributes{};
}

void reset_legacy_actions()
{
    legacy_unit_kind = LU_PROGRAM;
    open_do_labels.clear();
    attrs = DeclAttributes{};
    intents.clear();
}
