/* The statement grammar of Fortran 77 with its extensions.
 *
 * One grammar for the whole source file: a file is a sequence of
 * statements, each ended by EOS.  Nothing is built as a tree; the actions
 * work on the Token values of their symbols and on the parser's state
 * variables, and call the declaration, reference and typing operations.
 *
 * Lexical context.  The tokenizer reads several flags (complex_context,
 * format_context, integer_only_context, letter_context, implicit_context,
 * initialflag) that the actions set and clear, mostly in empty rules placed
 * in the middle of a statement form.  Such an empty rule must be reduced
 * before the token after it is read, so every one of them stands where the
 * parser state holds no other action (a state whose only action is a
 * reduction is reduced without reading a token).  Keep it so when editing:
 * an empty rule that shares its state with a shift sees the next token too
 * late.  The labels after DO and after the IF head of an arithmetic IF are
 * the two places where the look-ahead is needed and is read first.  A few
 * actions are meant to run with the next token read (the typing of an
 * assignment and the CALL record, with EOS read; complex_off after a list);
 * they stand where the parser needs the look-ahead anyway.
 *
 * The grammar has no conflicts (%expect 0; the build turns any conflict
 * into an error).  The places where Fortran is ambiguous are resolved by
 * the shape of the rules:
 *   - After READ, BACKSPACE, ENDFILE and REWIND a '(' always opens a
 *     control list, so the format of READ fmt and the unit of the other three
 *     are expressions that cannot begin with '(' (the *_np levels below).
 *   - An identifier not known as an array and followed by a list of names
 *     in parentheses at the head of an assignment is a statement-function
 *     definition (sf_head); with ':' inside it is a substring.
 *   - A relational operator is not associative, .NOT. takes a relational
 *     expression, a sign stands only at the start of an arithmetic
 *     expression, and '//' binds tighter than '**'.
 *   - ELSE IF in two words is ELSE followed by a block IF; END followed by
 *     EOS is the END statement, by IF, DO or FILE the compound statements.
 *   - A comma belongs to the COMMON or NAMELIST item before it.
 *   - In an I/O list '(' begins an implied DO when the list inside is
 *     followed by ", name =", else a parenthesised expression.
 */

%code requires {
#include "lexer/token.h"
}

%{
/* The driver's stacks hold 150 entries: the 151st push is the overflow
   (see parse_driver.cpp). */
#define YYINITDEPTH 151
#define YYMAXDEPTH 151
%}

%code {
#include "parser/statement_facts.h"
#include "parser/actions.h"
#include "parser/parser.h"
#include "symtab/references.h"
#include "typing/typing.h"
#include "base/diag.h"
#include "base/messages.h"
#include "base/options.h"
#include "lexer/keywords.h"
#include "lexer/reader.h"
#include "lexer/tokenizer.h"
#include "symtab/declarations.h"
#include "symtab/symtab.h"

int qblex();
void qberror(const char *message);
}

%define api.prefix {qb}
%define api.token.prefix {YY_}
%define api.value.type {Token}

/* Token codes are those of lexer/token.h; parse_driver.cpp checks each. */
%token EOS 127
%token IDENT 257 ARRAYID 258 LABEL 259 INTCONST 260 REALCONST 261
%token DPCONST 262 CPLXCONST 263 LOGCONST 264 STRING 265 HOLLERITH 266
%token EDITDESC 267 LETTER 268 RELOP 269 AND 270 OR 271 EQV 272 NEQV 273
%token NOT 274 POWER 275 CONCAT 276
%token ASSIGN 277 ACCEPT 278 BACKSPACE 279 BLOCK 280 BLOCKDATA 281 CALL 282
%token CHARACTER 283 CLOSE 284 COMMON 285 COMPLEX 286 CONTINUE 287 BYTE 288
%token DATA 289 DIMENSION 290 DO 291 DOUBLE 292 DOUBLEPRECISION 293
%token DOWHILE 294 ELSE 295 ELSEIF 296 END 297 ENDDO 298 ENDFILE 299
%token ENDIF 300 ENTRY 301 EQUIVALENCE 302 EXTERNAL 303 FILE 304 FORMAT 305
%token FUNCTION 306 GO 307 GOTO 308 IF 309 IMPLICIT 310 INCLUDE 311
%token INQUIRE 312 INTEGER 313 INTRINSIC 314 LOGICAL 315 NAMELIST 316
%token OPEN 317 PARAMETER 318 PAUSE 319 PRECISION 320 PRINT 321 PROGRAM 322
%token READ 323 REAL 324 RETURN 325 REWIND 326 SAVE 327 STOP 328
%token SUBROUTINE 329 TO 330 TYPE 331 THEN 332 WHILE 333 WRITE 334
%token ILLEGAL 335
%token DOUBLECOMPLEX 340

/* Legacy code (--std=legacy): the tokenizer returns these only in that
   dialect, so every rule that holds one is out of reach of classic input. */
%token L_DCOLON 360 L_ENDUNIT 361 L_PREFIX 362 L_EXIT 363 L_CYCLE 364
%token L_CNAME 365 L_CLABEL 366 L_SELECTCASE 367 L_CASE 368 L_CASEDEFAULT 369
%token L_ENDSELECT 370 L_ATTR 371 L_ATTR_DIM 372 L_ATTR_INTENT 373
%token L_KINDOPEN 374 L_SECCOLON 375 L_ACOPEN 376 L_ACCLOSE 377 L_KWNAME 378
%token L_DOFOREVER 379 L_SFNOARGS 380 L_DEFERRED 381

/* The binary operators of the expressions, loosest first (see Expressions
   below for what the symbols add). */
%left OR
%left AND
%left '+' '-'
%left '*' '/'
%right POWER
%left CONCAT

%expect 0

%%

/* ---------------- The file and the statement ---------------- */

source
    : %empty
    | source statement
    ;

statement
    : stmt_body                 { complete_statement(&$$, false); note_statement(nullptr); }
    | LABEL stmt_body           { complete_statement(&$$, true); note_statement(&$1); legacy_label(&$1); }
    | END EOS                   { note_end_statement(nullptr); end_statement(&$$); }
    | LABEL END EOS             { note_end_statement(&$1); end_statement(&$$); }
    | INCLUDE STRING EOS        { include_statement(&$1, &$2); }
    | EOS
    /* legacy: END SUBROUTINE [name] and the like, construct labels */
    | L_ENDUNIT EOS             { legacy_end_unit(&$1, nullptr); note_end_statement(nullptr); end_statement(&$$); }
    | L_ENDUNIT name EOS        { legacy_end_unit(&$1, &$2); note_end_statement(nullptr); end_statement(&$$); }
    | LABEL L_ENDUNIT EOS       { legacy_end_unit(&$2, nullptr); note_end_statement(&$1); end_statement(&$$); }
    | LABEL L_ENDUNIT name EOS  { legacy_end_unit(&$2, &$3); note_end_statement(&$1); end_statement(&$$); }
    | L_CLABEL stmt_body        { complete_statement(&$$, false); note_statement(nullptr); }
    | LABEL L_CLABEL stmt_body  { complete_statement(&$$, true); note_statement(&$1); legacy_label(&$1); }
    ;

