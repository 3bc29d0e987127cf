// The parser: parses a whole source file, module by module, and keeps the
// life of each module (its header, the order of its statements, the
// reachability of each statement, its end).  The statement grammar is in
// grammar.y; the checking is done by the actions of its rules.
#pragma once
#include <cstdint>

struct Token;

// Per file: reset_parser, then parse_file, then check_missing_end(nullptr)
// before the line reader's end_source_file.
void reset_parser();
// The parser as before the first file of a run: no module open, every
// count (the unnamed block data numbers too) and flag at its start value.
void reset_parser_run();
// 0 when the end of input is accepted, 1 when the parse is abandoned
// (stack overflow, or a syntax error that recovery cannot absorb).
int parse_file();
// The missing-END check: closes a module left open, at a header keyword
// token or (nullptr) at the end of the file.
void check_missing_end(Token *token);
// The end-of-module sequence: at END (its token) or from check_missing_end.
void end_module(Token *token);

// The steps of the end-of-module sequence that belong to the rooms above
// the parser, set by the driver before the first file; an empty step is
// skipped.  The module is transferred to the global table between them.
struct ModuleEndSteps {
    // The local tables as the module left them: its generated declarations
    // and its --check checks.
    void (*before_transfer)(int module) = nullptr;
    // After the transfer, the local tables still standing: the debug dumps,
    // the report, the editor facts.  `end_line` is the line of END, or of
    // the statement that closed the module.
    void (*after_transfer)(int module, unsigned end_line) = nullptr;
};
extern ModuleEndSteps module_end_steps;

// A fresh record of the token list space holding a copy of `token`, with
// `next` set to `link`.  The space holds TOKENSPACESZ records per module
// (symtab's token_space_used counts them; clear_local_tables empties it);
// running out ends the process with status 1.
Token *new_list_token(Token *link, const Token *token);

// The -grammar printouts of a list value (its `next` heads the list).
void print_arglist(const char *label, const Token *list);
void print_varlist(const char *label, const Token *list);

// ---- Parser state ----

constexpr int NO_MODULE = -1;

// How far a module's statements have got in the order they must come in:
// a statement of an earlier group after a later one is out of order.
enum OrderState {
    ORDER_NO_MODULE,      // no module open: before a header or after END
    ORDER_HEADER,         // the header only (or an error as the first statement)
    ORDER_IMPLICIT,       // IMPLICIT (PARAMETER, ENTRY and FORMAT raise it to here)
    ORDER_DECLARATIVE,    // the other declarations
    ORDER_DATA,           // DATA and statement-function definitions
    ORDER_EXECUTABLE,
};

extern int current_module;          // hash slot of the open module, or NO_MODULE
extern int module_kind;             // type_prog, type_subr or type_data
extern OrderState order_state;
extern int exec_count;              // executable statements in the module
extern bool stmt_is_executable;     // of the statement just parsed
extern bool stmt_transfers;         // ... is an unconditional transfer
extern bool prev_transfers;         // the last executable statement was one
extern int prev_statement_keyword;  // statement_keyword of the statement before
extern int declared_type;           // set by the last type specifier
extern int32_t declared_size;       // the size that goes with it (symtab.h)
extern int declared_length;         // the length as written (TYPE_LENGTH_DEFAULT when none)
extern bool implicit_seen, implicit_none_seen;
extern bool declaration_error_seen;  // a statement before the first executable one failed
extern bool statement_error_seen;    // any statement of the unit failed
extern int unnamed_block_data_count; // for the whole run: %DAT01, %DAT02, ...
extern int control_item_position;   // item index in an I/O control list
