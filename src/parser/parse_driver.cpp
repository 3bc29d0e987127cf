// The parse driver: runs the generated LALR(1) parser over one source file.
//
// The tables come from grammar.y.  The generated parser keeps a state stack
// and a value stack of 150 usable entries (YYMAXDEPTH 151: the push that
// would make a 151st entry is the overflow), reduces a state whose only
// action is a reduction without reading a token, copies the first symbol's
// value into the rule's value before each action, and recovers from an
// error through the one rule stmt_body := error EOS, reporting once until
// three tokens have been shifted or the rule has been reduced.
#include <cstring>

#include "base/diag.h"
#include "base/messages.h"
#include "parser/statement_facts.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "lexer/tokenizer.h"
#include "parser/parser.h"
#include "symtab/symtab.h"
#include "grammar.tab.h"

// The grammar declares every token with the code the tokenizer returns.
#define SAME_CODE(name) static_assert((int)YY_##name == (int)name, #name)
#define SAME_KEYWORD(name) static_assert((int)YY_##name == (int)tok_##name, #name)
SAME_CODE(EOS);
SAME_CODE(IDENT); SAME_CODE(ARRAYID); SAME_CODE(LABEL); SAME_CODE(INTCONST);
SAME_CODE(REALCONST); SAME_CODE(DPCONST); SAME_CODE(CPLXCONST); SAME_CODE(LOGCONST);
SAME_CODE(STRING); SAME_CODE(HOLLERITH); SAME_CODE(EDITDESC); SAME_CODE(LETTER);
SAME_CODE(RELOP); SAME_CODE(AND); SAME_CODE(OR); SAME_CODE(EQV); SAME_CODE(NEQV);
SAME_CODE(NOT); SAME_CODE(POWER); SAME_CODE(CONCAT); SAME_CODE(ILLEGAL);
SAME_KEYWORD(ASSIGN); SAME_KEYWORD(ACCEPT); SAME_KEYWORD(BACKSPACE); SAME_KEYWORD(BLOCK);
SAME_KEYWORD(BLOCKDATA); SAME_KEYWORD(CALL); SAME_KEYWORD(CHARACTER); SAME_KEYWORD(CLOSE);
SAME_KEYWORD(COMMON); SAME_KEYWORD(COMPLEX); SAME_KEYWORD(CONTINUE); SAME_KEYWORD(BYTE);
SAME_KEYWORD(DATA); SAME_KEYWORD(DIMENSION); SAME_KEYWORD(DO); SAME_KEYWORD(DOUBLE);
SAME_KEYWORD(DOUBLEPRECISION); SAME_KEYWORD(DOWHILE); SAME_KEYWORD(ELSE);
SAME_KEYWORD(ELSEIF); SAME_KEYWORD(END); SAME_KEYWORD(ENDDO); SAME_KEYWORD(ENDFILE);
SAME_KEYWORD(ENDIF); SAME_KEYWORD(ENTRY); SAME_KEYWORD(EQUIVALENCE); SAME_KEYWORD(EXTERNAL);
SAME_KEYWORD(FILE); SAME_KEYWORD(FORMAT); SAME_KEYWORD(FUNCTION); SAME_KEYWORD(GO);
SAME_KEYWORD(GOTO); SAME_KEYWORD(IF); SAME_KEYWORD(IMPLICIT); SAME_KEYWORD(INCLUDE);
SAME_KEYWORD(INQUIRE); SAME_KEYWORD(INTEGER); SAME_KEYWORD(INTRINSIC); SAME_KEYWORD(LOGICAL);
SAME_KEYWORD(NAMELIST); SAME_KEYWORD(OPEN); SAME_KEYWORD(PARAMETER); SAME_KEYWORD(PAUSE);
SAME_KEYWORD(PRECISION); SAME_KEYWORD(PRINT); SAME_KEYWORD(PROGRAM); SAME_KEYWORD(READ);
SAME_KEYWORD(REAL); SAME_KEYWORD(RETURN); SAME_KEYWORD(REWIND); SAME_KEYWORD(SAVE);
SAME_KEYWORD(STOP); SAME_KEYWORD(SUBROUTINE); SAME_KEYWORD(TO); SAME_KEYWORD(TYPE);
SAME_KEYWORD(THEN); SAME_KEYWORD(WHILE); SAME_KEYWORD(WRITE);
static_assert(YY_QBerror == 256, "the error token");

// A negative code (end of input) is taken by the generated parser as 0.
// Whether the statement being read holds a header keyword; it tells a
// header that failed to parse from any other first statement.
static bool header_keyword_seen, at_statement_start = true;
static unsigned statement_first_line;

void reset_statement_start()
{
    header_keyword_seen = false;
    at_statement_start = true;
    statement_first_line = 0;
}

bool statement_has_header_keyword(unsigned *first_line)
{
    *first_line = statement_first_line;
    return header_keyword_seen;
}

static bool is_header_word(const char *name)
{
    if (!name)
        return false;
    switch (name[0]) {
    case 'P': return strcmp(name, "PROGRAM") == 0;
    case 'S': return strcmp(name, "SUBROUTINE") == 0;
    case 'F': return strcmp(name, "FUNCTION") == 0;
    case 'B': return strcmp(name, "BLOCKDATA") == 0;
    default: return false;
    }
}

int qblex()
{
    if (at_statement_start)
        header_keyword_seen = false;
    int token = read_token(&qblval);
    if (at_statement_start)
        statement_first_line = qblval.line;
    switch (token) {
    case tok_PROGRAM: case tok_SUBROUTINE: case tok_FUNCTION: case tok_BLOCKDATA:
    case tok_BLOCK:
        header_keyword_seen = true;
        break;
    case IDENT: case ARRAYID:
        // Past the start of a statement a keyword is read as a name
        // ("RECURSIVE SUBROUTINE F"): its text tells.  Every name of the
        // program passes here, so the first letter is tested before any
        // comparison.
        if (!header_keyword_seen)
            header_keyword_seen = is_header_word(slot_name(qblval.value.slot));
        break;
    default:
        break;
    }
    at_statement_start = token == EOS || token <= 0;
    return token;
}

// The generated parser's two messages: a token with no action, and a full
// stack.
void qberror(const char *message)
{
    note_syntax_error();
    if (strcmp(message, "memory exhausted") == 0)
        emit_error_here(Msg::parser_stack_overflow);
    else
        emit_error_here(Msg::syntax_error);
}

int parse_file()
{
    if (qbparse() == 0)
        return 0;
    note_parse_abandoned();
    return 1;
}
