// Actions of the executable statements: labels, IF conditions, DO loops,
// statement-function heads and CALL.
#include "base/diag.h"
#include "base/messages.h"
#include "base/options.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "lexer/tokenizer.h"
#include "parser/actions.h"
#include "parser/parser.h"
#include "symtab/references.h"
#include "typing/typing.h"
#include "symtab/declarations.h"
#include "symtab/symtab.h"

// Checks the values used in executable statements, marks the names among them as used or set, and
// switches off the tokenizer context flags that were needed while the statement was read. Types
// are compared through the low four bits of tclass, which this helper extracts. A DO loop combines
// its bounds in bounds_class, and do_loop_checks compares the resulting type with that of the
// index. Failed checks are reported without stopping the action.
static int type_of(const Token *value) { return value->tclass & 15; }

// Constants and computed expressions lack the name_value bit and are skipped, since they have no
// symbol to mark.
static void mark_name_used(const Token *value)
{
    if (value->subclass & name_value)
        mark_used(value);
}

void label_value(Token *label)
{
    integer_only_context = false;
    label->tclass = LABEL_CLASS;
    // Drops the literal and constant bits, so later checks cannot take the label for an integer
    // constant.
    label->subclass = 0;
}

// The condition of IF or ELSEIF has been read with its ')': the statement
// that follows may begin with a keyword.
void if_condition_read(Token *condition)
{
    mark_name_used(condition);
    complex_context = false;
    initialflag = true;
}

void logical_check(const Token *condition)
{
    int t = type_of(condition);
    if (t != type_undf && t != type_logl)
        report(Msg::logical_expression_required, condition->line, condition->col);
}

void arith_if_check(const Token *condition)
{
    int t = type_of(condition);
    if (t != type_undf && t != type_intg && t != type_real && t != type_dble)
        report(Msg::numeric_expression_required, condition->line, condition->col);
}

void unlabelled_do(const Token *keyword)
{
    if (opt_f77)
        report(Msg::nonstandard_syntax, keyword->line, keyword->col);
    integer_only_context = false;
}

void do_while_end(const Token *condition)
{
    mark_name_used(condition);
    complex_context = false;
}

void do_loop_checks(const Token *index, const Token *bounds)
{
    mark_set(index);
    mark_used(index);
    bool index_int = type_of(index) == type_intg, bounds_int = type_of(bounds) == type_intg;
    if (index_int && !bounds_int)
        report(Msg::do_index_bounds_mismatch, index->line, index->col);
    else if (!index_int && bounds_int) {
        if (opt_truncation)
            report(Msg::do_index_not_integer, index->line, index->col);
    } else if (!index_int && !bounds_int && opt_portability)
        report(Msg::do_bounds_not_integer, bounds->line, bounds->col);
}

// The bounds value is a copy of the first bound; it takes the class of the
// first bound that is not an integer.
void bounds_class(Token *bounds, const Token *second, const Token *third)
{
    if (type_of(bounds) != type_intg)
        return;
    // For bounds 1, X, 2 with X real, the class becomes real, so do_loop_checks sees non-integer
    // bounds. The second bound wins over the third, which is null when no step is given.
    if (type_of(second) != type_intg)
        bounds->tclass = second->tclass;
    else if (third && type_of(third) != type_intg)
        bounds->tclass = third->tclass;
}

void do_bound_check(const Token *bound)
{
    mark_name_used(bound);
    int t = type_of(bound);
    if (t != type_intg && t != type_real && t != type_dble)
        report(Msg::numeric_bound_required, bound->line, bound->col);
}

void int_expr_check(const Token *value)
{
    mark_name_used(value);
    if (type_of(value) != type_intg)
        report(Msg::integer_value_required, value->line, value->col);
}

void sf_head_value(Token *head, Token *dummies)
{
    if (order_state > ORDER_DATA)
        report(Msg::statement_function_out_of_order, head->line, COL_WHOLE_STATEMENT);
    Token name = *head;
    define_stmt_function(&name, dummies);
    primary_from_symbol(&name, head);
    if (opt_grammar)
        print_arglist("stmt function", dummies);
}

void call_with_args(const Token *name, Token *args)
{
    // A RECURSIVE subroutine that calls itself stays its own definition:
    // the call would make its name an external invoked and never defined.
    if (!(legacy_lexis && name->value.slot == current_module))
        record_subroutine_call(name, args);
    if (opt_grammar)
        print_arglist("call stmt", args);
    complex_context = false;
}

void call_argument(const Token *value)
{
    // Only a name can be tied to a dummy argument here; a value such as X+1 gets neither mark.
    if (value->subclass & name_value) {
        mark_actual_argument(value);
        mark_used(value);
    }
}
