// Generated declarations: for each program unit, the type statements that
// let it compile unchanged under IMPLICIT NONE.  At the end of every unit
// (before its transfer to the global table, while the local table still
// holds its COMMON and argument lists) the parser hands the unit over; the
// text of all units of a source file is gathered here, and the driver
// writes it to the file's .dcl output.
//
// A unit's text is a comment line naming it, then, group by group, the
// declarations of every name it uses without declaring its type: the
// function's own name and its ENTRY names, dummy arguments in argument
// order, named constants, local variables, common block members block by
// block in storage order, statement functions, external functions.  Names
// first met in an include file follow their group under a comment naming
// the include.  Dimensions stay where they are declared; intrinsic
// functions need no declaration.  A unit under IMPLICIT NONE gets its
// comment line only; in a unit whose declarations hold syntax errors, or
// where a CHARACTER length has no known value, the names are written as
// comments, never with a guessed type; a unit with a statement that failed
// to parse says that the names of such statements may be missing.
#pragma once
#include <string>
#include <vector>

// True when the run writes declarations (--declarations=DIR).
bool declarations_wanted();

// `module` is the hash slot of the unit's name.  `implicit_none`: the unit
// has IMPLICIT NONE; `declarations_damaged`: a statement before its first
// executable statement that may give types failed to parse;
// `statements_failed`: some statement failed to parse, so that the names
// it holds may be missing.
void collect_unit_declarations(int module, bool implicit_none, bool declarations_damaged,
                               bool statements_failed);

// The text gathered since the last call (all units of one source file).
std::string take_file_declarations();

// The type as a declaration writes it: "INTEGER", "INTEGER*2",
// "DOUBLE PRECISION", "CHARACTER*8", "CHARACTER*(*)".  `length` is a
// TYPE_LENGTH_... value or a number of bytes or characters; "" when the
// type has no declaration (subroutine, label, ...) or the length no value.
std::string declaration_type_name(int data_type, int length);

// One statement in fixed form: `head` and the names separated by ", ",
// starting in column 7, continued on lines with '+' in column 6 so that no
// line passes column 72.  Each line ends with '\n'.
std::string fold_statement(const std::string &head, const std::vector<std::string> &names);
