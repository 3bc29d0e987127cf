// The token record and the token codes.  A Token is also every value the
// parser passes between its rules: expressions keep their class word in
// `tclass` and their attribute bits in `subclass`.
#pragma once
#include <cstdint>

struct Token {
    union {
        int32_t ival;       // INTCONST, LABEL
        double dval;        // REALCONST, DPCONST, CPLXCONST (real part)
        const char *text;   // STRING, HOLLERITH, LOGCONST, RELOP and the logical words
        int32_t slot;       // IDENT, ARRAYID: slot in the identifier hash table
        int64_t raw;        // the whole 8 bytes
    } value;
    Token *next;            // token list link (set by the parser only)
    int32_t tclass;         // token code, or an expression's class word
    uint32_t subclass;      // tokenizer sub-code, or an expression's attribute bits
    unsigned line;
    uint8_t col;
    // An expression's size beside the data type of its class word (see
    // symtab.h); the length of a STRING; 1 for a CPLXCONST with a part in
    // double precision.
    int32_t size;
};

// Single punctuation characters are their own codes.
enum TokenCode : int {
    END_OF_INPUT = -1,
    EOS = 127,
    IDENT = 257,
    ARRAYID,
    LABEL,
    INTCONST,
    REALCONST,
    DPCONST,
    CPLXCONST,
    LOGCONST,
    STRING,
    HOLLERITH,
    EDITDESC,
    LETTER,
    RELOP,
    AND,
    OR,
    EQV,
    NEQV,
    NOT,
    POWER,
    CONCAT,  // 276
    tok_ASSIGN = 277,
    tok_ACCEPT = 278,
    tok_BACKSPACE = 279,
    tok_BLOCK = 280,
    tok_BLOCKDATA = 281,
    tok_CALL = 282,
    tok_CHARACTER = 283,
    tok_CLOSE = 284,
    tok_COMMON = 285,
    tok_COMPLEX = 286,
    tok_CONTINUE = 287,
    tok_BYTE = 288,
    tok_DATA = 289,
    tok_DIMENSION = 290,
    tok_DO = 291,
    tok_DOUBLE = 292,
    tok_DOUBLEPRECISION = 293,
    tok_DOWHILE = 294,
    tok_ELSE = 295,
    tok_ELSEIF = 296,
    tok_END = 297,
    tok_ENDDO = 298,
    tok_ENDFILE = 299,
    tok_ENDIF = 300,
    tok_ENTRY = 301,
    tok_EQUIVALENCE = 302,
    tok_EXTERNAL = 303,
    tok_FILE = 304,
    tok_FORMAT = 305,
    tok_FUNCTION = 306,
    tok_GO = 307,
    tok_GOTO = 308,
    tok_IF = 309,
    tok_IMPLICIT = 310,
    tok_INCLUDE = 311,
    tok_INQUIRE = 312,
    tok_INTEGER = 313,
    tok_INTRINSIC = 314,
    tok_LOGICAL = 315,
    tok_NAMELIST = 316,
    tok_OPEN = 317,
    tok_PARAMETER = 318,
    tok_PAUSE = 319,
    tok_PRECISION = 320,
    tok_PRINT = 321,
    tok_PROGRAM = 322,
    tok_READ = 323,
    tok_REAL = 324,
    tok_RETURN = 325,
    tok_REWIND = 326,
    tok_SAVE = 327,
    tok_STOP = 328,
    tok_SUBROUTINE = 329,
    tok_TO = 330,
    tok_TYPE = 331,
    tok_THEN = 332,
    tok_WHILE = 333,
    tok_WRITE = 334,
    ILLEGAL = 335,
    tok_DOUBLECOMPLEX = 340,  // DOUBLECOMPLEX, or COMPLEX after DOUBLE (legacy)

    // Tokens of legacy code (--std=legacy), which the tokenizer returns
    // only in that dialect, so that the classic grammar never sees them.
    L_DCOLON = 360,     // ::
    L_ENDUNIT,          // END SUBROUTINE and the like; subclass: LegacyUnit
    L_PREFIX,           // RECURSIVE, PURE, ELEMENTAL
    L_EXIT,
    L_CYCLE,
    L_CNAME,            // a construct name after END DO, EXIT and the like
    L_CLABEL,           // "name:" before a DO, IF or SELECT CASE
    L_SELECTCASE,
    L_CASE,
    L_CASEDEFAULT,
    L_ENDSELECT,
    L_ATTR,             // ", attribute" of a :: declaration; subclass: LegacyAttr
    L_ATTR_DIM,         // ", DIMENSION"
    L_ATTR_INTENT,      // ", INTENT"
    L_KINDOPEN,         // the '(' of a kind or length selector after a type word
    L_SECCOLON,         // ':' of an array section
    L_ACOPEN,           // (/ or [
    L_ACCLOSE,          // /) or ]
    L_KWNAME,           // "name =" of a keyword argument
    L_DOFOREVER,        // DO alone: a loop that only EXIT leaves
    L_SFNOARGS,         // "()" of a statement function without dummies
    L_DEFERRED,         // ':' alone for a bound of a declared array
};

enum LegacyUnit : unsigned { LU_PROGRAM = 1, LU_SUBROUTINE, LU_FUNCTION, LU_BLOCKDATA };
enum LegacyAttr : unsigned {
    LA_PARAMETER = 1, LA_SAVE, LA_EXTERNAL, LA_INTRINSIC, LA_OPTIONAL, LA_OTHER,
    // words inside INTENT( )
    LA_IN, LA_OUT, LA_INOUT,
};