stmt_body
    : unit_header               { header_body(); }
    | spec_stmt                 { spec_body(); }
    | exec_stmt                 { exec_body(&$1); }
    | block_stmt                { block_body(); }
    | error EOS                 { error_body(&$$); yyerrok; }
    ;

/* ---------------- Module headers ---------------- */

unit_header
    : program_stmt              { module_kind = type_prog; legacy_unit_kind = LU_PROGRAM; }
    | function_stmt             { module_kind = type_subr; legacy_unit_kind = LU_FUNCTION; }
    | subroutine_stmt           { module_kind = type_subr; legacy_unit_kind = LU_SUBROUTINE; }
    | block_data_stmt           { module_kind = type_data; legacy_unit_kind = LU_BLOCKDATA; }
    ;

/* After the header keyword: a module still open ends here, before the
   name is read into the next module's tables. */
header_begin
    : %empty                    { check_missing_end(&$0); }
    ;

program_stmt
    : PROGRAM header_begin name EOS     { program_header(&$3); }
    ;

function_stmt
    : FUNCTION header_begin name EOS
            { function_header(type_undf, &$3, nullptr); }
    | FUNCTION header_begin name '(' dummy_list ')' EOS
            { function_header(type_undf, &$3, &$5); }
    | type_spec FUNCTION header_begin name EOS
            { function_header(declared_type, &$4, nullptr); }
    | type_spec FUNCTION header_begin name '(' dummy_list ')' EOS
            { function_header(declared_type, &$4, &$6); }
    /* legacy: RECURSIVE, PURE, ELEMENTAL before the header */
    | unit_prefix FUNCTION header_begin name '(' dummy_list ')' EOS
            { function_header(type_undf, &$4, &$6); }
    | unit_prefix type_spec FUNCTION header_begin name '(' dummy_list ')' EOS
            { function_header(declared_type, &$5, &$7); }
    ;

unit_prefix
    : L_PREFIX
    | unit_prefix L_PREFIX
    ;

subroutine_stmt
    : SUBROUTINE header_begin name EOS
            { subroutine_header(&$3, nullptr); }
    | SUBROUTINE header_begin name '(' dummy_list ')' EOS
            { subroutine_header(&$3, &$5); }
    | unit_prefix SUBROUTINE header_begin name EOS
            { subroutine_header(&$4, nullptr); }
    | unit_prefix SUBROUTINE header_begin name '(' dummy_list ')' EOS
            { subroutine_header(&$4, &$6); }
    ;

block_data_stmt
    : BLOCK DATA header_begin EOS           { block_data_header(&$$, nullptr); }
    | BLOCK DATA header_begin name EOS      { block_data_header(&$$, &$4); }
    | BLOCKDATA header_begin EOS            { block_data_header(&$$, nullptr); }
    | BLOCKDATA header_begin name EOS       { block_data_header(&$$, &$3); }
    ;

dummy_list
    : %empty                    { $$.next = nullptr; }
    | dummy_args
    ;

dummy_args
    : dummy                     { $$.next = new_list_token(nullptr, &$1); }
    | dummy_args ',' dummy      { $$.next = new_list_token($1.next, &$3); }
    ;

dummy
    : name                      { declare_argument(&$1); primary_from_symbol(&$1, &$$); }
    | '*'                       { $$.tclass = LABEL_CLASS; $$.subclass = 0; }
    ;

name
    : IDENT
    | ARRAYID
    ;

/* ---------------- Declarative statements ---------------- */

spec_stmt
    : entry_stmt                { order_rule_entry(); note_entry(&$1); }
    | format_stmt               { order_at_least(ORDER_IMPLICIT); note_format_statement(); }
    | parameter_stmt            { order_rule_parameter(&$1); }
    | implicit_stmt             { order_rule_implicit(&$1); }
    | data_stmt                 { order_rule_data(); }
    | dimension_stmt            { order_rule_spec(&$1); }
    | equivalence_stmt          { order_rule_spec(&$1); }
    | common_stmt               { order_rule_spec(&$1); }
    | namelist_stmt             { order_rule_spec(&$1); }
    | type_stmt                 { order_rule_spec(&$1); }
    | external_stmt             { order_rule_spec(&$1); }
    | intrinsic_stmt            { order_rule_spec(&$1); }
    | save_stmt                 { order_rule_spec(&$1); }
    ;

/* ENTRY */

entry_stmt
    : ENTRY name EOS            { define_entry(&$2, nullptr, current_module); }
    | ENTRY name '(' dummy_list ')' EOS
            { define_entry(&$2, &$4, current_module);
              if (opt_grammar) print_arglist("entry stmt", &$4); }
    ;

/* FORMAT: the format list is read as the tokenizer delivers it under
   format_context; commas between items are optional. */

format_stmt
    : FORMAT format_on '(' format_items ')' EOS     { format_context = false; }
    ;

format_on
    : %empty                    { format_context = true; }
    ;

format_items
    : %empty
    | format_items format_item
    | format_items ',' format_item
    ;

format_item
    : format_element
    | format_repeat format_element
    | format_literal
    ;

format_repeat
    : INTCONST
    | '-' INTCONST
    | '+' INTCONST
    ;

format_element
    : '(' format_items ')'
    | EDITDESC
    ;

format_literal
    : STRING
    | HOLLERITH
    | '/'
    | CONCAT
    | ':'
    | '$'                       { if (opt_f77) report(Msg::nonstandard_syntax, $1.line, $1.col); }
    ;

/* PARAMETER */

parameter_stmt
    : PARAMETER '(' parameter_defs ')' EOS
    ;

parameter_defs
    : parameter_def
    | parameter_defs ',' parameter_def
    ;

parameter_def
    : name complex_on '=' parameter_value
            { define_parameter(&$1, &$4); complex_context = false; }
    ;

parameter_value
    : expr                      { check_parameter_value(&$1); }
    ;

/* IMPLICIT.  The keyword keeps the statement start, and after each comma
   of the list the start is set again, so that the type words are read as
   keywords. */

