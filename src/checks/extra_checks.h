// Checks beyond the classic ones, each switched on by --check: statement
// labels and DO variables within a module, recursion and argument aliasing
// across the modules of the run.
//
// The grammar's actions call the note_* hooks below to record facts while a
// module is read; a hook does nothing when no check is on.  The label checks
// report when the module ends (end_module_checks), a DO variable modified
// inside its loop is reported at the statement, and what needs every module
// (recursion, aliasing, DO variables passed to arguments the callee modifies)
// is reported by cross_module_extra_checks at the end of the run.
#pragma once
struct Token;

// Reads the --check option once, before the first file.
void configure_extra_checks();
// Every check off, no fact of a statement, a module or the run kept.
void reset_checks_run();
extern bool extra_checks_on;  // any of the checks is on

// ---- Statements and labels ----

enum LabelUse { LABEL_BRANCH, LABEL_DO, LABEL_FORMAT, LABEL_ASSIGN };

// A label number standing in a statement (an INTCONST or label value).
void note_label_reference(const Token *label, LabelUse use);
// The control-list or format item given: a label when it is an integer
// literal.  `format` tells a format from a branch target (END=, ERR=).
void note_io_label(const Token *value, bool format);
void note_format_statement();
// A statement is complete; `label` is its LABEL token or nullptr.  Called
// for END too, before the end of the module.
void note_statement(const Token *label);
// The same for the END statement.
void note_end_statement(const Token *label);
// A syntax error was reported; the parse of the file was given up.
void note_syntax_error();
void note_parse_abandoned();

// ---- DO loops and what sets a variable ----

// The label of a DO (nullptr: a loop ended by END DO).
void note_do_head(const Token *label);
// A DO statement is complete; `index` is its variable, nullptr for WHILE.
void note_do_loop(const Token *index);
void note_end_do();
// Statements that open and close a block IF; statements that cannot end
// a DO loop (GO TO, RETURN, STOP, DO, the block IF statements, END);
// a logical IF, which can whatever its statement.
void note_block_if();
// An ELSE IF (else_if) or ELSE statement: the next part of its construct.
void note_else(bool else_if);
void note_end_if(const Token *keyword);
void note_not_do_terminal();
void note_logical_if();
// An arithmetic IF, which the flow check does not let end a loop.
void note_arithmetic_if();
// The variable gets a value here: assignment, input item, ASSIGN, a
// specifier that returns a value.
void note_variable_set(const Token *value);
void note_implied_do(const Token *index);

// ---- Statements the flow and storage checks look at ----

// An ENTRY statement (its keyword).
void note_entry(const Token *keyword);
// RETURN with its alternate return expression.
void note_alternate_return(const Token *keyword, const Token *value);
// A name standing alone (no subscript) in an EQUIVALENCE set; then each
// pair of the set (the first item with each other).
void note_equivalence_name(const Token *name);
void note_equivalence(const Token *first, const Token *other);
// A continuation line with text in its label field (columns 1 to 5): the
// line and the column of the first such character.
void note_continuation_label(unsigned line, unsigned col);

// SAVE: a name saved (nullptr: SAVE alone, everything), a common block.
void note_save(const Token *name);
void note_save_block(const Token *block);
// A variable or element a DATA statement initialises.
void note_data_item(const Token *value);

// ---- Expressions that arguments are made of ----

void note_element(const Token *element, const Token *subscripts);
// The bounds of a substring range just read (`lower` or `upper` is an empty
// bound when its tclass is 0 and subclass 0).
void note_substring_range(const Token *lower, const Token *upper);
// The range just read belongs to this name or element.
void note_substring(const Token *base);
void note_parenthesized(const Token *inner);
// A CALL or function reference with its argument list value.
void note_call(const Token *name, const Token *args);

// ---- Module end and run end ----

// At the end of a module, before its transfer: the label checks report, and
// the module's calls are kept for the cross-module checks.
void end_module_checks();
// After the other cross-module checks.
void cross_module_extra_checks();
