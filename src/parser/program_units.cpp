// The life of a module: its header, the completion of each statement
// (statement order, reachability, the implied main program), the END
// statement and the end-of-module sequence; and the token list space in
// which the actions build their lists.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/diag.h"
#include "base/messages.h"
#include "base/long_options.h"
#include "base/findings.h"
#include "base/run.h"
#include "base/options.h"
#include "lexer/keywords.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "lexer/tokenizer.h"
#include "parser/actions.h"
#include "parser/parser.h"
#include "parser/statement_facts.h"
#include "symtab/transfer.h"
#include "symtab/references.h"
#include "typing/typing.h"
#include "symtab/declarations.h"
#include "symtab/capacity.h"
#include "symtab/symtab.h"

int current_module = NO_MODULE;
int module_kind;
OrderState order_state;
int exec_count;
bool stmt_is_executable;
bool stmt_transfers;
bool prev_transfers;
int prev_statement_keyword;
int declared_type;
int32_t declared_size;
int declared_length;
bool implicit_seen, implicit_none_seen;
bool declaration_error_seen;
bool statement_error_seen;
int unnamed_block_data_count;
int control_item_position;
ModuleEndSteps module_end_steps;
StatementFacts statement_facts;

// TOKENSPACESZ records, allocated when the first list is made, once the
// capacities are settled.
static Token *token_space;
static int token_space_size;

Token *new_list_token(Token *link, const Token *token)
{
    if (token_space_used >= TOKENSPACESZ) {
        fatal(Msg::out_of_token_space, curr_line, curr_line);
        fputs("Recompile me with larger TOKENSPACESZ value\n", stderr);
        print_capacity_hint(capacity_tokens);
        end_run(1);
    }
    // Made anew when a run's capacity differs from the last run's (the
    // capacity changes only before the first list of a run).
    if (!token_space || token_space_size != TOKENSPACESZ) {
        free(token_space);
        token_space = (Token *)calloc((size_t)TOKENSPACESZ, sizeof(Token));
        token_space_size = TOKENSPACESZ;
        if (!token_space) {
            fputs(message_text(Msg::out_of_token_space, curr_line).c_str(), stderr);
            end_run(1);
        }
    }
    Token *t = &token_space[token_space_used++];
    *t = *token;
    t->next = link;
    return t;
}

static void print_list(const char *head, const char *label, const Token *list)
{
    fprintf(report_stream, head, label);
    for (const Token *t = list ? list->next : nullptr; t; t = t->next) {
        fprintf(report_stream, "%s ", data_type_name(t->tclass & 15));
        if (t->subclass & name_value)
            fprintf(report_stream, "(%s) ", slot_name(t->value.slot));
    }
}

void print_arglist(const char *label, const Token *list)
{
    print_list("\n%s arglist: ", label, list);
}

void print_varlist(const char *label, const Token *list)
{
    print_list("\n%s varlist: ", label, list);
}

void reset_parser()
{
    identifier_table = {lookup_identifier_hashed, slot_is_local_array};
    initialflag = true;
    implicit_context = letter_context = complex_context = false;
    // Not only the flags a finished file leaves clear: a parse abandoned
    // inside a FORMAT or after a type word must not steer the next file.
    format_context = integer_only_context = false;
    implicit_seen = implicit_none_seen = false;
    declaration_error_seen = statement_error_seen = false;
    order_state = ORDER_NO_MODULE;
    previous_token = EOS;
    legacy_lexis = legacy_dialect();
}

// The statement that ends now did not parse (reset as each one ends).
static bool statement_failed;

void reset_parser_run()
{
    reset_parser();
    current_module = NO_MODULE;
    module_kind = 0;
    exec_count = 0;
    stmt_is_executable = stmt_transfers = prev_transfers = false;
    prev_statement_keyword = 0;
    declared_type = 0;
    declared_size = 0;
    declared_length = 0;
    unnamed_block_data_count = 0;
    control_item_position = 0;
    statement_failed = false;
    reset_statement_start();
    reset_legacy_actions();
}