implicit_stmt
    : IMPLICIT implicit_on implicit_specs EOS   { implicit_with_types(&$1); }
    | IMPLICIT implicit_on IDENT EOS            { implicit_none(&$1, &$3); }
    ;

implicit_on
    : %empty                    { implicit_context = true; }
    ;

implicit_specs
    : implicit_spec
    | implicit_specs ',' initial_on implicit_spec
    ;

initial_on
    : %empty                    { initialflag = true; }
    ;

implicit_spec
    : type_spec '(' letter_on letter_ranges ')'     { letter_context = false; }
    ;

letter_on
    : %empty                    { letter_context = true; }
    ;

letter_ranges
    : letter_range
    | letter_ranges ',' letter_range
    ;

letter_range
    : LETTER                    { implicit_letters((int)$1.subclass, (int)$1.subclass); }
    | LETTER '-' LETTER         { implicit_letters((int)$1.subclass, (int)$3.subclass); }
    ;

/* Type specifiers and type statements */

type_spec
    : arith_spec
    | char_spec
    | char_len_spec
    ;

arith_spec
    : arith_type
    | arith_type '*' INTCONST   { type_length(&$3); }
    | arith_type L_KINDOPEN kind_selector ')'   { type_length(&$3); }
    | DOUBLE PRECISION          { start_type(type_dble); }
    | DOUBLEPRECISION           { start_type(type_dble); }
    | DOUBLE DOUBLECOMPLEX      { double_complex_type(); }
    | DOUBLECOMPLEX             { double_complex_type(); }
    | BYTE                      { start_type(type_intg); set_type_size(1);
                                  if (opt_f77) report(Msg::nonstandard_syntax, $1.line, $1.col); }
    ;

/* Reduced before the next token: a length or bound is read as an integer. */
arith_type
    : INTEGER                   { start_type(type_intg); integer_only_context = true; }
    | REAL                      { start_type(type_real); integer_only_context = true; }
    | COMPLEX                   { start_type(type_cplx); integer_only_context = true; }
    | LOGICAL                   { start_type(type_logl); integer_only_context = true; }
    ;

char_spec
    : CHARACTER                 { start_type(type_char); integer_only_context = true; }
    ;

char_len_spec
    : char_spec '*' char_length { char_type_length(&$3); }
    | char_spec L_KINDOPEN char_selector ')'    { char_type_length(&$3); }
    ;

/* legacy: (8), (KIND=8), (LEN=n), (n), (*), (LEN=*): the kind is the
   size in bytes, as gfortran takes it, and goes where *8 goes; a length
   goes where *n goes, in value.ival as char_length has it. */
kind_selector
    : kind_value
    | IDENT '=' kind_value      { $$ = $3; }
    ;

kind_value
    : arith                     { legacy_kind_value(&$$); }
    | signed_arith              { legacy_kind_value(&$$); }
    ;

char_selector
    : '*'                       { $$.value.ival = SIZE_ASSUMED; }
    | char_len_value
    | IDENT '=' '*'             { $$.value.ival = SIZE_ASSUMED; }
    | IDENT '=' char_len_value  { $$ = $3; }
    ;

char_len_value
    : arith                     { legacy_length_value(&$$); }
    | signed_arith              { legacy_length_value(&$$); }
    ;

/* The value of char_length holds the length in value.ival. */
char_length
    : '(' '*' ')'               { $$.value.ival = SIZE_ASSUMED; }
    | INTCONST
    | '(' int_const_expr ')'    { char_length_value(&$$, &$2); }
    ;

type_stmt
    : arith_spec type_items EOS
    | char_spec char_items EOS
    | char_len_spec char_items EOS
    | char_len_spec ',' char_items EOS
    | type_spec legacy_decl_start legacy_items EOS  { legacy_decl_end(); }
    ;

/* legacy: "type, attributes :: entities". The attributes come first and
   hold until the end of the statement. */
legacy_decl_start
    : L_DCOLON                  { legacy_decl_begin(); }
    | legacy_attrs L_DCOLON
    ;

legacy_attrs
    : legacy_attr
    | legacy_attrs legacy_attr
    ;

legacy_attr
    : L_ATTR                        { legacy_attribute(&$1); }
    | L_ATTR_DIM '(' dim_list ')'   { legacy_dimension_attribute(&$3); }
    | L_ATTR_INTENT '(' L_ATTR ')'  { legacy_attribute(&$3); }
    ;

legacy_items
    : legacy_item
    | legacy_items ',' legacy_item
    ;

legacy_item
    : legacy_entity             { legacy_declare(&$1, nullptr); }
    | legacy_entity '=' complex_on expr
            { complex_context = false; legacy_declare(&$1, &$4); }
    ;

/* The subclass tells an array; a length of the entity's own is in size. */
legacy_entity
    : name                          { $$.subclass = 0; }
    | array_decl                    { $$.subclass = LEGACY_ARRAY_ENTITY; }
    | name '*' char_length          { $$.subclass = LEGACY_OWN_LENGTH; $$.size = $3.value.ival; }
    | array_decl '*' char_length    { $$.subclass = LEGACY_ARRAY_ENTITY | LEGACY_OWN_LENGTH;
                                      $$.size = $3.value.ival; }
    ;

type_items
    : type_item
    | type_items ',' type_item
    ;

type_item
    : name                      { declare_typed(&$1, nullptr); }
    | array_decl                { declare_typed(&$1, nullptr); }
    ;

char_items
    : char_item
    | char_items ',' char_item
    ;

char_item
    : name                          { declare_typed(&$1, nullptr); }
    | array_decl                    { declare_typed(&$1, nullptr); }
    | name '*' char_length          { declare_typed(&$1, &$3); }
    | array_decl '*' char_length    { declare_typed(&$1, &$3); }
    ;

/* DIMENSION and array declarators.  The dimension list value carries the
   dimension count in tclass and the number of elements in subclass. */

dimension_stmt
    : DIMENSION array_decls EOS
    ;

array_decls
    : array_decl
    | array_decls ',' array_decl
    ;

array_decl
    : name '(' dim_list ')'     { declare_dimensions(&$1, &$3); }
    ;

dim_list
    : dim_bounds                { $$.tclass = 1; $$.subclass = (uint32_t)$1.value.ival; }
    | dim_list ',' dim_bounds   { $$.tclass = $1.tclass + 1;
                                  $$.subclass = $1.subclass * (uint32_t)$3.value.ival; }
    ;

/* The value of dim_bounds holds the size of the dimension in value.ival. */
dim_bounds
    : dim_bound                 { $$.value.ival = $1.value.ival; }
    | dim_bound ':' dim_bound   { $$.value.ival = dim_range_size(&$1, &$3); }
    | '*'                       { $$.value.ival = 0; }
    | dim_bound ':' '*'         { $$.value.ival = 0; }
    /* legacy: deferred and assumed shape, of a size not known */
    | L_DEFERRED                { $$.value.ival = 0; }
    ;

