// The rules: one id per kind of message, with its severity, the option that
// controls it and a short description; and the fixed texts of the messages
// that pick each rule.  A message no row names gets the generic rule of its
// kind (error, warning, nonstandard-syntax, nonportable, report,
// run-problem, fatal) until a row is added here and in docs/rules.md.
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>

#include "base/findings.h"

namespace {

using S = Severity;
using K = FindingKind;

const Rule rules[] = {
    // Generic rules, one per kind of message.
    {"error", S::error, "", "an error no other rule names"},
    {"warning", S::warning, "", "a warning no other rule names"},
    {"nonstandard-syntax", S::warning, "-f77", "syntax that is not standard Fortran 77"},
    {"nonportable", S::warning, "-portability", "usage that may not be portable"},
    {"report", S::warning, "", "a report message no other rule names"},
    {"run-problem", S::error, "", "a file or option the run could not use"},
    {"fatal", S::error, "", "a condition that ended the run"},

    // Reading and parsing.
    {"syntax-error", S::error, "", "the statement does not parse"},
    {"bad-constant", S::error, "", "a malformed numeric or hollerith constant"},
    {"bad-operator", S::error, "", "a malformed or unknown dotted operator or constant"},
    {"unterminated-string", S::error, "", "a string without its closing quote"},
    {"zero-length-string", S::warning, "", "a string with no characters"},
    {"illegal-character", S::error, "", "a character that has no place in Fortran"},
    {"bad-continuation", S::warning, "", "a continuation line where no statement continues"},
    {"continuation-after-comment", S::warning, "-pretty",
     "a continuation line after a comment or blank line"},
    {"inline-comment", S::warning, "-f77", "a comment after the statement on its line"},
    {"long-line", S::warning, "-f77", "characters past column 72"},
    {"too-many-continuations", S::warning, "-f77", "more than 19 continuation lines"},
    {"include-too-deep", S::error, "", "include files nested too deep"},
    {"recursive-include", S::error, "", "an include of a file that is already open"},
    {"missing-end", S::error, "", "a module without its END statement"},
    {"statement-order", S::error, "", "a statement out of order"},
    {"unreachable-statement", S::error, "", "a statement no path of control reaches"},
    {"no-executable-statements", S::warning, "", "a module without executable statements"},
    {"misplaced-entry", S::error, "", "an ENTRY statement outside a subprogram"},
    {"misplaced-return", S::error, "", "a RETURN statement outside a subprogram"},
    {"function-result-unset", S::warning, "", "a function returns without setting its result"},
    {"missing-comma", S::error, "", "a comma missing between list items"},
    {"trailing-comma", S::error, "", "a comma after the last list item"},

    // Declarations.
    {"redeclared", S::error, "", "a name declared twice"},
    {"bad-dimension", S::error, "", "an entity that cannot be dimensioned, or an array dimensioned twice"},
    {"bad-common-item", S::error, "", "an item that cannot stand in this common block"},
    {"bad-equivalence", S::error, "", "items that cannot be equivalenced"},
    {"intrinsic-external-conflict", S::error, "", "a name declared both intrinsic and external"},
    {"name-in-use", S::error, "", "a namelist name already in use"},
    {"name-class-conflict", S::error, "",
     "a name used as what it already cannot be: a procedure as a constant, a namelist group as a procedure"},
    {"implicit-conflict", S::error, "", "IMPLICIT NONE together with IMPLICIT"},
    {"implicit-range", S::error, "", "an IMPLICIT range out of alphabetical order"},
    {"unknown-keyword", S::error, "", "an unknown keyword where one is required"},
    {"intrinsic-type-invalid", S::warning, "", "a type declared for an intrinsic that cannot have it"},
    {"unknown-intrinsic", S::warning, "", "INTRINSIC names a function that is not intrinsic"},

    // Expressions and statements.
    {"type-mismatch", S::error, "", "operands or sides of an assignment of incompatible types"},
    {"nonstandard-type", S::warning, "-f77", "a type combination that is not standard"},
    {"truncation", S::warning, "-truncation", "an assignment that truncates the value"},
    {"integer-quotient", S::warning, "-truncation", "an integer quotient used where a real is meant"},
    {"integer-power", S::warning, "-truncation", "an integer power that yields zero"},
    {"possible-division-by-zero", S::warning, "-division", "a division whose divisor may be zero"},
    {"constant-arithmetic", S::error, "", "division by zero or zero to a negative power in a constant"},
    {"noncomputational-operand", S::error, "", "a name that has no value used in an expression"},
    {"constant-required", S::error, "", "a constant expression required"},
    {"expression-type", S::error, "", "an expression of the wrong type for its place"},
    {"subscript-count", S::error, "", "an array referenced with the wrong number of subscripts"},
    {"subscript-not-integer", S::warning, "", "a subscript that is not integer"},
    {"do-type-mismatch", S::warning, "", "a DO index and bounds of different types"},
    {"do-index-not-integer", S::warning, "", "a DO index that is not integer"},
    {"nonportable-do-bounds", S::warning, "-portability", "DO loop bounds that are not integer"},
    {"hollerith", S::warning, "-portability -hollerith", "a hollerith constant"},
    {"intrinsic-arg-count", S::error, "", "an intrinsic function with the wrong number of arguments"},
    {"intrinsic-arg-type", S::error, "", "an intrinsic function argument of the wrong type"},
    {"stmt-function-arg-count", S::error, "", "a statement function with the wrong number of arguments"},
    {"stmt-function-arg-type", S::error, "", "a statement function argument of the wrong type"},
    {"io-keyword-context", S::error, "", "an input/output keyword illegal in its statement"},
    {"io-control-type", S::error, "", "a control specifier of the wrong type"},
    {"io-control-item", S::error, "", "an illegal control-list item"},
    {"unrecognized-io-keyword", S::warning, "", "an input/output keyword the checker does not know"},
    {"internal-error", S::error, "", "the checker lost track of its own tables"},

    // The module report.
    {"unused-variable", S::warning, "-usage", "a variable declared but never referenced"},
    {"set-but-unused", S::warning, "-usage", "a variable set but never used"},
    {"used-before-set", S::warning, "-usage", "a variable used and never set"},
    {"may-be-used-before-set", S::warning, "-usage", "a variable that may be used before it is set"},
    {"undeclared-type", S::warning, "-declare", "a name whose type was never declared"},
    {"long-name", S::warning, "-f77", "a name longer than 6 characters"},
    {"nonstandard-name", S::warning, "-f77", "a name with characters other than letters and digits"},
    {"sixchar-clash", S::warning, "-sixchar", "names that agree in their first six characters"},
    {"mixed-equivalence", S::warning, "-portability", "variables of different types equivalenced"},
    {"function-side-effect", S::warning, "-pure", "a function that modifies an argument or common variable"},
    {"common-mixed-types", S::warning, "-portability", "character and non-character variables in one common block"},
    {"common-alignment", S::warning, "-portability", "a long data type after a short one in a common block"},
    {"tabs", S::warning, "-portability", "a file containing tabs"},

    // Across modules.
    {"multiply-defined", S::error, "-extern", "a subprogram defined more than once"},
    {"never-invoked", S::warning, "", "a subprogram defined but never invoked"},
    {"never-defined", S::warning, "-extern", "a subprogram invoked or declared but never defined"},
    {"inconsistent-type", S::error, "", "a subprogram given different types by its invocations"},
    {"arg-count-mismatch", S::error, "", "a definition and an invocation with different numbers of arguments"},
    {"arg-type-mismatch", S::error, "", "an argument whose data type differs from the dummy's"},
    {"arg-arrayness-mismatch", S::warning, "-array", "an argument whose arrayness differs from the dummy's"},
    {"arg-usage-mismatch", S::warning, "-usage", "a dummy modified or used before set with an actual that cannot be"},
    {"common-never-defined", S::warning, "-common", "a common block named but never declared"},
    {"common-length-mismatch", S::warning, "-common", "declarations of a common block of different lengths"},
    {"common-type-mismatch", S::error, "-common", "declarations of a common block with different types"},
    {"common-dims-mismatch", S::warning, "-common", "declarations of a common block with different arrays"},
    {"entry-redefined", S::warning, "", "an ENTRY name defined again as a module"},
    {"no-main-program", S::note, "-extern", "the run holds no main program"},
    {"header-read-as-main", S::note, "", "a unit whose header did not parse, read as an unnamed main program"},

    // Under --check.
    {"label-undefined", S::error, "--check=labels", "a label referenced and never defined in its module"},
    {"label-duplicate", S::error, "--check=labels", "a label defined twice in one module"},
    {"label-unused", S::warning, "--check=labels", "a label defined and never referenced"},
    {"label-not-branch-target", S::error, "--check=labels", "a FORMAT or nonexecutable statement's label used as a branch target"},
    {"label-not-format", S::error, "--check=labels", "a label used as a format that is not a FORMAT statement's"},
    {"label-do-terminal-before-do", S::error, "--check=labels", "a DO whose terminal label is defined before it"},
    {"label-zero", S::warning, "--check=labels", "the label 0"},
    {"label-do-terminal-statement", S::error, "--check=labels", "a DO loop ended by a statement that cannot end one"},
    {"label-do-nesting", S::error, "--check=labels", "DO loops and blocks not properly nested"},
    {"do-variable-modified", S::error, "--check=do", "a DO variable given a value inside its loop"},
    {"do-variable-passed-modified", S::error, "--check=do", "a DO variable passed to a dummy the subprogram modifies"},
    {"recursion", S::error, "--check=recursion", "a subprogram that calls itself through a chain of calls"},
    {"aliasing-arguments", S::warning, "--check=aliasing", "one variable passed to two dummies of which one is modified"},
    {"aliasing-common", S::warning, "--check=aliasing", "a common variable passed to a modified dummy of a subprogram that declares the block"},
    {"do-variable-equivalence", S::error, "--check=storage", "a DO variable given a value inside its loop through a name EQUIVALENCE puts at its place"},
    {"do-variable-common-modified", S::error, "--check=storage", "a DO variable in common given a value by a subprogram called inside the loop"},
    {"aliasing-same-element", S::warning, "--check=storage", "one array element, by the same variable subscripts, passed to two dummies of which one is modified"},
    {"aliasing-equivalence", S::warning, "--check=storage", "two scalars EQUIVALENCE puts at one place passed to two dummies of which one is modified"},
    {"aliasing-common-assigned", S::warning, "--check=storage", "a common variable passed to a subprogram that modifies its storage in the common block"},
    {"save-missing", S::warning, "--check=save", "a local variable used before the call sets it, whose value only SAVE keeps"},
    {"save-data-redefined", S::warning, "--check=save", "a local initialised by DATA and redefined, without SAVE"},
    {"save-common", S::warning, "--check=save", "a named common block that no main program declares and no SAVE names, set in one module and used in another"},
    {"common-never-set", S::warning, "--check=usage", "a common variable used somewhere and set nowhere in the program"},
    {"block-data-not-external", S::warning, "--check=usage", "a BLOCK DATA unit that no EXTERNAL statement names"},
    {"arithmetic-if-do-terminal", S::error, "--check=flow", "a DO loop ended by an arithmetic IF, which always branches"},
    {"jump-into-block", S::error, "--check=flow", "a branch into a DO loop or a part of an IF construct from outside it"},
    {"entry-inside-block", S::error, "--check=flow", "an ENTRY statement inside a DO loop or an IF construct"},
    {"return-beyond-alternates", S::warning, "--check=flow", "RETURN k with k greater than the number of alternate returns"},
    {"continuation-label-field", S::warning, "--check=flow", "text in the label field of a continuation line"},
    {"alternate-return-count", S::error, "--check=flow", "a call with another number of alternate returns than the definition"},

    // Under --std=legacy.
    {"end-name-mismatch", S::error, "--std=legacy", "END SUBROUTINE, FUNCTION, PROGRAM or BLOCK DATA that names another unit or kind of unit"},
    {"exit-outside-loop", S::error, "--std=legacy", "EXIT or CYCLE outside a DO loop"},
    {"intent-in-set", S::error, "--std=legacy", "an INTENT(IN) dummy that the subprogram sets or passes to a dummy that is set"},
    {"intent-out-used", S::warning, "--std=legacy", "an INTENT(OUT) dummy used before it is set"},
    {"not-checked", S::warning, "--std=legacy", "a Fortran 90 module, interface, derived type, CONTAINS section, USE, ALLOCATE or pointer statement, or a free-form file, skipped"},

    // The run.
    {"cannot-open-file", S::error, "", "a file named on the command line that cannot be read"},
    {"cannot-open-include", S::error, "", "an include file that cannot be found or read"},
    {"cannot-preprocess", S::error, "--preprocess", "a source the C preprocessor could not be run on"},
    {"cannot-open-directory", S::error, "--directories", "a directory named as a source that cannot be read or holds no sources"},
    {"cannot-open-file-list", S::error, "--files-from", "a list of file names that cannot be read"},
    {"empty-file-list", S::error, "--files-from", "a list of file names that names no file"},
    {"cannot-write-call-graph", S::error, "--call-graph", "a call graph file that cannot be written"},
    {"cannot-open-output", S::error, "", "a listing or project file that cannot be written"},
    {"project-input-refused", S::error, "-project", "a project file given as input under -project"},
    {"unknown-option", S::error, "", "a command-line switch no table names"},
    {"bad-option-value", S::error, "", "a switch or setting value that cannot be read; it is ignored"},
    {"option-out-of-range", S::warning, "", "a setting value outside its limits; the nearest limit is used"},
    {"bad-project-file", S::error, "", "a project file that cannot be read"},
    {"out-of-space", S::error, "", "a table or the heap exhausted"},
    {"output-is-input", S::error, "", "an output that would overwrite an input of the run; refused"},
    {"output-written-twice", S::error, "", "an output that is also another output of the run; refused"},
    {"bad-file-list", S::error, "--files-from", "a line of a file list longer than a file name can be; skipped"},

    // Directives in the comments of the source.
    {"suppression-unknown-rule", S::warning, "", "a quibolt: ignore directive names a rule that does not exist"},
    {"unused-suppression", S::warning, "--check=suppressions", "a quibolt: ignore directive that silences no finding"},
};

struct Pattern {
    K kind;
    const char *text;  // ' ' matches blanks, %s any text, %d digits; a prefix
    const char *rule;
};

// The first row whose kind and text match names the rule.
const Pattern patterns[] = {
    {K::error, "syntax error", "syntax-error"},
    {K::error, "yacc stack overflow", "syntax-error"},
    {K::error, "integer expected", "bad-constant"},
    {K::error, "Zero-length hollerith constant", "bad-constant"},
    {K::error, "Badly formed real constant", "bad-constant"},
    {K::error, "Badly formed logical/relational operator or constant", "bad-operator"},
    {K::error, "Unknown logical/relational operator or constant", "bad-operator"},
    {K::error, "Closing quote missing from string", "unterminated-string"},
    {K::warning, "Zero-length string not allowed", "zero-length-string"},
    {K::error, "Illegal character", "illegal-character"},
    {K::warning, "Continuation mark found in first statement of file", "bad-continuation"},
    {K::warning, "Continuation follows comment or blank line", "continuation-after-comment"},
    {K::nonstandard, "Nonstandard syntax : inline comment", "inline-comment"},
    {K::nonstandard, "Nonstandard syntax : characters past 72 columns", "long-line"},
    {K::nonstandard, "Nonstandard syntax : > 19 continuation lines", "too-many-continuations"},
    {K::nonstandard, "Nonstandard syntax : unrecognized keyword", "unrecognized-io-keyword"},
    {K::error, "Oops! include files nested too deep", "include-too-deep"},
    {K::error, "recursive include of file", "recursive-include"},
    {K::error, "missing END statement inserted", "missing-end"},
    {K::error, "Statement out of order", "statement-order"},
    {K::error, "statement out of order", "statement-order"},
    {K::error, "No path to this statement", "unreachable-statement"},
    {K::warning, "Module contains no executable statements", "no-executable-statements"},
    {K::error, "You cannot have an entry statement here", "misplaced-entry"},
    {K::error, "You cannot have a RETURN statement here", "misplaced-return"},
    {K::warning, "%s not set when RETURN encountered", "function-result-unset"},
    {K::error, "missing comma", "missing-comma"},
    {K::error, "trailing comma", "trailing-comma"},

    {K::error, "Symbol redeclared", "redeclared"},
    {K::error, "Entity cannot be dimensioned", "bad-dimension"},
    {K::error, "Array redimensioned", "bad-dimension"},
    {K::error, "Variable cannot be in two different common blocks", "bad-common-item"},
    {K::error, "Item cannot be placed in common", "bad-common-item"},
    {K::error, "illegal to equivalence these", "bad-equivalence"},
    {K::error, "Cannot declare same subprogram both intrinsic and external", "intrinsic-external-conflict"},
    {K::error, "name is already in use", "name-in-use"},
    {K::error, "Entity cannot be a parameter", "name-class-conflict"},
    {K::error, "Entity cannot be a procedure", "name-class-conflict"},
    {K::error, "Entity cannot be a statement function", "name-class-conflict"},
    {K::error, "Entity cannot be an entry point", "name-class-conflict"},
    {K::error, "conflicts with IMPLICIT", "implicit-conflict"},
    {K::error, "IMPLICIT range must be in alphabetical order", "implicit-range"},
    {K::error, "unknown keyword -- ignored", "unknown-keyword"},
    {K::warning, "Declared type %s is invalid for intrinsic function", "intrinsic-type-invalid"},
    {K::warning, "Unknown intrinsic function", "unknown-intrinsic"},

    {K::error, "type mismatch in ", "type-mismatch"},
    {K::warning, "nonstandard type ", "nonstandard-type"},
    {K::warning, "%s truncated to ", "truncation"},
    {K::warning, "integer quotient expr ", "integer-quotient"},
    {K::warning, "integer const expr yields result of 0", "integer-power"},
    {K::warning, "integer to negative power usually yields 0", "integer-power"},
    {K::warning, "Possible division by zero", "possible-division-by-zero"},
    {K::error, "division by zero attempted", "constant-arithmetic"},
    {K::error, "zero to a negative power attempted", "constant-arithmetic"},
    {K::error, "noncomputational primary in expression", "noncomputational-operand"},
    {K::error, "constant expression ", "constant-required"},
    {K::error, "must be a parameter", "constant-required"},
    {K::error, "arithmetic, char, or logical expression expected", "expression-type"},
    {K::error, "integer expression expected", "expression-type"},
    {K::error, "integer dimension expected", "expression-type"},
    {K::error, "logical expression required", "expression-type"},
    {K::error, "integer, real, or double precision expression required", "expression-type"},
    {K::error, "expression must be ", "expression-type"},
    {K::error, "Variable must be an integer", "expression-type"},
    {K::error, "variable required", "expression-type"},
    {K::error, "array %s referenced with wrong no. of subscripts", "subscript-count"},
    {K::warning, "subscript is not integer", "subscript-not-integer"},
    {K::warning, "type mismatch between DO index and bounds", "do-type-mismatch"},
    {K::warning, "DO index is not integer", "do-index-not-integer"},
    {K::nonportable, "non-integer DO loop bounds", "nonportable-do-bounds"},
    {K::warning, "hollerith constant may not be portable", "hollerith"},
    {K::error, "intrinsic function used with wrong number of arguments", "intrinsic-arg-count"},
    {K::error, "illegal argument data type for intrinsic function", "intrinsic-arg-type"},
    {K::error, "intrinsic function argument data types differ", "intrinsic-arg-type"},
    {K::error, "function invoked with incorrect number of arguments", "stmt-function-arg-count"},
    {K::error, "function argument is of incorrect datatype", "stmt-function-arg-type"},
    {K::error, "keyword illegal in this context", "io-keyword-context"},
    {K::error, "control specifier is incorrect type", "io-control-type"},
    {K::error, "Illegal control-list item", "io-control-item"},
    {K::warning, "Unrecognized keyword", "unrecognized-io-keyword"},
    {K::error, "oops", "internal-error"},

    {K::report, "Unit read as an unnamed main program", "header-read-as-main"},
    {K::report, "Variables declared but never referenced in module ", "unused-variable"},
    {K::report, "Variables set but never used in module ", "set-but-unused"},
    {K::report, "Variables used before set in module ", "used-before-set"},
    {K::report, "Variables may be used before set in module ", "may-be-used-before-set"},
    {K::report, "Identifiers of undeclared type in module ", "undeclared-type"},
    {K::report, "Names longer than 6 chars in module ", "long-name"},
    {K::report, "Names containing nonstandard characters in module ", "nonstandard-name"},
    {K::report, "Identifiers which are not unique in first six chars in module ", "sixchar-clash"},
    {K::report, "Mixed types equivalenced in module ", "mixed-equivalence"},
    {K::report, "Function %s modifies ", "function-side-effect"},
    {K::report, "Function %s may modify ", "function-side-effect"},
    {K::report, "Common block %s line %d module %s has mixed", "common-mixed-types"},
    {K::report, "Common block %s line %d module %s has long data type", "common-alignment"},
    {K::report, "Warning: file contains tabs", "tabs"},
    {K::report, "Subprogram %s multiply defined", "multiply-defined"},
    {K::report, "Subprogram %s never invoked", "never-invoked"},
    {K::report, "Subprogram %s never defined", "never-defined"},
    {K::report, "Subprogram %s invoked inconsistently", "inconsistent-type"},
    {K::report, "Subprogram %s: varying number of arguments", "arg-count-mismatch"},
    {K::report, "Subprogram %s: argument data type mismatch", "arg-type-mismatch"},
    {K::report, "Subprogram %s: argument arrayness mismatch", "arg-arrayness-mismatch"},
    {K::report, "Subprogram %s: argument usage mismatch", "arg-usage-mismatch"},
    {K::report, "Common block %s never defined", "common-never-defined"},
    {K::report, "Common block %s: varying length", "common-length-mismatch"},
    {K::report, "Common block %s: data type mismatch", "common-type-mismatch"},
    {K::report, "Common block %s: array dimen/size mismatch", "common-dims-mismatch"},
    {K::report, "Warning: entry point %s redefined as module", "entry-redefined"},
    {K::report, "No main program found", "no-main-program"},
    {K::report, "Oops", "internal-error"},

    {K::error, "Label %d referenced but never defined", "label-undefined"},
    {K::error, "Label %d defined more than once", "label-duplicate"},
    {K::warning, "Label %d defined but never referenced", "label-unused"},
    {K::error, "Label %d is a FORMAT label, not a branch target", "label-not-branch-target"},
    {K::error, "Label %d is on a nonexecutable statement, not a branch target", "label-not-branch-target"},
    {K::error, "Label %d is on an ELSE", "label-not-branch-target"},
    {K::error, "Label %d is not the label of a FORMAT statement", "label-not-format"},
    {K::error, "DO terminal label %d is defined before the DO statement", "label-do-terminal-before-do"},
    {K::warning, "Label 0 is not a valid statement label", "label-zero"},
    {K::error, "Statement labelled %d cannot end a DO loop", "label-do-terminal-statement"},
    {K::error, "DO loop ending at label %d ", "label-do-nesting"},
    {K::error, "DO variable %s modified inside its loop through ", "do-variable-equivalence"},
    {K::error, "DO variable %s modified inside its loop", "do-variable-modified"},
    {K::report, "Subprogram %s:  DO variable %s passed as argument", "do-variable-passed-modified"},
    {K::report, "Recursive chain of calls:", "recursion"},
    {K::error, "END statement names another module", "end-name-mismatch"},
    {K::error, "END %s closes a ", "end-name-mismatch"},
    {K::error, "EXIT statement outside a DO loop", "exit-outside-loop"},
    {K::error, "CYCLE statement outside a DO loop", "exit-outside-loop"},
    {K::error, "INTENT(IN) dummy argument is set", "intent-in-set"},
    {K::report, "Subprogram %s:  INTENT(IN) dummy passed to a dummy that is set", "intent-in-set"},
    {K::warning, "INTENT(OUT) dummy argument used before it is set", "intent-out-used"},
    {K::warning, "not checked: ", "not-checked"},
    {K::error, "Badly formed BOZ constant", "bad-constant"},
    {K::report, "Subprogram %s:  arguments %s overlap in", "aliasing-arguments"},
    {K::warning, "Variable %s is used before it is set, and SAVE would keep", "save-missing"},
    {K::warning, "Variable %s is initialised by DATA and redefined", "save-data-redefined"},
    {K::report, "Common block %s is declared in no main program and saved nowhere", "save-common"},
    {K::report, "Common variable %s of %s is used but set nowhere", "common-never-set"},
    {K::report, "BLOCK DATA %s is named in no EXTERNAL statement", "block-data-not-external"},
    {K::report, "An unnamed BLOCK DATA unit cannot be named in EXTERNAL", "block-data-not-external"},
    {K::report, "Subprogram %s:  argument %d is %s of %s, whose storage ", "aliasing-common-assigned"},
    {K::report, "Subprogram %s:  arguments %d and %d are the same element ", "aliasing-same-element"},
    {K::report, "Subprogram %s:  arguments %d and %d, %s and %s, share storage through EQUIVALENCE", "aliasing-equivalence"},
    {K::report, "Subprogram %s:  DO variable %s of %s modified inside its loop", "do-variable-common-modified"},
    {K::report, "Subprogram %s:  argument %d is %s of ", "aliasing-common"},
    {K::error, "Arithmetic IF labelled %d cannot end a DO loop", "arithmetic-if-do-terminal"},
    {K::error, "Branch to label %d enters ", "jump-into-block"},
    {K::error, "ENTRY statement inside ", "entry-inside-block"},
    {K::warning, "RETURN %d beyond the ", "return-beyond-alternates"},
    {K::warning, "RETURN %d in a subroutine without alternate returns", "return-beyond-alternates"},
    {K::warning, "Text in the label field of a continuation line", "continuation-label-field"},
    {K::report, "Subprogram %s:  %d alternate return", "alternate-return-count"},
    {K::problem, "Cannot open file list ", "cannot-open-file-list"},
    {K::problem, "No file names in file list ", "empty-file-list"},
    {K::problem, "Cannot open file ", "cannot-open-file"},
    {K::problem, "error opening include file", "cannot-open-include"},
    {K::problem, "Cannot preprocess file", "cannot-preprocess"},
    {K::problem, "Cannot open directory ", "cannot-open-directory"},
    {K::problem, "No Fortran sources in directory ", "cannot-open-directory"},
    {K::problem, "Cannot write the call graph to ", "cannot-write-call-graph"},
    {K::problem, "Cannot open %s for output: it is an input file", "output-is-input"},
    {K::problem, "Cannot open %s for output: it is also written as ", "output-written-twice"},
    {K::problem, "Cannot write %s: it is an input of this run", "output-is-input"},
    {K::problem, "Cannot write %s: it is also written as ", "output-written-twice"},
    {K::problem, "File list %s: line %d is longer than", "bad-file-list"},
    {K::problem, "Cannot open %s for output", "cannot-open-output"},
    {K::problem, "Input from %s disallowed in project mode", "project-input-refused"},
    {K::problem, "Unknown commandline switch", "unknown-option"},
    {K::problem, "Setting garbled", "bad-option-value"},
    {K::problem, "Env setting garbled", "bad-option-value"},
    {K::problem, "String setting missing", "bad-option-value"},
    {K::problem, "Setting: %s outside limits", "option-out-of-range"},
    {K::problem, "Warning-- something's bogus in project file", "bad-project-file"},
    {K::problem, "Out of space", "out-of-space"},
    {K::fatal, "Oops-- error reading project file", "bad-project-file"},
    {K::fatal, "Oops-- Keyword hash clash", "internal-error"},
    {K::fatal, "%sut of space", "out-of-space"},
    {K::fatal, "Oops--Out of token space", "out-of-space"},
    {K::fatal, "Out of space", "out-of-space"},
};

const char *const generic_rule[] = {"error", "warning", "nonstandard-syntax", "nonportable",
                                    "report", "run-problem", "fatal"};

// True when the pattern matches a prefix of the text.
bool matches(const char *p, const char *t)
{
    for (;;) {
        if (*p == '\0')
            return true;
        if (p[0] == '%' && p[1] == 's') {
            if (*t == '\0')
                return false;
            for (const char *u = t + 1, *end = t + strlen(t); u <= end; ++u)
                if (matches(p + 2, u))
                    return true;
            return false;
        }
        if (p[0] == '%' && p[1] == 'd') {
            if (!isdigit((unsigned char)*t))
                return false;
            while (isdigit((unsigned char)*t))
                ++t;
            p += 2;
            continue;
        }
        if (*p == ' ') {
            if (*t != ' ')
                return false;
            while (*t == ' ')
                ++t;
            while (*p == ' ')
                ++p;
            continue;
        }
        if (*p != *t)
            return false;
        ++p, ++t;
    }
}

}  // namespace