// ---- Opening and closing modules ----

static void define_current(int kind, Token *name, Token *dummies, int32_t size = SIZE_DEFAULT)
{
    define_module(kind, name, dummies, size);
    current_module = mark_module_name(name);
}

// A module without a header is the main program %MAIN; `value` becomes
// its name token.
static void open_main_program(Token *value)
{
    make_name_token(value, "%MAIN");
    define_current(type_prog, value, nullptr);
    module_kind = type_prog;
}

void check_missing_end(Token *token)
{
    if (order_state > ORDER_NO_MODULE) {
        if (token)
            report(Msg::missing_end_before_statement, token->line, COL_WHOLE_STATEMENT);
        else
            report(Msg::missing_end_at_end_of_file, curr_line, COL_WHOLE_STATEMENT);
        end_module(token);
    }
    order_state = ORDER_HEADER;
}

void end_module(Token *token)
{
    if (current_module != NO_MODULE) {
        if (exec_count == 0 && module_kind != type_data)
            report(Msg::no_executable_statements, token ? token->line : curr_line,
                   COL_WHOLE_STATEMENT);
        if (opt_list && token)
            list_through(token->line);
        legacy_end_module();
        // The transfer joins the COMMON lists that the declarations read.
        if (module_end_steps.before_transfer)
            module_end_steps.before_transfer(current_module);
        transfer_module(current_module);
        if (module_end_steps.after_transfer)
            module_end_steps.after_transfer(current_module, token ? token->line : curr_line);
        clear_local_tables();
    }
    exec_count = 0;
    order_state = ORDER_NO_MODULE;
    current_module = NO_MODULE;
    implicit_seen = implicit_none_seen = false;
    declaration_error_seen = statement_error_seen = false;
    // A module closed without its END must not make the first statement of
    // the next one look unreachable.
    prev_transfers = stmt_transfers = false;
}

void program_header(Token *name)
{
    define_current(type_prog, name, nullptr);
}

void function_header(int data_type, Token *name, Token *dummies)
{
    if (!dummies && opt_f77) {
        report(Msg::parentheses_required, name->line,
               name->col + (unsigned)strlen(slot_name(name->value.slot)));
    }
    define_current(data_type, name, dummies, data_type == type_undf ? SIZE_DEFAULT : declared_size);
    if (dummies && opt_grammar)
        print_arglist("function stmt", dummies);
}

void subroutine_header(Token *name, Token *dummies)
{
    define_current(type_subr, name, dummies);
    if (dummies && opt_grammar)
        print_arglist("subroutine stmt", dummies);
}

void block_data_header(Token *value, Token *name)
{
    if (name) {
        define_current(type_data, name, nullptr);
        return;
    }
    // The hash table keeps the name text itself while the module lasts, so
    // each of the hundred names has a text of its own that is never reused
    // for another.
    static char names[100][8];
    unnamed_block_data_count++;
    char *text = names[unnamed_block_data_count % 100];
    snprintf(text, sizeof names[0], "%%DAT%02d", unnamed_block_data_count % 100);
    make_name_token(value, text);
    define_current(type_data, value, nullptr);
}

// ---- Statement bodies and completion ----

void header_body()
{
    exec_count = 0;
    stmt_is_executable = false;
}

void spec_body()
{
    stmt_is_executable = false;
}

void exec_body(const Token *value)
{
    if ((value->subclass & stmt_function) && order_state <= ORDER_DATA) {
        // Legacy code may declare after a statement function, as after DATA.
        if (legacy_lexis)
            order_at_least(ORDER_DECLARATIVE);
        else
            order_state = ORDER_DATA;
        stmt_is_executable = false;
    } else {
        order_state = ORDER_EXECUTABLE;
        exec_count++;
        stmt_is_executable = true;
    }
}