dim_bound
    : arith                     { dim_bound_value(&$$); }
    | signed_arith              { dim_bound_value(&$$); }
    ;

/* EQUIVALENCE: the first item of a set is paired with each of the others. */

equivalence_stmt
    : EQUIVALENCE equiv_sets EOS
    ;

equiv_sets
    : equiv_set
    | equiv_sets ',' equiv_set
    ;

equiv_set
    : '(' equiv_group ')'
    ;

equiv_group
    : equiv_item ',' equiv_item     { equivalence_pair(&$1, &$3); note_equivalence(&$1, &$3); }
    | equiv_group ',' equiv_item    { equivalence_pair(&$1, &$3); note_equivalence(&$1, &$3); }
    ;

equiv_item
    : name                                      { ensure_local($1.value.slot); note_equivalence_name(&$1); }
    | name '(' subscript_list ')'               { ensure_local($1.value.slot); }
    | name substring_range                      { ensure_local($1.value.slot); }
    | name '(' subscript_list ')' substring_range   { ensure_local($1.value.slot); }
    ;

/* COMMON.  Items before the first block name are blank common; the value
   of an item list tells whether its last item was followed by a comma. */

common_stmt
    : COMMON common_items EOS                   { blank_common_statement(&$1, &$2); }
    | COMMON common_blocks EOS                  { check_trailing_comma(&$2); }
    | COMMON blank_common common_blocks EOS     { check_trailing_comma(&$3); }
    ;

blank_common
    : common_items              { declare_blank_common(&$0, &$1); }
    ;

common_blocks
    : common_block
    | common_blocks common_block    { $$ = $2; }
    ;

common_block
    : block_name common_items   { declare_named_common(&$$, &$2); }
    ;

block_name
    : '/' name '/'              { $$ = $2; }
    | '/' '/'                   { make_name_token(&$$, "%BLANK"); }
    | CONCAT                    { make_name_token(&$$, "%BLANK"); }
    ;

common_items
    : common_item               { start_item_list(&$$, &$1); }
    | common_items common_item  { add_item_list(&$$, &$2); }
    ;

common_item
    : common_var                { $$.subclass &= ~comma_follows; }
    | common_var ','            { $$.subclass |= comma_follows; }
    ;

common_var
    : name                      { declare_in_common(&$1); primary_from_symbol(&$1, &$$); }
    | array_decl                { declare_in_common(&$1); primary_from_symbol(&$1, &$$); }
    ;

/* NAMELIST (an extension) */

namelist_stmt
    : NAMELIST namelist_groups EOS  { namelist_end(&$1, &$2); }
    ;

namelist_groups
    : namelist_group
    | namelist_groups namelist_group    { $$ = $2; }
    ;

namelist_group
    : '/' name '/' namelist_items   { define_namelist(&$2, &$4); $$ = $4; }
    ;

namelist_items
    : namelist_item                 { start_item_list(&$$, &$1); }
    | namelist_items namelist_item  { add_item_list(&$$, &$2); }
    ;

namelist_item
    : name          { ensure_local($1.value.slot); primary_from_symbol(&$1, &$$);
                      $$.subclass &= ~comma_follows; }
    | name ','      { ensure_local($1.value.slot); primary_from_symbol(&$1, &$$);
                      $$.subclass |= comma_follows; }
    ;

/* EXTERNAL, INTRINSIC, SAVE */

external_stmt
    : EXTERNAL external_names EOS
    | EXTERNAL L_DCOLON external_names EOS      /* legacy */
    ;

external_names
    : name                          { declare_external(&$1); }
    | external_names ',' name       { declare_external(&$3); }
    ;

intrinsic_stmt
    : INTRINSIC intrinsic_names EOS
    | INTRINSIC L_DCOLON intrinsic_names EOS    /* legacy */
    ;

intrinsic_names
    : name                          { declare_intrinsic(&$1); }
    | intrinsic_names ',' name      { declare_intrinsic(&$3); }
    ;

save_stmt
    : SAVE EOS                  { note_save(nullptr); }
    | SAVE save_items EOS
    | SAVE L_DCOLON save_items EOS              /* legacy */
    ;

save_items
    : save_item
    | save_items ',' save_item
    ;

save_item
    : name                      { ensure_local($1.value.slot); note_save(&$1); }
    | '/' name '/'              { declare_common_block(&$2, nullptr); note_save_block(&$2); }
    ;

/* DATA.  The values are read under complex_context; the flag goes off
   once the closing '/' has been read as the look-ahead. */

data_stmt
    : DATA data_specs EOS
    ;

data_specs
    : data_spec
    | data_specs data_spec
    | data_specs ',' data_spec
    ;

data_spec
    : data_vars '/' complex_on data_values complex_off '/'
    ;

data_vars
    : data_var
    | data_vars ',' data_var
    ;

data_var
    : lhs                       { mark_set(&$1); note_data_item(&$1); }
    | data_implied_do
    ;

data_implied_do
    : '(' data_do_items ',' name '=' int_const_expr ',' int_const_expr ')'
            { mark_do_index(&$4); }
    | '(' data_do_items ',' name '=' int_const_expr ',' int_const_expr ',' int_const_expr ')'
            { mark_do_index(&$4); }
    ;

data_do_items
    : data_do_item
    | data_do_items ',' data_do_item
    ;

data_do_item
    : element                   { mark_set(&$1); note_data_item(&$1); }
    | data_implied_do
    ;

data_values
    : data_value
    | data_values ',' data_value
    ;

data_value
    : data_constant
    | data_repeat '*' data_constant
    ;

data_repeat
    : INTCONST
    | name                      { check_parameter_name(&$1); }
    ;

data_constant
    : numeric_literal
    | '-' numeric_literal
    | '+' numeric_literal
    | LOGCONST
    | STRING
    | HOLLERITH
    | name                      { check_parameter_name(&$1); }
    ;

numeric_literal
    : INTCONST                  { $$.tclass = type_intg; $$.subclass = 0; }
    | REALCONST                 { $$.tclass = type_real; $$.subclass = 0; }
    | DPCONST                   { $$.tclass = type_dble; $$.subclass = 0; }
    | CPLXCONST                 { $$.tclass = type_cplx; $$.subclass = 0; }
    ;

/* ---------------- Executable statements ---------------- */

/* The simple statements, which may also follow a logical IF.  Each sets
   whether it is an unconditional transfer of control. */
