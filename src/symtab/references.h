// References and usage tracking: what the executable statements do to the
// names they mention.  Every name whose value is used, every name given a
// value and every subprogram invoked leaves its mark in the name's local
// entry; the module report reads the usage flags and the end-of-module
// transfer turns the recorded invocations into argument lists.
//
// The bookkeeping follows the text, not the flow of control: a name is used
// before set when nothing earlier in the module's text has set it.  Every
// mark walks the name's whole equivalence ring, so equivalenced names share
// their flags.
//
// A value is an expression value (class word in tclass, attribute bits in
// subclass, hash slot in value.slot) or a bare identifier token (IDENT or
// ARRAYID).  The marks act only on names: identifier tokens and values with
// the name_value bit, which an array element or a substring of a name keeps.
// Other values are left alone.  A list arrives as the parser's list value:
// its `next` heads the token list, last item first.
#pragma once

struct Token;
struct LocalSymbol;
struct TokenListRecord;

// Each makes the name's local entry (undf, variable) when it has none.
void mark_used(const Token *value);
// Called by mark_used when the entry becomes used before set (again, after
// the flag was cleared); none by default.
extern void (*used_before_set_hook)(const LocalSymbol *entry, const Token *value);
void mark_set(const Token *value);
// The index of an implied DO: set, then used, and never left used before set.
void mark_do_index(const Token *value);
// An argument the callee may change: the ring is set (not assigned).  A
// procedure name passed on gets a passed_as_argument header.
void mark_actual_argument(const Token *value);
// A function argument that the function cannot change.
void mark_pure_argument(const Token *value);

// A function reference name(args) in an expression; `args` may be nullptr
// for an empty list.  Classifies the name (intrinsic, external function,
// statement function), marks the arguments and records the list.
void record_function_call(const Token *name, Token *args);
// A CALL; `args` is nullptr for a CALL without an argument list.
void record_subroutine_call(const Token *name, Token *args);
// Pushes a header holding the list (or none) at the front of the entry's
// info chain; returns the header.
TokenListRecord *attach_token_list(LocalSymbol *entry, const Token *name, Token *list);

// An array element: the subscript count against the declared dimensions.
void check_subscripts(const Token *array, const Token *subscripts);
// A namelist group in an I/O statement: READ (tok_READ) sets its
// variables, any other statement uses them.
void check_namelist_io(const Token *group, int stmt_keyword);
// The variable of GO TO name: must be integer; marked used.
void check_assigned_goto_variable(const Token *value);
// The variable of ASSIGN ... TO name: must be integer; marked set.
void check_assign_variable(const Token *value);
// A RETURN statement (its token), or the END of a module not right after a
// RETURN.  `module` is the current module's slot, negative when none.
void check_return(int module, const Token *token);
