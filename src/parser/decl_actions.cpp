// Actions of the declarative statements: PARAMETER values, IMPLICIT,
// type lengths, array bounds, COMMON and NAMELIST item lists.
#include <cstdint>
#include <cstring>

#include "base/diag.h"
#include "base/messages.h"
#include "base/options.h"
#include "lexer/token.h"
#include "lexer/tokenizer.h"
#include "parser/actions.h"
#include "parser/parser.h"
#include "symtab/references.h"
#include "typing/typing.h"
#include "symtab/declarations.h"
#include "symtab/symtab.h"

// Checks the values of declarative statements and hands what they declare to the symbol table. A
// type specifier lives in the shared declared_type, declared_size and declared_length: start_type
// resets them, set_type_size refines them, and declare_typed and implicit_letters read them for
// the items that follow, so that order must hold. Two flags let IMPLICIT and IMPLICIT NONE detect
// each other whichever comes first. COMMON lists carry the comma bit of their latest item, from
// which missing and trailing commas are found. A PARAMETER value gets at most one finding, and
// none when its type is undefined.
void check_parameter_value(const Token *value)
{
    int t = value->tclass & 15;
    if (t == type_undf)
        return;
    if (t > type_char)
        report(Msg::value_expression_expected, value->line, value->col);
    else if (!(value->subclass & constant_expr))
        report(Msg::constant_expression_expected, value->line, value->col);
    else if (!(value->subclass & const_value) && opt_f77) {
        report(Msg::nonstandard_parameter_value, value->line, value->col);
    }
}

void implicit_with_types(const Token *keyword)
{
    // Cleared before the conflict test, so the context ends on the error path too.
    implicit_context = false;
    if (implicit_none_seen)
        report(Msg::conflicts_with_implicit_none, keyword->line, keyword->col);
    else
        implicit_seen = true;
}

void implicit_none(const Token *keyword, const Token *word)
{
    implicit_context = false;
    // Only NONE is accepted after the keyword; another word, or a conflict, leaves
    // implicit_none_seen unset.
    if (strcmp(slot_name(word->value.slot), "NONE") != 0)
        report(Msg::unknown_keyword_ignored, word->line, word->col);
    else if (implicit_seen)
        report(Msg::conflicts_with_implicit, keyword->line, keyword->col);
    else {
        if (opt_f77)
            report(Msg::nonstandard_syntax, word->line, word->col);
        implicit_none_seen = true;
    }
}

void start_type(int t)
{
    declared_type = t;
    // Back to the defaults, so that a size given in an earlier specifier does not carry over to
    // this one.
    declared_size = SIZE_DEFAULT;
    declared_length = TYPE_LENGTH_DEFAULT;
}

// Needs declared_type from start_type, since sized_type works from it. The length as written is
// kept beside the derived size because implicit_letters passes on both.
void set_type_size(int32_t size)
{
    declared_length = size;
    declared_size = sized_type(declared_type, size);
}

// Every length is nonstandard.
void type_length(const Token *length)
{
    set_type_size(length->value.ival);
    if (opt_f77)
        report(Msg::nonstandard_syntax, length->line, length->col);
}

void double_complex_type()
{
    // start_type has to come first: it would overwrite the size set on the next line.
    start_type(type_cplx);
    set_type_size(2 * default_size(type_dble));
}

void char_type_length(const Token *length)
{
    start_type(type_char);
    set_type_size(length->value.ival);
}

void char_length_value(Token *length, const Token *value)
{
    // Constancy and type are tested before int_const_value is asked for a number. A constant 5
    // gives 5; 0, -3 or a variable gives SIZE_UNKNOWN.
    bool known = (value->subclass & const_value) && (value->tclass & 15) == type_intg;
    int32_t n = known ? int_const_value(value) : SIZE_UNKNOWN;
    length->value.ival = n > 0 ? n : SIZE_UNKNOWN;
}