exec_stmt
    : assignment_stmt           { stmt_transfers = false; }
    | assign_stmt               { stmt_transfers = false; }
    | goto_stmt                 { stmt_transfers = true; note_not_do_terminal(); }
    | computed_goto_stmt        { stmt_transfers = false; }
    | assigned_goto_stmt        { stmt_transfers = true; note_not_do_terminal(); }
    | arith_if_stmt             { stmt_transfers = true; note_arithmetic_if(); }
    | CONTINUE EOS              { stmt_transfers = false; }
    | stop_stmt                 { stmt_transfers = true; note_not_do_terminal(); }
    | pause_stmt                { stmt_transfers = false; }
    | return_stmt               { stmt_transfers = true; note_not_do_terminal(); }
    | call_stmt                 { stmt_transfers = false; }
    | io_stmt                   { stmt_transfers = false; }
    /* legacy */
    | L_EXIT EOS                { stmt_transfers = true; legacy_exit(&$1); }
    | L_EXIT L_CNAME EOS        { stmt_transfers = true; legacy_exit(&$1); }
    | L_CYCLE EOS               { stmt_transfers = true; legacy_exit(&$1); }
    | L_CYCLE L_CNAME EOS       { stmt_transfers = true; legacy_exit(&$1); }
    ;

/* The IF and DO forms and their companions. */
block_stmt
    : logical_if_stmt           { stmt_transfers = false; note_logical_if(); }
    | block_if_stmt             { stmt_transfers = false; note_block_if(); note_not_do_terminal(); }
    | else_if_stmt              { stmt_transfers = false; prev_transfers = false;
                                  note_not_do_terminal(); note_else(true); }
    | else_stmt                 { stmt_transfers = false; prev_transfers = false;
                                  note_not_do_terminal(); note_else(false); }
    | end_if_stmt               { stmt_transfers = false; prev_transfers = false;
                                  note_end_if(&$1); note_not_do_terminal(); }
    | do_stmt                   { stmt_transfers = false; note_not_do_terminal(); }
    | end_do_stmt               { stmt_transfers = false; }
    /* legacy: SELECT CASE */
    | select_case_stmt          { stmt_transfers = false; note_not_do_terminal(); }
    | case_stmt                 { stmt_transfers = false; prev_transfers = false;
                                  note_not_do_terminal(); }
    | end_select_stmt           { stmt_transfers = false; prev_transfers = false;
                                  note_not_do_terminal(); }
    ;

select_case_stmt
    : L_SELECTCASE '(' complex_on expr ')' EOS  { complex_context = false; mark_if_name(&$4); }
    ;

case_stmt
    : L_CASE '(' case_items ')' EOS
    | L_CASE '(' case_items ')' L_CNAME EOS
    | L_CASEDEFAULT EOS
    | L_CASEDEFAULT L_CNAME EOS
    ;

case_items
    : case_item
    | case_items ',' case_item
    ;

case_item
    : case_value
    | case_value ':'
    | ':' case_value
    | case_value ':' case_value
    ;

case_value
    : expr                      { mark_if_name(&$1); }
    ;

end_select_stmt
    : L_ENDSELECT EOS
    | L_ENDSELECT L_CNAME EOS
    ;

/* Assignment and statement-function definition */

assignment_stmt
    : lhs '=' { complex_context = true; } expr
            { type_assignment(&$1, &$2, &$4); complex_context = false; }
      EOS
            { if (($1.subclass & stmt_function) && order_state <= ORDER_DATA) clear_used_before_set();
              note_variable_set(&$1); }
    ;

lhs
    : variable
    | lhs_element
    | IDENT substring_range     { name_primary(&$1, &$$); note_substring(&$1); }
    | element substring_range   { note_substring(&$1); }
    | sf_head
    | array_section
    ;

lhs_element
    : array_name '(' subscript_list ')'     { element_value(&$$, &$3, "array lvalue"); }
    ;

sf_head
    : IDENT '(' sf_dummies ')'  { sf_head_value(&$$, &$3); }
    | IDENT L_SFNOARGS          { sf_head_value(&$$, nullptr); }
    ;

/* The names themselves rather than variable: after IDENT '(' a name
   followed by ',' is a dummy here but an operand in an implied DO, and
   the two must not share a parser state. */
sf_dummies
    : id_name                       { $$.next = new_list_token(nullptr, &$1); }
    | array_name                    { $$.next = new_list_token(nullptr, &$1); }
    | sf_dummies ',' id_name        { $$.next = new_list_token($1.next, &$3); }
    | sf_dummies ',' array_name     { $$.next = new_list_token($1.next, &$3); }
    ;

/* Label references: the empty rule before the label makes the tokenizer
   read the number as an integer. */

label_on
    : %empty                    { integer_only_context = true; }
    ;

label_ref
    : INTCONST                  { label_value(&$$); }
    ;

label_list
    : label_on label_ref                { note_label_reference(&$2, LABEL_BRANCH); }
    | label_list ',' label_on label_ref { note_label_reference(&$4, LABEL_BRANCH); }
    ;

/* ASSIGN, GO TO */

assign_stmt
    : ASSIGN label_on label_ref TO variable EOS
            { check_assign_variable(&$5); note_label_reference(&$3, LABEL_ASSIGN);
              note_variable_set(&$5); }
    ;

/* The label flag is set inside goto_kw, whose state needs no look-ahead;
   after it only labels are numbers, so it is harmless before '(' or a
   name. */
goto_kw
    : GOTO label_on
    | GO TO label_on
    ;

goto_stmt
    : goto_kw label_ref EOS     { note_label_reference(&$2, LABEL_BRANCH); }
    ;

computed_goto_stmt
    : goto_kw '(' label_list ')' int_expr EOS
    | goto_kw '(' label_list ')' ',' int_expr EOS
    ;

assigned_goto_stmt
    : goto_kw name EOS                          { check_assigned_goto_variable(&$2); }
    | goto_kw name '(' label_list ')' EOS       { check_assigned_goto_variable(&$2); }
    | goto_kw name ',' '(' label_list ')' EOS   { check_assigned_goto_variable(&$2); }
    ;

/* IF forms.  After the condition a keyword may begin the statement that
   follows, so the statement start is set again. */

if_head
    : IF '(' { complex_context = true; } expr ')'
            { $$ = $4; if_condition_read(&$$); }
    ;

arith_if_stmt
    : if_head label_on label_ref ',' label_on label_ref ',' label_on label_ref EOS
            { arith_if_check(&$1); note_label_reference(&$3, LABEL_BRANCH);
              note_label_reference(&$6, LABEL_BRANCH); note_label_reference(&$9, LABEL_BRANCH); }
    ;

