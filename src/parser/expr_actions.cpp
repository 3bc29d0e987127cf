// Actions of the expression grammar: primaries, array elements, function
// references and substrings, the division check and the restricted
// expressions; and the -grammar printouts of values.
#include <cstdio>

#include "base/diag.h"
#include "base/messages.h"
#include "base/long_options.h"
#include "base/run.h"
#include "base/options.h"
#include "parser/statement_facts.h"
#include "lexer/token.h"
#include "lexer/tokenizer.h"
#include "parser/actions.h"
#include "parser/parser.h"
#include "symtab/references.h"
#include "typing/typing.h"
#include "symtab/symtab.h"

void print_expr(const Token *value)
{
    if (opt_grammar)
        fprintf(report_stream, "\nexpr: class=0x%x subclass=0x%x", (unsigned)value->tclass,
                value->subclass);
}

void print_production(const char *text)
{
    if (opt_grammar)
        fprintf(report_stream, "\nproduction: S%s", text ? text : "");
}

void name_primary(const Token *name, Token *result)
{
    ensure_local(name->value.slot);
    primary_from_symbol(name, result);
}

void literal_value(Token *value, int data_type)
{
    value->tclass = data_type;
    int t = data_type;
    bool double_parts = data_type == type_cplx && value->size == 1;
    value->size = double_parts ? sized_type(t, 2 * default_size(type_dble)) : SIZE_DEFAULT;
    value->subclass = const_value | literal_number | constant_expr;
}

void text_literal(Token *value, int data_type)
{
    const char *text = value->value.text;
    value->tclass = data_type;
    // A string's length came with its token; it is a size of the legacy
    // dialect only.
    int length = value->size;
    value->size = data_type == type_char && length > 0 ? sized_type(data_type, length) : SIZE_DEFAULT;
    value->subclass = const_value | constant_expr;
    print_production(text);
    if (data_type == type_holl && opt_portability && opt_hollerith)
        report(Msg::hollerith_not_portable, value->line, value->col);
}

void divide(const Token *left, const Token *op, const Token *right, Token *result)
{
    type_operation(left, op, right, result);
    if (opt_division && !(right->subclass & const_value))
        report(Msg::possible_division_by_zero, op->line, op->col);
}

void element_value(Token *element, const Token *subscripts, const char *label)
{
    check_subscripts(element, subscripts);
    note_element(element, subscripts);
    if (opt_grammar)
        print_arglist(label, subscripts);
    element->subclass &= ~whole_array;
}

void subscript_check(const Token *value)
{
    mark_if_name(value);
    if ((value->tclass & 15) != type_intg && opt_truncation)
        report(Msg::subscript_not_integer, value->line, value->col);
}

// Nested references share the one complex_context flag: each name keeps
// whether the flag was on before it, and only a reference that turned it on
// turns it off.
void function_name_begin(Token *name)
{
    if (complex_context)
        name->subclass |= saved_complex_context;
    complex_context = true;
}

void function_ref_end(Token *ref, Token *args)
{
    if (!(ref->subclass & saved_complex_context))
        complex_context = false;
    Token name = *ref;
    name.subclass &= ~saved_complex_context;
    // An empty "()" is a list without records; it stands where the name
    // does, as a CALL without parentheses, so that a count error on it has
    // a position.
    Token no_args{};
    no_args.line = ref->line;
    no_args.col = ref->col;
    if (!args)
        args = &no_args;
    record_function_call(&name, args);
    type_function_result(&name, args, ref);
    if (opt_grammar)
        print_arglist("function", args);
}

// The substring keeps the name's bits, the saved one included.
void substring_of_name(Token *value)
{
    if (!(value->subclass & saved_complex_context))
        complex_context = false;
}

// An omitted bound has the class -1.
static int32_t constant_bound(const Token *bound, int32_t omitted)
{
    if (bound->tclass == -1)
        return omitted;
    if ((bound->tclass & 15) != type_intg || !(bound->subclass & const_value))
        return 0;
    return int_const_value(bound);
}

void substring_range_value(Token *range, const Token *lower, const Token *upper)
{
    if (!legacy_dialect())
        return;
    range->value.ival = constant_bound(lower, 1);
    range->size = constant_bound(upper, SUBSTRING_END);
}

void substring_length(Token *value, const Token *range)
{
    if (!legacy_dialect() || data_type(value->tclass) != type_char)
        return;
    int32_t first = range->value.ival, last = range->size;
    if (last == SUBSTRING_END)
        last = item_bytes(type_char, value->size);
    int t = type_char;
    value->size = first > 0 && last >= first ? sized_type(t, last - first + 1) : SIZE_UNKNOWN;
}

void mark_if_name(const Token *value)
{
    if (value->subclass & name_value)
        mark_used(value);
}

void int_const_check(const Token *value)
{
    mark_if_name(value);
    if (!(value->subclass & const_value))
        report(Msg::constant_expression_expected, value->line, value->col);
    else if ((value->tclass & 15) != type_intg)
        report(Msg::integer_expression_expected, value->line, value->col);
}