void declare_typed(const Token *name, const Token *length)
{
    int t = declared_type;
    // An item's own length applies to that item alone; declared_size is not changed, so later
    // items still get the specifier's size.
    int32_t size = length ? sized_type(t, length->value.ival) : declared_size;
    declare_type(name, t, size);
}

void implicit_letters(int first, int last)
{
    set_implicit(declared_type, first, last, declared_size);
    set_implicit_length(declared_length, first, last);
}

static bool known_integer(const Token *value)
{
    return (value->tclass & 15) == type_intg && (value->subclass & const_value);
}

void dim_bound_value(Token *bound)
{
    if (bound->subclass & name_value)
        mark_used(bound);
    // 0 stands for a bound that is not an integer or not constant, and equally for a constant 0;
    // dim_range_size tells them apart by the token's class bits.
    int v = 0;
    if ((bound->tclass & 15) != type_intg)
        report(Msg::integer_dimension_expected, bound->line, bound->col);
    else if (bound->subclass & const_value)
        v = int_const_value(bound);
    bound->value.ival = v;
}

// Bounds are 32-bit; the size wraps rather than overflow.
int dim_range_size(const Token *lower, const Token *upper)
{
    if (!known_integer(lower) || !known_integer(upper))
        return 0;
    // Bounds -2 and 5 give 5 + 2 + 1 = 8. The sum is made in 64 bits, and the full 32-bit range,
    // 4294967296 elements, wraps to 0.
    int64_t size = (int64_t)upper->value.ival - lower->value.ival + 1;
    return (int)(uint32_t)size;
}

static void declare_blank(const Token *keyword, Token *items)
{
    // The name goes into a copy, leaving the keyword token itself unchanged for the caller.
    Token blank = *keyword;
    make_name_token(&blank, "%BLANK");
    declare_common_block(&blank, items);
}

// Leading unnamed items before a block name.
void declare_blank_common(const Token *keyword, Token *items)
{
    declare_blank(keyword, items);
    if (opt_grammar)
        print_varlist("blank common", items);
}

// COMMON holding only unnamed items: the statement is complete, so its
// trailing comma is reported before the list is printed.
void blank_common_statement(const Token *keyword, Token *items)
{
    declare_blank(keyword, items);
    check_trailing_comma(items);
    if (opt_grammar)
        print_varlist("blank common", items);
}

void declare_named_common(Token *block, Token *items)
{
    declare_common_block(block, items);
    // Once the block is declared, its value takes over the fields check_trailing_comma reads, so
    // it can stand for the list that ended with it.
    block->subclass = items->subclass;
    block->line = items->line;
    block->col = items->col;
    if (opt_grammar)
        print_varlist("labeled common", items);
}

// COMMON and NAMELIST item lists: the list value keeps the position and
// the comma bit of its last item.
void start_item_list(Token *list, const Token *item)
{
    list->next = new_list_token(nullptr, item);
    list->subclass = item->subclass;
}

void add_item_list(Token *list, const Token *item)
{
    // list->subclass still describes the previous item here, so this test must precede the
    // assignments below. The finding points to the column just before the new item.
    if (!(list->subclass & comma_follows))
        report(Msg::missing_comma, item->line, item->col - 1u);
    list->subclass = item->subclass;
    list->line = item->line;
    list->col = item->col;
    list->next = new_list_token(list->next, item);
}

// Needs the list after its last item was added, as it looks at one comma bit only.
void check_trailing_comma(const Token *items)
{
    if (items->subclass & comma_follows)
        report(Msg::trailing_comma, items->line, items->col);
}

void namelist_end(const Token *keyword, const Token *last_group)
{
    if (last_group->subclass & comma_follows) {
        const Token *last = last_group->next;
        // The column is moved past the name: a three-letter name at column 10 puts the finding at
        // column 13.
        report(Msg::trailing_comma, last->line,
               last->col + (unsigned)strlen(slot_name(last->value.slot)));
    }
    if (opt_f77)
        report(Msg::nonstandard_syntax, keyword->line, keyword->col);
}