logical_if_stmt
    : if_head exec_stmt         { logical_check(&$1); }
    ;

block_if_stmt
    : if_head THEN EOS          { logical_check(&$1); }
    ;

else_if_stmt
    : ELSEIF '(' { complex_context = true; } expr ')' { if_condition_read(&$4); } THEN EOS
    | ELSE if_head THEN EOS     { logical_check(&$2); }
    ;

else_stmt
    : ELSE EOS
    ;

end_if_stmt
    : ENDIF EOS
    | END IF EOS
    | ENDIF L_CNAME EOS
    | END IF L_CNAME EOS
    ;

/* DO forms.  After the label of a labelled DO the statement start is set
   again, so that WHILE is read as a keyword in DO 10 WHILE (L) and
   DO 10, WHILE (L); an index name is followed by '=' and so stays a name. */

do_head
    : DO label_on label_ref initial_on  { note_do_head(&$3); legacy_do_head(&$3); }
    | DO label_on label_ref initial_on ',' initial_on   { note_do_head(&$3); legacy_do_head(&$3); }
    | DO                        { unlabelled_do(&$1); note_do_head(nullptr); legacy_do_head(nullptr); }
    ;

do_stmt
    : do_head variable '=' do_bounds EOS    { do_loop_checks(&$2, &$4); note_do_loop(&$2); }
    | do_head WHILE '(' { complex_context = true; } expr ')' EOS
            { do_while_end(&$5); note_do_loop(nullptr); }
    | DOWHILE '(' { complex_context = true; } expr ')' EOS
            { do_while_end(&$4); if (opt_f77) report(Msg::nonstandard_syntax, $1.line, $1.col);
              note_do_head(nullptr); note_do_loop(nullptr); legacy_do_head(nullptr); }
    /* legacy: DO with no control */
    | L_DOFOREVER EOS           { unlabelled_do(&$1); note_do_head(nullptr); note_do_loop(nullptr);
                                  legacy_do_head(nullptr); }
    ;

do_bounds
    : do_bound ',' do_bound                 { bounds_class(&$$, &$3, nullptr); }
    | do_bound ',' do_bound ',' do_bound    { bounds_class(&$$, &$3, &$5); }
    ;

do_bound
    : arith                     { do_bound_check(&$1); }
    | signed_arith              { do_bound_check(&$1); }
    ;

end_do_stmt
    : ENDDO EOS                 { if (opt_f77) report(Msg::nonstandard_syntax, $1.line, $1.col); note_end_do(); legacy_end_do(); }
    | END DO EOS                { if (opt_f77) report(Msg::nonstandard_syntax, $2.line, $2.col); note_end_do(); legacy_end_do(); }
    | ENDDO L_CNAME EOS         { if (opt_f77) report(Msg::nonstandard_syntax, $1.line, $1.col); note_end_do(); legacy_end_do(); }
    | END DO L_CNAME EOS        { if (opt_f77) report(Msg::nonstandard_syntax, $2.line, $2.col); note_end_do(); legacy_end_do(); }
    ;

/* STOP, PAUSE, RETURN */

stop_stmt
    : STOP EOS
    | STOP stop_code EOS
    ;

pause_stmt
    : PAUSE EOS
    | PAUSE stop_code EOS
    ;

stop_code
    : INTCONST
    | STRING
    | name                      { mark_used(&$1); }
    ;

return_stmt
    : RETURN EOS                { check_return(current_module, &$1); }
    | RETURN int_expr EOS       { check_return(current_module, &$1); note_alternate_return(&$1, &$2); }
    ;

/* CALL.  The arguments are read under complex_context. */

call_stmt
    : call_head { record_subroutine_call(&$1, nullptr); complex_context = false;
                  note_call(&$1, nullptr); } EOS
    | call_head '(' ')' { record_subroutine_call(&$1, nullptr); complex_context = false;
                          note_call(&$1, nullptr); } EOS
    | call_head '(' call_args ')' { call_with_args(&$1, &$3); note_call(&$1, &$3); } EOS
    ;

call_head
    : CALL name                 { $$ = $2; complex_context = true; }
    ;

call_args
    : call_arg                  { $$.next = new_list_token(nullptr, &$1); }
    | call_args ',' call_arg    { $$.next = new_list_token($1.next, &$3); }
    ;

call_arg
    : expr                      { call_argument(&$1); }
    | '*' label_on label_ref    { $$ = $3; note_label_reference(&$3, LABEL_BRANCH); }
    | L_KWNAME expr             { $$ = $2; call_argument(&$2); }
    ;

/* ---------------- Input/output statements ---------------- */

io_stmt
    : read_stmt
    | accept_stmt
    | write_stmt
    | print_stmt
    | type_out_stmt
    | open_stmt
    | close_stmt
    | inquire_stmt
    | backspace_stmt
    | endfile_stmt
    | rewind_stmt
    ;

control_start
    : %empty                    { control_item_position = 0; }
    ;

read_stmt
    : READ control_start '(' control_list ')' EOS
    | READ control_start '(' control_list ')' io_list EOS
    | READ control_start '(' control_list ')' ',' io_list EOS
    | READ control_start read_format EOS
    | READ control_start read_format ',' io_list EOS
    ;

read_format
    : '*'
    | concat_np                 { mark_if_name(&$1); note_io_label(&$1, true); }
    ;

accept_stmt
    : ACCEPT format_id EOS                  { if (opt_f77) report(Msg::nonstandard_syntax, $1.line, $1.col); }
    | ACCEPT format_id ',' io_list EOS      { if (opt_f77) report(Msg::nonstandard_syntax, $1.line, $1.col); }
    ;

write_stmt
    : WRITE control_start '(' control_list ')' complex_on EOS
            { complex_context = false; }
    | WRITE control_start '(' control_list ')' complex_on io_list complex_off EOS
    ;

print_stmt
    : PRINT format_id EOS
    | PRINT format_id ',' complex_on io_list complex_off EOS
    ;

type_out_stmt
    : TYPE format_id EOS        { if (opt_f77) report(Msg::nonstandard_syntax, $1.line, $1.col); }
    | TYPE format_id ',' complex_on io_list complex_off EOS
            { if (opt_f77) report(Msg::nonstandard_syntax, $1.line, $1.col); }
    ;

format_id
    : '*'
    | concat_expr               { mark_if_name(&$1); note_io_label(&$1, true); }
    ;

open_stmt
    : OPEN control_start '(' open_list ')' EOS
    ;

open_list
    : open_first
    | open_list ',' open_later
    ;

