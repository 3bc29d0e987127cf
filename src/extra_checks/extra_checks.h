// Checks beyond the classic ones, each switched on by --check: statement
// labels and DO variables within a module, recursion and argument aliasing
// across the modules of the run.
//
// The on_* functions below record facts while a module is read, as the
// parser tells them (parser/statement_facts.h: the driver hooks them in);
// each does nothing when no check is on.  The label checks
// report when the module ends (end_module_checks), a DO variable modified
// inside its loop is reported at the statement, and what needs every module
// (recursion, aliasing, DO variables passed to arguments the callee modifies)
// is reported by cross_module_extra_checks at the end of the run.
#pragma once
#include "parser/statement_facts.h"

#include <cstddef>

// A check of the table in base/checks.def: adding one is a row there and
// a file here with its facts and its judgements.
struct ExtraCheck {
    const char *name;            // the value of --check
    bool *on;                    // its switch
    unsigned facts;              // FactsNeeded bits
    void (*module_end)();        // or nullptr
    void (*run_end)();           // or nullptr
    const char *rules;           // its rule ids, separated by blanks
};
extern const ExtraCheck extra_check_table[];
extern const size_t extra_check_count;

// Reads the --check option once, before the first file.
void configure_extra_checks();
// Every check off, no fact of a statement, a module or the run kept.
void reset_checks_run();
extern bool extra_checks_on;  // any of the checks is on

// ---- Statements and labels ----

// A label number standing in a statement (an INTCONST or label value).
void on_label_reference(const Token *label, LabelUse use);
// The control-list or format item given: a label when it is an integer
// literal.  `format` tells a format from a branch target (END=, ERR=).
void on_io_label(const Token *value, bool format);
void on_format_statement();
// A statement is complete; `label` is its LABEL token or nullptr.  Called
// for END too, before the end of the module.
void on_statement(const Token *label);
// The END statement, before on_statement completes it as any other.
void on_end_statement(const Token *label);
// A syntax error was reported; the parse of the file was given up.
void on_syntax_error();
void on_parse_abandoned();

// ---- DO loops and what sets a variable ----

// The label of a DO (nullptr: a loop ended by END DO).
void on_do_head(const Token *label);
// A DO statement is complete; `index` is its variable, nullptr for WHILE.
void on_do_loop(const Token *index);
void on_end_do();
// Statements that open and close a block IF; statements that cannot end
// a DO loop (GO TO, RETURN, STOP, DO, the block IF statements, END);
// a logical IF, which can whatever its statement.
void on_block_if();
// An ELSE IF (else_if) or ELSE statement: the next part of its construct.
void on_else(bool else_if);
void on_end_if(const Token *keyword);
void on_not_do_terminal();
void on_logical_if();
// An arithmetic IF, which the flow check does not let end a loop.
void on_arithmetic_if();
// The variable gets a value here: assignment, input item, ASSIGN, a
// specifier that returns a value.
void on_variable_set(const Token *value);
void on_implied_do(const Token *index);

// ---- Statements the flow and storage checks look at ----

// An ENTRY statement (its keyword).
void on_entry(const Token *keyword);
// RETURN with its alternate return expression.
void on_alternate_return(const Token *keyword, const Token *value);
// A name standing alone (no subscript) in an EQUIVALENCE set; then each
// pair of the set (the first item with each other).
void on_equivalence_name(const Token *name);
void on_equivalence(const Token *first, const Token *other);
// A continuation line with text in its label field (columns 1 to 5): the
// line and the column of the first such character.
void note_continuation_label(unsigned line, unsigned col);

// SAVE: a name saved (nullptr: SAVE alone, everything), a common block.
void on_save(const Token *name);
void on_save_block(const Token *block);
// A variable or element a DATA statement initialises.
void on_data_item(const Token *value);

// ---- Expressions that arguments are made of ----

void on_element(const Token *element, const Token *subscripts);
// The bounds of a substring range just read (`lower` or `upper` is an empty
// bound when its tclass is 0 and subclass 0).
void on_substring_range(const Token *lower, const Token *upper);
// The range just read belongs to this name or element.
void on_substring(const Token *base);
void on_parenthesized(const Token *inner);
// A CALL or function reference with its argument list value.
void on_call(const Token *name, const Token *args);

// ---- Module end and run end ----

// At the end of a module, before its transfer: the label checks report, and
// the module's calls are kept for the cross-module checks.
void end_module_checks();
// After the other cross-module checks.
void cross_module_extra_checks();
