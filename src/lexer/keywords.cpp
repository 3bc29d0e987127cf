// Keyword table, its hash slots and the recognition rules.
#include "lexer/keywords.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/findings.h"
#include "base/long_options.h"
#include "base/messages.h"
#include "base/run.h"
#include "base/options.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "lexer/tokenizer.h"

// Both the joined and the split spellings of compound keywords are here.
// The first words of split forms (BLOCK, DO, DOUBLE, ELSE, END, GO) and
// IMPLICIT lack KW_ENDS_START, so the word after them is again tested as
// the start of a statement.
const Keyword keyword_table[KEYWORD_COUNT] = {
    {"ASSIGN", tok_ASSIGN, 0x13},
    {"ACCEPT", tok_ACCEPT, 0x11},
    {"BACKSPACE", tok_BACKSPACE, 0x11},
    {"BLOCK", tok_BLOCK, 0x0B},
    {"BLOCKDATA", tok_BLOCKDATA, 0x1B},
    {"BYTE", tok_BYTE, 0x39},
    {"CALL", tok_CALL, 0x13},
    {"CHARACTER", tok_CHARACTER, 0x39},
    {"CLOSE", tok_CLOSE, 0x15},
    {"COMMON", tok_COMMON, 0x1B},
    {"COMPLEX", tok_COMPLEX, 0x39},
    {"CONTINUE", tok_CONTINUE, 0x13},
    {"DATA", tok_DATA, 0x19},
    {"DIMENSION", tok_DIMENSION, 0x1B},
    {"DO", tok_DO, 0x0B},
    {"DOUBLE", tok_DOUBLE, 0x0B},
    {"DOUBLEPRECISION", tok_DOUBLEPRECISION, 0x39},
    {"DOWHILE", tok_DOWHILE, 0x19},
    {"ELSE", tok_ELSE, 0x0B},
    {"ELSEIF", tok_ELSEIF, 0x19},
    {"END", tok_END, 0x0B},
    {"ENDDO", tok_ENDDO, 0x1B},
    {"ENDFILE", tok_ENDFILE, 0x11},
    {"ENDIF", tok_ENDIF, 0x1B},
    {"ENTRY", tok_ENTRY, 0x1B},
    {"EQUIVALENCE", tok_EQUIVALENCE, 0x1D},
    {"EXTERNAL", tok_EXTERNAL, 0x1B},
    {"FILE", tok_FILE, 0x11},
    {"FORMAT", tok_FORMAT, 0x1D},
    {"FUNCTION", tok_FUNCTION, 0x1A},
    {"GOTO", tok_GOTO, 0x11},
    {"GO", tok_GO, 0x03},
    {"IF", tok_IF, 0x19},
    {"IMPLICIT", tok_IMPLICIT, 0x0B},
    {"INCLUDE", tok_INCLUDE, 0x1B},
    {"INQUIRE", tok_INQUIRE, 0x11},
    {"INTEGER", tok_INTEGER, 0x39},
    {"INTRINSIC", tok_INTRINSIC, 0x1B},
    {"LOGICAL", tok_LOGICAL, 0x39},
    {"NAMELIST", tok_NAMELIST, 0x1B},
    {"OPEN", tok_OPEN, 0x15},
    {"PARAMETER", tok_PARAMETER, 0x1D},
    {"PAUSE", tok_PAUSE, 0x13},
    {"PRECISION", tok_PRECISION, 0x39},
    {"PRINT", tok_PRINT, 0x11},
    {"PROGRAM", tok_PROGRAM, 0x1B},
    {"READ", tok_READ, 0x11},
    {"REAL", tok_REAL, 0x39},
    {"RETURN", tok_RETURN, 0x11},
    {"REWIND", tok_REWIND, 0x11},
    {"SAVE", tok_SAVE, 0x1B},
    {"STOP", tok_STOP, 0x13},
    {"SUBROUTINE", tok_SUBROUTINE, 0x1B},
    {"TO", tok_TO, 0x18},
    {"THEN", tok_THEN, 0x13},
    {"TYPE", tok_TYPE, 0x11},
    {"WHILE", tok_WHILE, 0x19},
    {"WRITE", tok_WRITE, 0x15},
};

// Written only while initialflag is set, so it holds its value through the rest of a statement.
// With a split form the later word overwrites the first: BLOCK DATA leaves tok_DATA here.
int statement_keyword = IDENT;

// Each slot holds an index in keyword_table or -1. Until build_keyword_hash has run the slots are
// all zero, which reads as index 0 (ASSIGN) and not as empty.
static int16_t keyword_slots[KEYHASHSZ];