open_first
    : control_value             { open_positional(&$1); }
    | name '=' control_value    { keyword_control_item(&$1, &$3); }
    ;

open_later
    : name '=' control_value    { keyword_control_item(&$1, &$3); }
    | name                      { open_lone_name(&$1); }
    ;

close_stmt
    : CLOSE control_start '(' control_list ')' EOS
    ;

inquire_stmt
    : INQUIRE control_start '(' control_list ')' EOS
    ;

/* BACKSPACE, ENDFILE, REWIND: a '(' after the keyword opens a control list. */

backspace_stmt
    : BACKSPACE control_start unit_np EOS
    | BACKSPACE control_start '(' control_list ')' EOS
    ;

endfile_stmt
    : ENDFILE control_start unit_np EOS
    | ENDFILE control_start '(' control_list ')' EOS
    | END FILE control_start unit_np EOS
    | END FILE control_start '(' control_list ')' EOS
    ;

rewind_stmt
    : REWIND control_start unit_np EOS
    | REWIND control_start '(' control_list ')' EOS
    ;

/* The unit of BACKSPACE, ENDFILE or REWIND written without parentheses is
   used like any other unit, so a variable there counts as referenced. */
unit_np
    : '*'
    | expr_np                   { mark_used(&$1); }
    ;

control_list
    : control_item                  { control_item_position++; }
    | control_list ',' control_item { control_item_position++; }
    ;

control_item
    : name '=' control_value    { check_control_item(&$1, &$3, statement_keyword); }
    | control_value             { positional_control_item(&$1); }
    ;

control_value
    : expr
    | '*'
    ;

io_list
    : io_item
    | io_list ',' io_item
    ;

io_item
    : expr                      { io_item_value(&$1); }
    | '(' io_list ',' variable '=' do_bounds ')'    { mark_do_index(&$4); note_implied_do(&$4); }
    ;

complex_on
    : %empty                    { complex_context = true; }
    ;

complex_off
    : %empty                    { complex_context = false; }
    ;

/* ---------------- Expressions ---------------- */

/* The operator levels are not one symbol each: an operand becomes an
   arith, relation or the like in one step and the precedence declarations
   group the operators, so that a primary is not carried up through every
   level by a chain of one-step reductions.  What the precedences would
   allow and Fortran does not is kept out by the symbols themselves:
     - arith never begins with a sign; signed_arith is an arithmetic
       expression that does, and it stands only where an arithmetic
       expression begins, so A * -B, A ** -B and A + -B are syntax errors
       and -A ** 2 is -(A ** 2);
     - a relation has arithmetic operands only: A .LT. B .LT. D is a syntax
       error, found at the second operator once the first relation is
       reduced;
     - .NOT. takes an arithmetic expression or a relation, never another
       .NOT.;
     - the left operand of .EQV. and .NEQV. is a whole expr, which prints
       under -grammar like any other.
   Every operand is complete only with the token after it read, except the
   right operand of '//', which the rule reduces at once, as it would as a
   primary. */

expr
    : arith                     { print_expr(&$$); }
    | signed_arith              { print_expr(&$$); }
    | relation                  { print_expr(&$$); }
    | negation                  { print_expr(&$$); }
    | logical                   { print_expr(&$$); }
    | expr EQV logical_operand  { type_operation(&$1, &$2, &$3, &$$); print_expr(&$$); }
    | expr NEQV logical_operand { type_operation(&$1, &$2, &$3, &$$); print_expr(&$$); }
    ;

logical_operand
    : arith
    | signed_arith
    | relation
    | negation
    | logical
    ;

logical
    : logical_operand AND logical_operand   { type_operation(&$1, &$2, &$3, &$$); }
    | logical_operand OR logical_operand    { type_operation(&$1, &$2, &$3, &$$); }
    ;

negation
    : NOT arith                 { type_unary(&$1, &$2, &$$); }
    | NOT signed_arith          { type_unary(&$1, &$2, &$$); }
    | NOT relation              { type_unary(&$1, &$2, &$$); }
    ;

relation
    : arith RELOP arith                 { type_operation(&$1, &$2, &$3, &$$); }
    | arith RELOP signed_arith          { type_operation(&$1, &$2, &$3, &$$); }
    | signed_arith RELOP arith          { type_operation(&$1, &$2, &$3, &$$); }
    | signed_arith RELOP signed_arith   { type_operation(&$1, &$2, &$3, &$$); }
    ;

/* The sign takes the first term: -A * B + C is (-(A * B)) + C. */
signed_arith
    : '-' arith                 { type_unary(&$1, &$2, &$$); }
    | '+' arith                 { type_unary(&$1, &$2, &$$); }
    | signed_arith '+' arith    { type_operation(&$1, &$2, &$3, &$$); }
    | signed_arith '-' arith    { type_operation(&$1, &$2, &$3, &$$); }
    ;

/* The primaries of primary_np again, a name without the step through
   variable: most operands are one reduction from their token. */
arith
    : id_name                   { if (opt_grammar) print_production(slot_name($1.value.slot)); }
    | array_name                { if (opt_grammar) print_production(slot_name($1.value.slot)); }
    | element
    | function_ref
    | substring
    | INTCONST                  { literal_value(&$$, type_intg); }
    | REALCONST                 { literal_value(&$$, type_real); }
    | DPCONST                   { literal_value(&$$, type_dble); }
    | CPLXCONST                 { literal_value(&$$, type_cplx); }
    | STRING                    { text_literal(&$$, type_char); }
    | HOLLERITH                 { text_literal(&$$, type_holl); }
    | LOGCONST                  { text_literal(&$$, type_logl); }
    | array_section
    | L_ACOPEN ac_items L_ACCLOSE   { $$ = $2; legacy_constructor(&$$); }
    | '(' expr ')'              { $$ = $2; note_parenthesized(&$2); }
    | arith '+' arith           { type_operation(&$1, &$2, &$3, &$$); }
    | arith '-' arith           { type_operation(&$1, &$2, &$3, &$$); }
    | arith '*' arith           { type_operation(&$1, &$2, &$3, &$$); }
    | arith '/' arith           { divide(&$1, &$2, &$3, &$$); }
    | arith POWER arith         { type_operation(&$1, &$2, &$3, &$$); }
    | arith CONCAT arith        { type_operation(&$1, &$2, &$3, &$$); }
    ;

/* An expression that does not begin with '(' (the unit of BACKSPACE,
   ENDFILE and REWIND): only its first operand differs. */