void block_body()
{
    order_state = ORDER_EXECUTABLE;
    exec_count++;
    stmt_is_executable = true;
}

// A failed statement of this keyword, before the first executable one, may
// have been meant to give names their types: a type statement, IMPLICIT,
// a typed FUNCTION header, or a statement whose first word is no keyword.
static bool may_give_types(int keyword)
{
    switch (keyword) {
    case tok_INTEGER: case tok_REAL: case tok_DOUBLE: case tok_DOUBLEPRECISION:
    case tok_COMPLEX: case tok_LOGICAL: case tok_CHARACTER: case tok_BYTE:
    case tok_IMPLICIT: case tok_FUNCTION: case IDENT:
        return true;
    default:
        return false;
    }
}

// The recovery rule error EOS: the failed statement counts as executable
// for reachability but not in exec_count, and the flags its rules may have
// left on go off.
void error_body(Token *value)
{
    statement_failed = true;
    stmt_is_executable = true;
    statement_error_seen = true;
    if (order_state <= ORDER_DATA && may_give_types(statement_keyword))
        declaration_error_seen = true;
    if (order_state == ORDER_NO_MODULE)
        order_state = ORDER_HEADER;
    complex_context = format_context = integer_only_context = false;
    value->line = statement_end_line;
    legacy_decl_end();
}

void complete_statement(Token *value, bool labelled)
{
    if (stmt_is_executable) {
        if (!labelled && prev_transfers)
            report(Msg::no_path_to_statement, value->line, COL_WHOLE_STATEMENT);
        prev_transfers = stmt_transfers;
    }
    if (current_module == NO_MODULE) {
        open_main_program(value);
        // A header that did not parse leaves the unit without its name, so
        // it is taken for a main program, and every subprogram it does not
        // call looks never invoked: a note says why.
        unsigned first_line;
        if (statement_failed && statement_has_header_keyword(&first_line))
            record_text(Msg::header_read_as_main, reading_file_name, first_line,
                        message_text(Msg::header_read_as_main), "%MAIN");
    }
    statement_failed = false;
    prev_statement_keyword = statement_keyword;
    integer_only_context = false;
}

void end_statement(Token *value)
{
    if (current_module == NO_MODULE) {
        Token name = *value;
        open_main_program(&name);
    }
    // END acts as the final RETURN unless one stands just before it.
    if (prev_statement_keyword != tok_RETURN)
        check_return(current_module, value);
    end_module(value);
    prev_transfers = stmt_transfers = false;
    prev_statement_keyword = statement_keyword;
}

void include_statement(const Token *keyword, const Token *name)
{
    if (opt_f77)
        report(Msg::nonstandard_syntax, keyword->line, keyword->col);
    if (name->value.text)
        begin_include_at(name->value.text, name->line, name->col);
}

// ---- Statement order ----

static void out_of_order(const Token *statement)
{
    report(Msg::statement_out_of_order, statement->line, COL_WHOLE_STATEMENT);
}

void order_at_least(OrderState state)
{
    if (order_state < state)
        order_state = state;
}

// DATA comes after the declarations; legacy code mixes it with them.
void order_rule_data() { order_at_least(legacy_lexis ? ORDER_DECLARATIVE : ORDER_DATA); }

void order_rule_entry()
{
    order_at_least(ORDER_IMPLICIT);
    prev_transfers = stmt_transfers = false;
}

void order_rule_parameter(const Token *statement)
{
    if (order_state > ORDER_DECLARATIVE)
        out_of_order(statement);
    else
        order_at_least(ORDER_IMPLICIT);
}

void order_rule_implicit(const Token *statement)
{
    if (order_state > ORDER_IMPLICIT)
        out_of_order(statement);
    else
        order_state = ORDER_IMPLICIT;
}

void order_rule_spec(const Token *statement)
{
    if (order_state > ORDER_DECLARATIVE)
        out_of_order(statement);
    else
        order_state = ORDER_DECLARATIVE;
}
