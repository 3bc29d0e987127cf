// Declarations: what the declarative statements and the module headers
// do to the symbol tables.  The parser's actions call one operation per
// declared name; each finds or makes the name's local entry, sets its type,
// class, info word and flags, and reports what Fortran 77 forbids.  Module
// names, common blocks and EXTERNAL names also get their global entries at
// once, so that the end-of-module transfer can hang lists on them.
//
// A name arrives as an identifier token (value.slot, line, col).  A list
// arrives as the parser's list value: its `next` heads the token list, last
// item first.  Data types are DataType codes.
#pragma once
#include <cstdint>

struct Token;

// One item of a type statement.
void declare_type(const Token *name, int data_type, int32_t size = 0);
// An array declarator; `dims` holds the dimension count in tclass and the
// number of elements in subclass (0 when a bound is not a known constant).
void declare_dimensions(const Token *name, const Token *dims);
// A dummy argument of FUNCTION, SUBROUTINE or ENTRY.
void declare_argument(const Token *name);
// One block of a COMMON statement (blank common is %BLANK); `items` is
// nullptr for SAVE /name/.
void declare_common_block(const Token *block, Token *items);
// One item of a COMMON list.
void declare_in_common(const Token *name);
// One item of an EQUIVALENCE set after the first, paired with the first.
void equivalence_pair(const Token *first, const Token *other);
void declare_external(const Token *name);
void declare_intrinsic(const Token *name);
// One letter or letter range of IMPLICIT; letters are upper-case characters.
void set_implicit(int data_type, int first, int last, int32_t size = 0);
// The length written with the type of the same IMPLICIT range.
void set_implicit_length(int length, int first, int last);
// One definition of PARAMETER; `value` is the typed value expression.
void define_parameter(const Token *name, const Token *value);
// A name standing for a repeat count or a constant in DATA.
void check_parameter_name(const Token *name);
// One group of NAMELIST.
void define_namelist(const Token *group, Token *items);
// A module header (PROGRAM, FUNCTION, SUBROUTINE, BLOCK DATA, or the implied
// %MAIN and %DATnn); `dummies` is nullptr when there is no list.
// `size` goes with the data type (symtab.h).
void define_module(int data_type, const Token *name, Token *dummies, int32_t size = 0);
// The slot the parser keeps as its current module.
int mark_module_name(const Token *name);
// ENTRY; `module` is the current module's slot, or -1 when none is open.
void define_entry(const Token *name, Token *dummies, int module);
// The head of a statement function definition.  The dummy list is turned
// into source order; `dummies->next` is made to head it again.
void define_stmt_function(const Token *name, Token *dummies);
// After a statement function defined among the declarative statements.
void clear_used_before_set();