expr_np
    : arith_np                  { print_expr(&$$); }
    | signed_arith              { print_expr(&$$); }
    | relation_np               { print_expr(&$$); }
    | negation                  { print_expr(&$$); }
    | logical_np                { print_expr(&$$); }
    | expr_np EQV logical_operand   { type_operation(&$1, &$2, &$3, &$$); print_expr(&$$); }
    | expr_np NEQV logical_operand  { type_operation(&$1, &$2, &$3, &$$); print_expr(&$$); }
    ;

logical_operand_np
    : arith_np
    | signed_arith
    | relation_np
    | negation
    | logical_np
    ;

logical_np
    : logical_operand_np AND logical_operand    { type_operation(&$1, &$2, &$3, &$$); }
    | logical_operand_np OR logical_operand     { type_operation(&$1, &$2, &$3, &$$); }
    ;

relation_np
    : arith_np RELOP arith              { type_operation(&$1, &$2, &$3, &$$); }
    | arith_np RELOP signed_arith       { type_operation(&$1, &$2, &$3, &$$); }
    | signed_arith RELOP arith          { type_operation(&$1, &$2, &$3, &$$); }
    | signed_arith RELOP signed_arith   { type_operation(&$1, &$2, &$3, &$$); }
    ;

arith_np
    : primary_np
    | arith_np '+' arith        { type_operation(&$1, &$2, &$3, &$$); }
    | arith_np '-' arith        { type_operation(&$1, &$2, &$3, &$$); }
    | arith_np '*' arith        { type_operation(&$1, &$2, &$3, &$$); }
    | arith_np '/' arith        { divide(&$1, &$2, &$3, &$$); }
    | arith_np POWER arith      { type_operation(&$1, &$2, &$3, &$$); }
    | arith_np CONCAT arith     { type_operation(&$1, &$2, &$3, &$$); }
    ;

/* The format of PRINT, TYPE and ACCEPT and of READ fmt: primaries joined
   by '//' only. */

concat_expr
    : primary
    | concat_expr CONCAT primary    { type_operation(&$1, &$2, &$3, &$$); }
    ;

concat_np
    : primary_np
    | concat_np CONCAT primary  { type_operation(&$1, &$2, &$3, &$$); }
    ;

/* Primaries */

primary
    : primary_np
    | '(' expr ')'              { $$ = $2; note_parenthesized(&$2); }
    ;

primary_np
    : variable                  { if (opt_grammar) print_production(slot_name($1.value.slot)); }
    | element
    | function_ref
    | substring
    | INTCONST                  { literal_value(&$$, type_intg); }
    | REALCONST                 { literal_value(&$$, type_real); }
    | DPCONST                   { literal_value(&$$, type_dble); }
    | CPLXCONST                 { literal_value(&$$, type_cplx); }
    | STRING                    { text_literal(&$$, type_char); }
    | HOLLERITH                 { text_literal(&$$, type_holl); }
    | LOGCONST                  { text_literal(&$$, type_logl); }
    | array_section
    | L_ACOPEN ac_items L_ACCLOSE   { $$ = $2; legacy_constructor(&$$); }
    ;

/* legacy: array sections and array constructors.  A section stands for
   its array, as the array's name does. */
array_section
    : array_name '(' section_subs ')'   { legacy_section(&$$, $3.value.ival); }
    ;

/* The value counts the ranges: the rank of the section. */
section_subs
    : section_sub                       { $$.value.ival = 1; }
    | subscript_list ',' section_sub    { $$.value.ival = 1; }
    | section_subs ',' section_sub      { $$.value.ival = $1.value.ival + 1; }
    | section_subs ',' subscript        { $$.value.ival = $1.value.ival; }
    ;

section_sub
    : L_SECCOLON
    | L_SECCOLON section_bound
    | section_bound L_SECCOLON
    | section_bound L_SECCOLON section_bound
    | L_SECCOLON L_SECCOLON section_bound
    | L_SECCOLON section_bound L_SECCOLON section_bound
    | section_bound L_SECCOLON L_SECCOLON section_bound
    | section_bound L_SECCOLON section_bound L_SECCOLON section_bound
    ;

section_bound
    : expr                      { subscript_check(&$1); }
    ;

ac_items
    : ac_item
    | ac_items ',' ac_item
    ;

ac_item
    : expr                      { mark_if_name(&$1); }
    | '(' ac_items ',' variable '=' do_bounds ')'   { $$ = $2; mark_do_index(&$4); }
    ;

/* A name; an identifier followed by '(' becomes a function_name instead. */
id_name
    : IDENT                     { name_primary(&$1, &$$); }
    ;

array_name
    : ARRAYID                   { name_primary(&$1, &$$); }
    ;

variable
    : id_name
    | array_name
    ;

element
    : array_name '(' subscript_list ')'     { element_value(&$$, &$3, "array"); }
    ;

subscript_list
    : subscript                     { $$.next = new_list_token(nullptr, &$1); }
    | subscript_list ',' subscript  { $$.next = new_list_token($1.next, &$3); }
    ;

subscript
    : expr                      { subscript_check(&$1); }
    ;

function_name
    : id_name                   { function_name_begin(&$$); }
    ;

function_ref
    : function_name '(' ')'             { function_ref_end(&$$, nullptr); }
    | function_name '(' actual_args ')' { function_ref_end(&$$, &$3); note_call(&$1, &$3); }
    ;

actual_args
    : expr                      { $$.next = new_list_token(nullptr, &$1); }
    | ',' expr                  { $$.next = new_list_token(nullptr, &$2); }
    | actual_args ',' expr      { $$.next = new_list_token($1.next, &$3); }
    /* legacy: keyword arguments; KIND= names the result's kind, not data */
    | L_KWNAME expr             { $$.next = legacy_keyword_argument(nullptr, &$1, &$2); }
    | actual_args ',' L_KWNAME expr { $$.next = legacy_keyword_argument($1.next, &$3, &$4); }
    ;

substring
    : function_name substring_range { substring_of_name(&$1); note_substring(&$1);
                                      substring_length(&$$, &$2); }
    | element substring_range   { note_substring(&$1); substring_length(&$$, &$2); }
    ;

substring_range
    : '(' substring_bound ':' substring_bound ')'   { note_substring_range(&$2, &$4);
                                                      substring_range_value(&$$, &$2, &$4); }
    ;

/* An empty bound has the class -1. */
substring_bound
    : %empty                    { $$.tclass = -1; }
    | arith                     { mark_if_name(&$1); }
    | signed_arith              { mark_if_name(&$1); }
    ;

/* Restricted expressions of the statements */

int_expr
    : arith                     { int_expr_check(&$1); }
    | signed_arith              { int_expr_check(&$1); }
    ;

int_const_expr
    : arith                     { int_const_check(&$1); }
    | signed_arith              { int_const_check(&$1); }
    ;

%%
