// Actions of the executable statements: labels, IF conditions, DO loops,
// statement-function heads and CALL.
#include "base/diag.h"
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

static int type_of(const Token *value) { return value->tclass & 15; }

static void mark_name_used(const Token *value)
{
    if (value->subclass & name_value)
        mark_used(value);
}

void label_value(Token *label)
{
    integer_only_context = false;
    label->tclass = LABEL_CLASS;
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
        emit_error(condition->line, condition->col, "logical expression required");
}

void arith_if_check(const Token *condition)
{
    int t = type_of(condition);
    if (t != type_undf && t != type_intg && t != type_real && t != type_dble)
        emit_error(condition->line, condition->col,
                   "integer, real, or double precision expression required");
}

void unlabelled_do(const Token *keyword)
{
    if (opt_f77)
        emit_nonstandard(keyword->line, keyword->col);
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
        emit_warning(index->line, index->col, "type mismatch between DO index and bounds");
    else if (!index_int && bounds_int) {
        if (opt_truncation)
            emit_warning(index->line, index->col, "DO index is not integer");
    } else if (!index_int && !bounds_int && opt_portability)
        emit_nonportable(bounds->line, bounds->col, "non-integer DO loop bounds");
}

// The bounds value is a copy of the first bound; it takes the class of the
// first bound that is not an integer.
void bounds_class(Token *bounds, const Token *second, const Token *third)
{
    if (type_of(bounds) != type_intg)
        return;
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
        emit_error(bound->line, bound->col,
                   "expression must be integer, real, or double precision type");
}

void int_expr_check(const Token *value)
{
    mark_name_used(value);
    if (type_of(value) != type_intg)
        emit_error(value->line, value->col, "expression must be integer type");
}

void sf_head_value(Token *head, Token *dummies)
{
    if (order_state > ORDER_DATA)
        emit_error(head->line, COL_WHOLE_STATEMENT, "statement out of order");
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
    if (value->subclass & name_value) {
        mark_actual_argument(value);
        mark_used(value);
    }
}