const Rule *find_rule(const std::string &id)
{
    for (const Rule &r : rules)
        if (id == r.id)
            return &r;
    return nullptr;
}

static const Rule *match_rule(FindingKind kind, const std::string &message)
{
    for (const Pattern &p : patterns)
        if (p.kind == kind && matches(p.text, message.c_str()))
            if (const Rule *r = find_rule(p.rule))
                return r;
    return find_rule(generic_rule[(int)kind]);
}

const Rule *rule_for(FindingKind kind, const std::string &message)
{
    // A large program repeats its messages word for word (the same
    // mismatch at every call), and each is matched against the table once.
    static std::unordered_map<std::string, const Rule *> known[(int)FindingKind::fatal + 1];
    std::unordered_map<std::string, const Rule *> &cache = known[(int)kind];
    auto it = cache.find(message);
    if (it != cache.end())
        return it->second;
    const Rule *r = match_rule(kind, message);
    cache.emplace(message, r);
    return r;
}

const std::vector<const Rule *> &every_rule()
{
    static std::vector<const Rule *> all = [] {
        std::vector<const Rule *> v;
        for (const Rule &r : rules)
            v.push_back(&r);
        return v;
    }();
    return all;
}

void print_rule_table(FILE *stream)
{
    // Fixed columns, so that scripts may cut them; a longer id or switch
    // still stands whole, with one blank after it.
    fprintf(stream, "%-30s %-8s %-24s %s\n", "RULE", "SEVERITY", "SWITCH", "DESCRIPTION");
    for (const Rule *r : every_rule())
        fprintf(stream, "%-30s %-8s %-24s %s\n", r->id, severity_name(r->severity),
                *r->option ? r->option : "-", r->description);
}

const char *severity_name(Severity s)
{
    switch (s) {
    case Severity::error:
        return "error";
    case Severity::warning:
        return "warning";
    default:
        return "note";
    }
}