// DO packs to 0x444F0000, which is slot 162 of 195. An empty name hashes to 0.
uint32_t name_hash(const char *text)
{
    uint32_t hash = 0;
    // A fifth character wraps round to the high byte again. The cast to unsigned char keeps a byte
    // above 0x7F from spreading its sign bit over the other three.
    for (int i = 0; text[i] != '\0'; i++)
        hash ^= uint32_t((unsigned char)text[i]) << (8 * (3 - i % 4));
    return hash;
}

// A slot has room for one index and the lookup compares one name only, so of two names in a slot
// one would never be recognised. That is why a clash ends the run; a name entered twice clashes
// with itself.
void fill_keyword_slots(const Keyword *table, int count, int16_t *slots)
{
    // 0 is a valid index, so empty slots need a negative mark.
    for (int s = 0; s < KEYHASHSZ; s++)
        slots[s] = -1;
    for (int i = 0; i < count; i++) {
        int s = int(name_hash(table[i].name) % KEYHASHSZ);
        if (slots[s] >= 0) {
            fatal(Msg::keyword_hash_clash, 0, table[i].name, table[slots[s]].name);
            end_run(1);
        }
        slots[s] = int16_t(i);
    }
}

void build_keyword_hash() { fill_keyword_slots(keyword_table, KEYWORD_COUNT, keyword_slots); }

int keyword_in_slot(int slot)
{
    if (slot < 0 || slot >= KEYHASHSZ)
        return -1;
    return keyword_slots[slot];
}

static bool is_white(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
static bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The rules, first match wins; c is the next non-blank character.
static bool keyword_here(const Keyword &kw, int c)
{
    bool paren_or_eq = c == '(' || c == '=';
    // TO and FUNCTION lack KW_STMT_START, as they stand inside a statement: ASSIGN 10 TO K, REAL
    // FUNCTION F(X).
    if ((kw.flags & KW_STMT_START) && !initialflag)
        return false;
    // For these words '(' or '=' means a variable or array: CALL(3) = 1 is an assignment.
    if ((kw.flags & KW_STMT_START) && (kw.flags & KW_NOT_PAREN_EQ))
        return !paren_or_eq;
    if (kw.flags & KW_TYPE_WORD) {
        if (kw.code == tok_PRECISION)
            return previous_token == tok_DOUBLE;
        // IMPLICIT REAL (A-H) needs the '(' allowed; elsewhere REAL(I) = 0 sets an array element.
        return implicit_context || !paren_or_eq;
    }
    if (kw.code == tok_FUNCTION)
        return is_letter(c);
    // After GO a digit or '(' may follow, as in GO TO 10; otherwise a variable name must.
    if (kw.code == tok_TO)
        return previous_token == tok_GO || is_letter(c);
    // A '(' is no bar here, since IF, READ and OPEN take one; only an assignment such as READ = 1
    // is ruled out.
    if (kw.flags & KW_STMT_START)
        return c != '=';
    return true;
}

// Type words of the legacy dialect, outside the classic table so that a
// classic run neither knows them nor hashes them.
static const Keyword legacy_double_complex = {"DOUBLECOMPLEX", tok_DOUBLECOMPLEX, 0x39};

int recognise_keyword_hashed(const char *word, uint32_t hash)
{
    int index = keyword_slots[hash % KEYHASHSZ];
    const Keyword *kw = nullptr;
    // Other names can hash to the same slot, so the spelling decides.
    if (index >= 0 && strcmp(keyword_table[index].name, word) == 0)
        kw = &keyword_table[index];
    if (!kw && legacy_dialect() && strcmp(word, legacy_double_complex.name) == 0)
        kw = &legacy_double_complex;

    bool is_keyword = false;
    if (kw) {
        // Blanks are passed over only for a word found in a table, and stay consumed even when the
        // rules then refuse it.
        while (is_white(curr_char))
            advance_char();
        int c = curr_char;
        if (opt_tokens) {
            fprintf(report_stream, "\nkeyword %s: initialflag=%d ", kw->name, initialflag ? 1 : 0);
            fprintf(report_stream, "context=%o, next char=%c %o", kw->flags, (unsigned char)c,
                    unsigned(c));
        }
        is_keyword = keyword_here(*kw, c);
    }
    // Has to come before initialflag is cleared below, or the first word of a statement would not
    // be recorded.
    if (initialflag)
        statement_keyword = is_keyword ? kw->code : IDENT;
    // An ordinary name uses up the start of the statement too, so a later IF or READ in it is not
    // taken for a keyword.
    if (!is_keyword) {
        initialflag = false;
        return 0;
    }
    if (kw->flags & KW_ENDS_START)
        initialflag = false;
    // DOUBLE COMPLEX in two words: the second word completes the first.
    if (kw->code == tok_COMPLEX && previous_token == tok_DOUBLE && legacy_dialect())
        return tok_DOUBLECOMPLEX;
    return kw->code;
}

int recognise_keyword(const char *word) { return recognise_keyword_hashed(word, name_hash(word)); }
