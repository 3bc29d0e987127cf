// The work behind the grammar's actions, one function per action that is
// more than an assignment.  Internal to the parser: grammar.y and the files
// that implement these (program_units.cpp, decl_actions.cpp,
// exec_actions.cpp, expr_actions.cpp, io_control.cpp).
#pragma once
#include <cstdint>

#include "parser/parser.h"

struct Token;

// Class word of a label reference: type labl, storage class label.
constexpr int LABEL_CLASS = 0x4D;

// ---- Statements and modules (program_units.cpp) ----

void header_body();
void spec_body();
void exec_body(const Token *value);
void block_body();
void error_body(Token *value);
// True when the statement being read holds PROGRAM, SUBROUTINE, FUNCTION
// or BLOCK DATA (parse_driver.cpp); *first_line is the line it starts on.
bool statement_has_header_keyword(unsigned *first_line);
void complete_statement(Token *value, bool labelled);
void end_statement(Token *value);
void include_statement(const Token *keyword, const Token *name);

void program_header(Token *name);
// `dummies` is nullptr when the name has no parenthesised list.
void function_header(int data_type, Token *name, Token *dummies);
void subroutine_header(Token *name, Token *dummies);
// `name` is nullptr for an unnamed block data; `value` is the statement's.
void block_data_header(Token *value, Token *name);

// The statement-order rules of the declarative statements.
void order_at_least(OrderState state);
void order_rule_data();
void order_rule_entry();
void order_rule_parameter(const Token *statement);
void order_rule_implicit(const Token *statement);
void order_rule_spec(const Token *statement);

// ---- Declarative statements (decl_actions.cpp) ----

void check_parameter_value(const Token *value);
void implicit_with_types(const Token *keyword);
void implicit_none(const Token *keyword, const Token *word);
// The type specifiers.  start_type begins one with its data type at the
// default size; a size given with it (INTEGER*2, CHARACTER*n, a kind or a
// length in any other spelling) goes through set_type_size, the one place
// where a size enters the specifier.
void start_type(int data_type);
void set_type_size(int32_t size);
// INTEGER*n and the like: `length` is the INTCONST.
void type_length(const Token *length);
// DOUBLE COMPLEX: the complex of the double precision size.
void double_complex_type();
// CHARACTER*n: `length` is a char_length value (value.ival the length,
// SIZE_ASSUMED or SIZE_UNKNOWN).
void char_type_length(const Token *length);
// Sets value.ival of a char_length value to the length a constant integer
// expression gives, or SIZE_UNKNOWN.
void char_length_value(Token *length, const Token *value);
// One item of a type statement; `length` is the item's own char_length,
// or nullptr for the specifier's type and size.
void declare_typed(const Token *name, const Token *length);
// One letter range of IMPLICIT with the specifier's type and size.
void implicit_letters(int first, int last);
// Sets value.ival of a dimension bound to its integer value, or 0.
void dim_bound_value(Token *bound);
int dim_range_size(const Token *lower, const Token *upper);
void declare_blank_common(const Token *keyword, Token *items);
void blank_common_statement(const Token *keyword, Token *items);
void declare_named_common(Token *block, Token *items);
void start_item_list(Token *list, const Token *item);
void add_item_list(Token *list, const Token *item);
void check_trailing_comma(const Token *items);
void namelist_end(const Token *keyword, const Token *last_group);

// ---- Executable statements (exec_actions.cpp) ----

void label_value(Token *label);
void if_condition_read(Token *condition);
void logical_check(const Token *condition);
void arith_if_check(const Token *condition);
void unlabelled_do(const Token *keyword);
void do_while_end(const Token *condition);
void do_loop_checks(const Token *index, const Token *bounds);
void bounds_class(Token *bounds, const Token *second, const Token *third);
void do_bound_check(const Token *bound);
void int_expr_check(const Token *value);
void sf_head_value(Token *head, Token *dummies);
void call_with_args(const Token *name, Token *args);
void call_argument(const Token *value);

// ---- Expressions (expr_actions.cpp) ----

void print_expr(const Token *value);
void print_production(const char *text);
// ensure_local and primary_from_symbol for a name standing as a value.
void name_primary(const Token *name, Token *result);
void literal_value(Token *value, int data_type);
void text_literal(Token *value, int data_type);
void divide(const Token *left, const Token *op, const Token *right, Token *result);
void element_value(Token *element, const Token *subscripts, const char *label);
void subscript_check(const Token *value);
void function_name_begin(Token *name);
// `args` is nullptr for an empty list "()".
void function_ref_end(Token *ref, Token *args);
void substring_of_name(Token *value);
// The value of a substring range: value.ival its first position and size its
// last, each 0 when not an integer constant; an omitted last is SUBSTRING_END.
constexpr int32_t SUBSTRING_END = -1;
void substring_range_value(Token *range, const Token *lower, const Token *upper);
// Under the legacy dialect the substring `value` of a character item takes
// the length its range gives, or a length not known.
void substring_length(Token *value, const Token *range);
void mark_if_name(const Token *value);
void int_const_check(const Token *value);

// ---- Input/output statements (io_control.cpp) ----

// One row of the control keyword table: the statements in which the keyword
// is legal (one bit per statement class), the kinds of value it takes (bit
// 0 '*', else 1 << data type) and what it does with the value.
struct IoKeyword {
    const char *name;
    unsigned statements;
    unsigned kinds;
    unsigned flags;
};
constexpr unsigned IO_USED = 0x1, IO_SET = 0x2, IO_SET_IN_INQUIRE = 0x4, IO_NONSTANDARD = 0x8;
extern const IoKeyword io_keywords[];
extern const int io_keyword_count;
// Index of the row for the text; the last row (any other keyword) when absent.
int find_io_keyword(const char *text);

void check_control_item(const Token *keyword, const Token *value, int stmt_keyword);
void positional_control_item(const Token *value);
void keyword_control_item(const Token *keyword, const Token *value);
void open_positional(const Token *value);
void open_lone_name(const Token *name);
void io_item_value(const Token *value);

// ---- Legacy code, --std=legacy (legacy_actions.cpp) ----

// LegacyUnit of the open module (a main program without a header is
// LU_PROGRAM).
extern unsigned legacy_unit_kind;
void legacy_end_unit(const Token *end, const Token *name);
void legacy_label(const Token *label);
// The DO loops open: a DO's label (nullptr for a loop ended by END DO).
void legacy_do_head(const Token *label);
void legacy_end_do();
void legacy_exit(const Token *keyword);
// The next token starts a statement, and none was read before.
void reset_statement_start();
// No unit, loop, attribute or INTENT of the legacy dialect pending.
void reset_legacy_actions();
// Turns a kind or length value into the INTCONST-like value of *n.
void legacy_kind_value(Token *value);
// Turns a character length into the value.ival that char_length gives.
void legacy_length_value(Token *value);
// The subclass bits of an entity of a "::" declaration.
constexpr unsigned LEGACY_ARRAY_ENTITY = 1, LEGACY_OWN_LENGTH = 2;
void legacy_decl_begin();
void legacy_attribute(const Token *attr);
void legacy_dimension_attribute(const Token *dims);
void legacy_declare(Token *entity, Token *initial);
void legacy_decl_end();
// A section of `rank` dimensions of the array whose name *value holds.
void legacy_section(Token *value, int rank);
void legacy_constructor(Token *value);
// Adds a keyword argument to an argument list, unless it is a KIND=.
Token *legacy_keyword_argument(Token *list, const Token *keyword, Token *value);
// End of a module: the INTENT findings.
void legacy_end_module();
