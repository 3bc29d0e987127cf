// The tokenizer.  It keeps no state beyond previous_token and a few
// scratch buffers: the window is the line reader's, the context flags are
// the parser's.  Every character is looked at a bounded number of times and
// nothing is allocated per character; a string's text is allocated once,
// when the string ends.
#include "lexer/tokenizer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "base/diag.h"
#include "base/messages.h"
#include "base/findings.h"
#include "base/fixed_form.h"
#include "base/run.h"
#include "base/options.h"
#include "base/text_arena.h"
#include "lexer/keywords.h"
#include "lexer/reader.h"

bool format_context;
bool complex_context;
bool integer_only_context;
bool letter_context;
bool implicit_context;
int previous_token = EOS;
IdentifierTable identifier_table;
unsigned name_line;

static const char not_stored_text[] = "Not stored";

struct DottedWord {
    const char *text;
    int code;
    unsigned subclass;
};
static const DottedWord dotted_words[] = {
    {"FALSE", LOGCONST, 0}, {"TRUE", LOGCONST, 1}, {"EQ", RELOP, 0},  {"NE", RELOP, 1},
    {"LE", RELOP, 2},       {"LT", RELOP, 3},      {"GE", RELOP, 4},  {"GT", RELOP, 5},
    {"AND", AND, 0},        {"OR", OR, 0},         {"EQV", EQV, 0},   {"NEQV", NEQV, 0},
    {"NOT", NOT, 0},
};

// The word last collected (identifier, keyword or edit descriptor), kept
// for the -tokens printout.
static char word[MAX_WORD_CHARS + 1];
static char string_text[MAX_STRING_CHARS + 1];
// The texts of string tokens: a token's text may end up in the tables
// (PARAMETER values, DATA lists) and outlive its module, so they are kept
// for the whole run.
static TextArena string_texts;

// Character classes by explicit ranges: the reader may deliver codes
// outside 0..127 (bytes with the high bit set), which the <cctype>
// functions must not see.
static bool is_digit(int c) { return c >= '0' && c <= '9'; }
static bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
static bool is_white(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
static int to_upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

static bool is_legal(int c)
{
    if (is_letter(c) || is_digit(c))
        return true;
    if (legacy_lexis && (c == '"' || c == ';' || c == '<' || c == '>' || c == '[' || c == ']'))
        return true;
    switch (c) {
    case ' ': case '$': case '\'': case '(': case ')': case '*': case '+':
    case ',': case '-': case '.': case '/': case ':': case '=': case '_':
        return true;
    default:
        return false;
    }
}

// Only digits may stand in the label field.
static bool is_acceptable(int c)
{
    if (c == EOF_CHAR || c == EOS_CHAR)
        return true;
    if (curr_col >= 1 && curr_col <= LABEL_LAST_COLUMN)
        return is_digit(c);
    return is_legal(c);
}

static void skip_white() { advance_past_white(); }

static bool is_word_char(int c) { return is_letter(c) || is_digit(c) || c == '_'; }

// The legacy lexis, at the end of this file.
// Kept out of line, as the rare forms below are too, so that the
// tokenizer's common path stays short.
[[gnu::noinline]] static int legacy_word(Token *token, uint32_t hash);
[[gnu::noinline]] static int legacy_punctuation(Token *token);
static bool legacy_dotted_after_point();
static bool dotted_word_on_continuation();
[[gnu::noinline]] static void legacy_track(int code);
static bool is_keyword_so_far(uint32_t hash);
namespace {
int skip_blanks(const char *text, int i);
}
static void legacy_join_digits(int *length);

static bool at_statement_end() { return curr_char == EOS_CHAR || curr_char == EOF_CHAR; }

// Columns from just after `last_col` to the column limit: the blanks that
// pad a line that a string or hollerith runs off.
static long padding_after(unsigned last_col)
{
    long limit = opt_columns;
    return limit > long(last_col) ? limit - long(last_col) : 0;
}

// An integer part too large for 32 bits saturates at INT32_MAX (no integer
// constant carries a sign, so there is no lower bound to meet); the double
// that holds the digits has lost precision long before that anyway.
static int32_t to_int32(double integer_part)
{
    if (integer_part >= double(INT32_MAX))
        return INT32_MAX;
    return int32_t(integer_part);
}

static int read_label(Token *token)
{
    int32_t number = 0;
    while (is_digit(curr_char) && curr_col <= LABEL_LAST_COLUMN) {
        number = number * 10 + (curr_char - '0');
        advance_char();
    }
    token->value.ival = number;
    return LABEL;
}

// The hash the keyword and name tables use (name_hash) of the first
// `length` characters of word: the characters in groups of four, each read
// as a number with its first character highest, the groups joined by XOR.
static uint32_t word_hash(int length)
{
    static_assert(sizeof word % 4 == 0, "whole groups of four in word");
    uint32_t hash = 0;
    for (int i = 0; i < length; i += 4) {
        uint32_t group;
        memcpy(&group, word + i, 4);
        group = __builtin_bswap32(group);
        if (length - i < 4)
            group &= ~0u << (8 * (4 - (length - i)));
        hash ^= group;
    }
    return hash;
}

// Collects a word and folds it to upper case.
static int read_word(Token *token)
{
    int length = 0;
    auto take = [&](int c) {
        if (length < MAX_WORD_CHARS)
            word[length++] = char(to_upper(c));
    };
    while (is_word_char(curr_char)) {
        take(curr_char);
        // The characters that follow on the scan line are taken from its
        // text; the step after the last of them is an ordinary one.
        const char *run;
        int n = fast_run(&run), k = 0;
        while (k < n && is_word_char((unsigned char)run[k]))
            take((unsigned char)run[k++]);
        if (k < n) {
            advance_fast(k + 1);
        } else {
            advance_fast(k);
            advance_char();
        }
        // Legacy code joins a continuation line to the line before as the
        // standard does: a name cut by the end of a line goes on there.  A
        // keyword ends at the break ("CALL" / "XERMSG (...)").
        if (legacy_lexis && curr_char == LINE_BREAK_CHAR && is_word_char(lookahead_char)) {
            word[length] = '\0';
            if (!is_keyword_so_far(word_hash(length)))
                advance_char();
        }
    }
    word[length] = '\0';
    if (legacy_lexis && !format_context && is_white(curr_char) && curr_char != LINE_BREAK_CHAR)
        legacy_join_digits(&length);

    if (format_context) {
        // The width and precision of a descriptor like F10.2 belong to it,
        // in legacy code also when the end of a line parts them.
        if (legacy_lexis && curr_char == LINE_BREAK_CHAR && is_digit((unsigned char)word[length ? length - 1 : 0])) {
            // At the break, the rest of the line is the continuation line's.
            char text[MAX_LINE_CHARS + 1];
            peek_rest_of_line(text);
            int i = skip_blanks(text, 0);
            if (text[i] == '.' && is_digit((unsigned char)text[i + 1]))
                skip_white();
        }
        if (curr_char == '.' && is_digit(lookahead_char)) {
            do {
                if (length < MAX_WORD_CHARS)
                    word[length++] = char(curr_char);
                advance_char();
            } while (is_digit(curr_char));
            word[length] = '\0';
        }
        return EDITDESC;
    }

    const uint32_t hash = word_hash(length);
    if (legacy_lexis) {
        int legacy = legacy_word(token, hash);
        if (legacy != 0)
            return legacy;
    }
    int code = recognise_keyword_hashed(word, hash);
    if (code != 0)
        return code;
    int slot = identifier_table.slot(word, hash);
    token->value.slot = slot;
    return identifier_table.is_local_array(slot) ? ARRAYID : IDENT;
}

// Hollerith text of n characters, entered with curr_char on the H.  The
// text is counted, never stored; under -linebreak a line break counts the
// blanks that pad the line to the column limit.
static void read_hollerith(double n_digits)
{
    // No statement is long enough to reach this bound.
    const long long n = n_digits > 1e15 ? 1000000000000000LL : (long long)n_digits;
    initialflag = false;
    if (n == 1)
        in_hollerith_text = false;
    // Padding is counted from the H itself, so that an H in the last
    // column of a line adds no blanks for that line.
    unsigned last_col = curr_col;
    advance_char();
    long long count = 0;
    while (count < n) {
        while (curr_char == LINE_BREAK_CHAR) {
            long long pad = padding_after(last_col);
            count += pad < n - count ? pad : n - count;
            last_col = curr_col;
            advance_char();
        }
        if (count >= n)
            break;
        if (at_statement_end())
            break;  // a short text is accepted without a message
        last_col = curr_col;
        // The reader loads the character two ahead of the one counted now:
        // once that lies past the text, '!' means a comment again.
        if (count >= n - 2)
            in_hollerith_text = false;
        advance_char();
        count++;
    }
    in_hollerith_text = false;
}

// 10 to the power e applied to the digits, dividing for negative powers so
// that short decimal fractions come out exact.
static double scaled(double digits, long e)
{
    return e >= 0 ? digits * pow(10.0, double(e)) : digits / pow(10.0, double(-e));
}

// A number, entered at a digit (column 6 on) or at '.' before a digit.
// Blanks between digits are passed over, and so are those that follow.
static int read_number(Token *token)
{
    // The number after DO can only be a label, but the parser must read it
    // before it can say so (DO may also stand alone).  Taking it as a plain
    // integer here keeps DO 10 E = 1, N and DO 10 H = 1, N from being read
    // as 10E... or as a hollerith.
    const bool integer_only = integer_only_context || previous_token == tok_DO;
    initialflag = false;
    int code = INTCONST;
    double integer_part = 0;
    bool any_digit = false;
    while (is_digit(curr_char)) {
        integer_part = integer_part * 10 + (curr_char - '0');
        any_digit = true;
        // Tell the reader before it loads the first text character.
        if (!integer_only && (lookahead_char == 'H' || lookahead_char == 'h'))
            in_hollerith_text = true;
        advance_char();
        skip_white();
    }

    if (integer_only) {
        if (!any_digit) {
            emit_error_here(Msg::integer_expected);
            if (!at_statement_end())
                advance_char();
        }
        token->value.ival = to_int32(integer_part);
        return INTCONST;
    }

    if (curr_char == 'H' || curr_char == 'h') {
        if (integer_part == 0) {
            emit_error_here(Msg::zero_length_hollerith);
            in_hollerith_text = false;
            advance_char();
            return ILLEGAL;
        }
        read_hollerith(integer_part);
        token->value.text = not_stored_text;
        return HOLLERITH;
    }

    // All digits as one integer, with the count of those after the point.
    double digits = integer_part;
    long fraction_places = 0;
    if (curr_char == '.' && !peek_ahead(PEEK_DOTTED_OPERATOR) &&
        !(legacy_lexis && (legacy_dotted_after_point() || dotted_word_on_continuation()))) {
        code = REALCONST;
        advance_char();
        skip_white();
        while (is_digit(curr_char)) {
            digits = digits * 10 + (curr_char - '0');
            fraction_places++;
            advance_char();
            skip_white();
        }
    }

    long exponent = 0;
    bool well_formed = true;
    int c = curr_char;
    // In FORMAT, 2E12.4 is a repeat count before a descriptor.
    bool exponent_letter = c == 'E' || c == 'e' || c == 'D' || c == 'd';
    if (exponent_letter && !(code == INTCONST && format_context)) {
        code = (c == 'E' || c == 'e') ? REALCONST : DPCONST;
        advance_char();
        // Legacy fixed form lets blanks stand anywhere in the exponent.
        if (legacy_lexis)
            skip_white();
        bool negative = false;
        if (curr_char == '+' || curr_char == '-') {
            negative = curr_char == '-';
            advance_char();
            if (legacy_lexis)
                skip_white();
        }
        if (!is_digit(curr_char)) {
            emit_error_here(Msg::bad_real_constant);
            well_formed = false;
        } else {
            // Beyond any double's range; kept small so it cannot overflow.
            while (is_digit(curr_char)) {
                if (exponent < 100000)
                    exponent = exponent * 10 + (curr_char - '0');
                advance_char();
                if (legacy_lexis)
                    skip_white();
            }
            if (negative)
                exponent = -exponent;
            skip_white();
        }
    }

    if (code == INTCONST) {
        token->value.ival = to_int32(integer_part);
        return code;
    }
    // The value of a real constant is only ever shown by -tokens; a badly
    // formed one keeps the value 0.
    token->value.dval = opt_tokens && well_formed ? scaled(digits, exponent - fraction_places) : 0.0;
    return code;
}

static int read_dotted_word(Token *token)
{
    char letters[MAX_DOTTED_CHARS + 1];
    int length = 0;
    initialflag = false;
    advance_char();
    if (legacy_lexis)
        skip_white();
    while (is_letter(curr_char)) {
        if (length < MAX_DOTTED_CHARS)
            letters[length++] = char(to_upper(curr_char));
        advance_char();
    }
    letters[length] = '\0';
    if (legacy_lexis)
        skip_white();
    if (curr_char == '.')
        advance_char();
    else
        emit_error_here(Msg::bad_dotted_operator);

    for (const DottedWord &d : dotted_words) {
        if (strcmp(d.text, letters) == 0) {
            token->value.text = d.text;
            token->subclass = d.subclass;
            return d.code;
        }
    }
    emit_error_here(Msg::unknown_dotted_operator);
    return ILLEGAL;
}

static int read_string(Token *token)
{
    const int quote = curr_char;
    open_quote_char = quote;
    long length = 0;
    int stored = 0;
    auto add = [&](int c) {
        if (stored < MAX_STRING_CHARS)
            string_text[stored++] = char(c);
        length++;
    };

    initialflag = false;
    in_quoted_text = true;
    unsigned last_col = curr_col;
    advance_char();
    for (;;) {
        while (curr_char == LINE_BREAK_CHAR) {
            for (long pad = padding_after(last_col); pad > 0; pad--)
                add(' ');
            last_col = curr_col;
            advance_char();
        }
        if (at_statement_end()) {
            emit_error_here(Msg::closing_quote_missing);
            break;
        }
        if (curr_char == quote) {
            in_quoted_text = false;
            // A quote pair split by the end of a line is still a pair.
            if (lookahead_char == LINE_BREAK_CHAR && curr_col == unsigned(opt_columns))
                advance_char();
            last_col = curr_col;
            advance_char();
            if (curr_char != quote)
                break;
            in_quoted_text = true;
            add(quote);
            last_col = curr_col;
            advance_char();
        } else {
            add(curr_char);
            last_col = curr_col;
            advance_char();
        }
    }
    string_text[stored] = '\0';

    char *text = string_texts.copy(string_text, size_t(stored));
    if (length == 0)
        report(Msg::zero_length_string, curr_line, curr_col);
    in_quoted_text = false;
    token->value.text = text;
    token->size = int32_t(length > INT32_MAX ? INT32_MAX : length);
    return STRING;
}

static bool read_sign()
{
    bool negative = false;
    if (curr_char == '+' || curr_char == '-') {
        negative = curr_char == '-';
        advance_char();
        skip_white();
    }
    return negative;
}

static void print_number(int code, const Token &t)
{
    if (code == INTCONST)
        fprintf(report_stream, "\nInteger const:\t\t%d", t.value.ival);
    else if (code == REALCONST)
        fprintf(report_stream, "\nReal const:\t\t%g", t.value.dval);
    else if (code == DPCONST)
        fprintf(report_stream, "\nDouble const:\t\t%lg", t.value.dval);
}

// A complex constant, entered at the '(' once the reader's look-ahead has
// vouched for "(number, number)".  Only the real part is kept.  The two
// parts print inside the constant's own -tokens block.
[[gnu::noinline]] static int read_complex(Token *token)
{
    initialflag = false;
    advance_char();
    skip_white();
    bool real_negative = read_sign();
    Token real_part{};
    int real_code = read_number(&real_part);
    double re = real_code == INTCONST ? double(real_part.value.ival)
                : (real_code == REALCONST || real_code == DPCONST) ? real_part.value.dval
                                                                   : 0.0;
    token->value.dval = real_negative ? -re : re;

    // The look-ahead has checked the punctuation; passing only what is
    // really there keeps an end of statement from being swallowed.
    skip_white();
    if (curr_char == ',')
        advance_char();
    skip_white();
    bool imag_negative = read_sign();
    Token imag_part{};
    int imag_code = read_number(&imag_part);
    skip_white();
    if (curr_char == ')')
        advance_char();

    if (opt_tokens) {
        fputs("\nComplex const:(", report_stream);
        if (real_negative)
            fputs(" -", report_stream);
        print_number(real_code, real_part);
        fputs("\n,", report_stream);
        if (imag_negative)
            fputs(" -", report_stream);
        print_number(imag_code, imag_part);
        fputs("\n)", report_stream);
    }
    // A part in double precision makes a double complex constant (legacy).
    token->size = real_code == DPCONST || imag_code == DPCONST ? 1 : 0;
    return CPLXCONST;
}

static int read_punctuation(Token *token)
{
    initialflag = false;
    int code = curr_char;
    if (curr_char == '*' && lookahead_char == '*') {
        code = POWER;
        advance_char();
    } else if (curr_char == '/' && lookahead_char == '/') {
        code = CONCAT;
        advance_char();
    } else if (curr_char == '(' && complex_context && previous_token != IDENT &&
               previous_token != ARRAYID && peek_ahead(PEEK_COMPLEX_CONSTANT)) {
        return read_complex(token);
    }
    advance_char();
    return code;
}

[[gnu::noinline]] static void print_token(int code, const Token &t)
{
    FILE *out = report_stream;
    if ((code >= tok_ASSIGN && code <= tok_WRITE) || code == tok_DOUBLECOMPLEX) {
        fprintf(out, "\nKeyword:\t\ttok_%s", word);
        return;
    }
    switch (code) {
    case END_OF_INPUT:
    case CPLXCONST:  // printed as it was read
        break;
    case IDENT: fprintf(out, "\nIdentifier:\t\t%s", word); break;
    case ARRAYID: fprintf(out, "\nArray_identifier:\t%s", word); break;
    case EDITDESC: fprintf(out, "\nEdit descriptor:\t%s", word); break;
    case LABEL: fprintf(out, "\nLabel:\t\t\t%d", t.value.ival); break;
    case LETTER: fprintf(out, "\nLetter:\t\t\t%c", int(t.subclass)); break;
    case INTCONST:
    case REALCONST:
    case DPCONST: print_number(code, t); break;
    case LOGCONST:
    case RELOP:
    case AND:
    case OR:
    case EQV:
    case NEQV:
    case NOT: fprintf(out, "\nDotted keyword:\t\t%s", t.value.text); break;
    case STRING: fprintf(out, "\nString:\t\t\t%s", t.value.text ? t.value.text : ""); break;
    case HOLLERITH: fprintf(out, "\nHollerith:\t\t%s", t.value.text); break;
    case POWER: fputs("\nPunctuation:\t\t**", out); break;
    case CONCAT: fputs("\nPunctuation:\t\t//", out); break;
    case EOS: fputs("\n\t\t\tEOS", out); break;
    case ILLEGAL: fputs("\nILLEGAL TOKEN", out); break;
    default: fprintf(out, "\nPunctuation:\t\t%c", code); break;
    }
}

static int read_token_body(Token *token)
{
    if (curr_char == EOF_CHAR)
        return END_OF_INPUT;
    for (;;) {
        if (is_white(curr_char)) {
            advance_past_white();
        } else if (!is_acceptable(curr_char)) {
            emit_error_here(Msg::illegal_character);
            advance_char();
        } else {
            break;
        }
    }
    token->line = curr_line;
    token->col = uint8_t(curr_col);

    int c = curr_char;
    if (c == EOF_CHAR)
        return END_OF_INPUT;
    if (legacy_lexis) {
        int code = legacy_punctuation(token);
        if (code != 0)
            return code;
    }
    if (is_digit(c))
        return curr_col <= LABEL_LAST_COLUMN ? read_label(token) : read_number(token);
    if (is_letter(c)) {
        if (letter_context) {
            token->subclass = unsigned(to_upper(c));
            advance_char();
            return LETTER;
        }
        return read_word(token);
    }
    if (c == '\'')
        return read_string(token);
    if (c == '.') {
        if (is_digit(lookahead_char))
            return read_number(token);
        if (is_letter(lookahead_char))
            return read_dotted_word(token);
    }
    if (c == '_')
        return read_word(token);
    return read_punctuation(token);
}

int read_token(Token *token)
{
    token->value.raw = 0;
    token->subclass = 0;
    token->size = 0;
    token->next = nullptr;
    token->line = curr_line;
    token->col = uint8_t(curr_col);

    int code = read_token_body(token);
    if (legacy_lexis)
        legacy_track(code);
    token->tclass = code;
    if (code == IDENT || code == ARRAYID)
        name_line = token->line;
    if (opt_tokens)
        print_token(code, *token);
    if (code == EOS) {
        implicit_context = false;
        letter_context = false;
    }
    previous_token = code;
    return code;
}

// ---------------- Legacy lexis (--std=legacy) ----------------
//
// What code written after 1990 adds to fixed form: double quotes, ';',
// the relational symbols, blanks inside dotted operators and exponents,
// BOZ constants, and the words and punctuation of the later statement
// forms.  Each of these comes out as a token of its own (L_...), so that
// the classic grammar, which never sees one, parses exactly as before.
// The forms that need more than one character of look-ahead peek at the
// rest of the current line; a form split over a continuation line there
// is read the classic way.

namespace {

enum ParenKind : uint8_t { PK_OTHER, PK_ARRAY, PK_CALL, PK_SELECTOR, PK_ATTR, PK_CONSTRUCTOR };
constexpr int MAX_TRACKED_PARENS = 64;
ParenKind paren_kinds[MAX_TRACKED_PARENS];
int paren_depth;        // may pass MAX_TRACKED_PARENS: deeper kinds read as PK_OTHER
bool name_at_top;       // a name read outside parentheses in this statement
bool selector_due;      // the next '(' opens a kind or length selector
int token_before_previous = EOS;

// What the constructs that are not checked report.
enum SkipKind { SK_MODULE, SK_INTERFACE, SK_TYPE, SK_CONTAINS, SK_ALLOCATE, SK_POINTER, SK_USE,
                SK_TYPE_DECLARATION, SK_COUNT };
constexpr MessageFor<message_format::Use::source> skip_messages[SK_COUNT] = {
    Msg::skip_module,   Msg::skip_interface, Msg::skip_type, Msg::skip_contains,
    Msg::skip_allocate, Msg::skip_pointer,   Msg::skip_use,  Msg::skip_type_declaration,
};
bool skip_reported[SK_COUNT];
const char *skip_file;  // the file the reports above belong to

ParenKind innermost_paren()
{
    if (paren_depth <= 0 || paren_depth > MAX_TRACKED_PARENS)
        return PK_OTHER;
    return paren_kinds[paren_depth - 1];
}

void push_paren(ParenKind kind)
{
    if (paren_depth < MAX_TRACKED_PARENS)
        paren_kinds[paren_depth] = kind;
    paren_depth++;
}

bool starts_with(const char *text, const char *prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

// The rest of the line after curr_char, or an empty text.
const char *rest_of_line()
{
    static char rest[MAX_LINE_CHARS + 1];
    peek_rest_of_line(rest);
    return rest;
}

// After `text[i]` == '(': the index just past the matching ')', or -1
// when it is not on this line.  Quoted text is passed over.
int past_matching_paren(const char *text, int i)
{
    int depth = 0;
    for (; text[i] != '\0'; i++) {
        char c = text[i];
        if (c == '\'' || c == '"') {
            char q = c;
            for (i++; text[i] != '\0' && text[i] != q; i++) {
            }
            if (text[i] == '\0')
                return -1;
        } else if (c == '(') {
            depth++;
        } else if (c == ')') {
            if (--depth == 0)
                return i + 1;
        }
    }
    return -1;
}

int skip_blanks(const char *text, int i)
{
    while (is_white((unsigned char)text[i]))
        i++;
    return i;
}

// The upper-case letters of the word at text[i], at most `size - 1`;
// returns the index after the word (letters, digits and '_').
int word_at(const char *text, int i, char *out, int size)
{
    int n = 0;
    while (is_letter((unsigned char)text[i]) || is_digit((unsigned char)text[i]) ||
           text[i] == '_') {
        if (n < size - 1)
            out[n++] = char(to_upper((unsigned char)text[i]));
        i++;
    }
    out[n] = '\0';
    return i;
}

// Advances past `count` characters of the source and the blanks after.
void pass_chars(int count)
{
    for (int k = 0; k < count && !at_statement_end(); k++)
        advance_char();
    skip_white();
}

// The statement that starts at curr_char, its blanks removed, in upper
// case, without its label: enough to tell the statement's kind.
void statement_head(char *out, int size)
{
    const char *rest = rest_of_line();
    int n = 0;
    bool in_label = curr_col <= LABEL_LAST_COLUMN;
    auto put = [&](int c) {
        if (is_white(c))
            return;
        if (in_label && is_digit(c))
            return;
        in_label = false;
        if (n < size - 1)
            out[n++] = char(to_upper(c));
    };
    if (curr_char != EOS_CHAR && curr_char != EOF_CHAR)
        put(curr_char);
    for (int i = 0; rest[i] != '\0' && rest[i] != '!'; i++)
        put((unsigned char)rest[i]);
    out[n] = '\0';
}

// A head without blanks: RECURSIVE SUBROUTINE, REAL*8 FUNCTION and the like;
// the subprogram's name goes to `name` (MAX_WORD_CHARS + 1 characters).
bool head_is_subprogram(const char *h, char *name)
{
    static const char *const prefixes[] = {"RECURSIVE", "PURE", "ELEMENTAL", "IMPURE"};
    static const char *const types[] = {"INTEGER", "REAL", "DOUBLEPRECISION", "DOUBLECOMPLEX",
                                        "COMPLEX", "LOGICAL", "CHARACTER"};
    for (bool again = true; again;) {
        again = false;
        for (const char *p : prefixes)
            if (starts_with(h, p)) {
                h += strlen(p);
                again = true;
            }
    }
    for (const char *t : types)
        if (starts_with(h, t)) {
            h += strlen(t);
            if (*h == '*') {
                h++;
                if (*h == '(') {
                    int depth = 0;
                    for (; *h; h++) {
                        if (*h == '(') depth++;
                        if (*h == ')' && --depth == 0) { h++; break; }
                    }
                } else {
                    while (is_digit((unsigned char)*h))
                        h++;
                }
            } else if (*h == '(') {
                int depth = 0;
                for (; *h; h++) {
                    if (*h == '(') depth++;
                    if (*h == ')' && --depth == 0) { h++; break; }
                }
            }
            break;
        }
    int skip = 0;
    if (starts_with(h, "SUBROUTINE") && is_letter((unsigned char)h[10]))
        skip = 10;
    else if (starts_with(h, "FUNCTION") && is_letter((unsigned char)h[8]))
        skip = 8;
    else
        return false;
    word_at(h, skip, name, MAX_WORD_CHARS + 1);
    return true;
}

// The subprograms that skipped modules and CONTAINS sections define, over
// the whole run.
std::set<std::string> skipped_definitions;

bool head_ends_subprogram(const char *h)
{
    return strcmp(h, "END") == 0 || starts_with(h, "ENDSUBROUTINE") ||
           starts_with(h, "ENDFUNCTION") || starts_with(h, "ENDPROGRAM");
}

void skip_to_statement_end()
{
    in_quoted_text = in_hollerith_text = false;
    while (!at_statement_end())
        advance_char();
}

// Moves to the first character of the next statement; false at the end
// of input.
bool next_statement()
{
    skip_to_statement_end();
    if (curr_char == EOF_CHAR)
        return false;
    advance_char();
    skip_white();
    return curr_char != EOF_CHAR;
}

void report_skip(SkipKind kind, unsigned line)
{
    if (skip_file != reading_file_name) {
        skip_file = reading_file_name;
        for (bool &b : skip_reported)
            b = false;
    }
    // Each skipped unit or block is reported; a skipped kind of statement
    // only at its first place in the file, as it may stand on many lines.
    bool block = kind == SK_MODULE || kind == SK_INTERFACE || kind == SK_TYPE || kind == SK_CONTAINS;
    if (skip_reported[kind] && !block)
        return;
    skip_reported[kind] = true;
    report(skip_messages[kind], line, COL_WHOLE_STATEMENT);
}

// Passes over a construct the checker does not check, from its first
// statement (at curr_char) through its last; returns the EOS that stands
// for all of it.  The internal subprograms after CONTAINS end before the
// END of their host, which is left for the parser.
int skip_construct(SkipKind kind, unsigned line)
{
    report_skip(kind, line);
    initialflag = false;
    if (kind == SK_ALLOCATE || kind == SK_POINTER || kind == SK_USE ||
        kind == SK_TYPE_DECLARATION) {
        skip_to_statement_end();
        if (curr_char == EOF_CHAR)
            return END_OF_INPUT;
        advance_char();
        return EOS;
    }
    int depth = 0;
    // The head holds the whole statement line (curr_char and the rest), so
    // that a long type or prefix does not cut off the name after it.
    char h[MAX_LINE_CHARS + 2], name[MAX_WORD_CHARS + 1];
    while (next_statement()) {
        statement_head(h, sizeof h);
        if (head_is_subprogram(h, name)) {
            // An interface body only describes a subprogram found elsewhere.
            if (kind != SK_INTERFACE)
                skipped_definitions.insert(name);
            depth++;
            continue;
        }
        bool ends_sub = head_ends_subprogram(h);
        if (ends_sub && depth > 0) {
            depth--;
            continue;
        }
        bool last = false;
        switch (kind) {
        case SK_MODULE: last = starts_with(h, "ENDMODULE") || strcmp(h, "END") == 0; break;
        case SK_INTERFACE: last = starts_with(h, "ENDINTERFACE"); break;
        case SK_TYPE: last = starts_with(h, "ENDTYPE"); break;
        case SK_CONTAINS:
            if (ends_sub) {
                initialflag = true;
                return EOS;
            }
            break;
        default: break;
        }
        if (last) {
            skip_to_statement_end();
            if (curr_char == EOF_CHAR)
                return END_OF_INPUT;
            advance_char();
            return EOS;
        }
    }
    return END_OF_INPUT;
}

bool is_type_word(const char *w)
{
    return strcmp(w, "INTEGER") == 0 || strcmp(w, "REAL") == 0 || strcmp(w, "COMPLEX") == 0 ||
           strcmp(w, "LOGICAL") == 0 || strcmp(w, "CHARACTER") == 0 ||
           strcmp(w, "DOUBLEPRECISION") == 0;
}

int type_word_code(const char *w)
{
    if (strcmp(w, "INTEGER") == 0) return tok_INTEGER;
    if (strcmp(w, "REAL") == 0) return tok_REAL;
    if (strcmp(w, "COMPLEX") == 0) return tok_COMPLEX;
    if (strcmp(w, "LOGICAL") == 0) return tok_LOGICAL;
    if (strcmp(w, "CHARACTER") == 0) return tok_CHARACTER;
    return tok_DOUBLEPRECISION;
}

bool is_type_statement_keyword(int code)
{
    switch (code) {
    case tok_INTEGER: case tok_REAL: case tok_COMPLEX: case tok_LOGICAL: case tok_CHARACTER:
    case tok_DOUBLEPRECISION: case tok_PRECISION: case tok_DOUBLE: case tok_BYTE:
        return true;
    default:
        return false;
    }
}

// The word after END on this line: the unit or construct it closes.
int end_word(Token *token)
{
    const char *rest = rest_of_line();
    // rest begins after curr_char, which is the word's first letter.
    char w[32];
    w[0] = char(to_upper(curr_char));
    int i = word_at(rest, 0, w + 1, int(sizeof w) - 1);
    int consumed = i + 1;
    if (!is_letter(curr_char))
        return 0;
    unsigned unit = 0;
    if (strcmp(w, "SUBROUTINE") == 0) unit = LU_SUBROUTINE;
    else if (strcmp(w, "FUNCTION") == 0) unit = LU_FUNCTION;
    else if (strcmp(w, "PROGRAM") == 0) unit = LU_PROGRAM;
    else if (strcmp(w, "BLOCKDATA") == 0) unit = LU_BLOCKDATA;
    else if (strcmp(w, "BLOCK") == 0) {
        char w2[32];
        int j = skip_blanks(rest, i);
        int k = word_at(rest, j, w2, sizeof w2);
        if (strcmp(w2, "DATA") != 0)
            return 0;
        unit = LU_BLOCKDATA;
        consumed = k + 1;
    } else if (strcmp(w, "SELECT") == 0) {
        pass_chars(consumed);
        initialflag = false;
        return L_ENDSELECT;
    } else {
        return 0;
    }
    pass_chars(consumed);
    initialflag = false;
    token->subclass = unit;
    return L_ENDUNIT;
}

// At a type word before '(': whether the parenthesis is a kind or length
// selector (REAL(8) X, CHARACTER(LEN=*) FUNCTION F) rather than a subscript
// of an array of that name (REAL(8) = 1).
bool selector_follows()
{
    char text[MAX_LINE_CHARS + 2];
    text[0] = '(';
    peek_rest_of_line(text + 1);
    int i = past_matching_paren(text, 0);
    if (i < 0)
        return false;
    i = skip_blanks(text, i);
    int c = (unsigned char)text[i];
    return is_letter(c) || c == ',' || (c == ':' && text[i + 1] == ':');
}

// After CASE or ALLOCATE and the like before '(': the statement is not an
// assignment to an array of that name.
bool paren_statement_follows()
{
    char text[MAX_LINE_CHARS + 2];
    text[0] = '(';
    peek_rest_of_line(text + 1);
    int i = past_matching_paren(text, 0);
    if (i < 0)
        return true;  // a list that goes on on the next line
    i = skip_blanks(text, i);
    return text[i] != '=';
}

// A "=>" outside quotes on this statement's line.
bool pointer_assignment_follows()
{
    const char *rest = rest_of_line();
    for (int i = 0; rest[i] != '\0'; i++) {
        char c = rest[i];
        if (c == '\'' || c == '"') {
            char q = c;
            for (i++; rest[i] != '\0' && rest[i] != q; i++) {
            }
            if (rest[i] == '\0')
                return false;
        } else if (c == '=' && rest[i + 1] == '>') {
            return true;
        } else if (c == '!') {
            return false;
        }
    }
    return false;
}

// A BOZ constant, entered at the quote after B, O or Z.
int read_boz(Token *token, int radix)
{
    const int quote = curr_char;
    in_quoted_text = true;
    open_quote_char = quote;
    advance_char();
    double value = 0;
    bool bad = false, any = false;
    while (!at_statement_end() && curr_char != quote) {
        int c = to_upper(curr_char);
        int d = is_digit(c) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
        if (d >= radix)
            bad = true;
        else
            value = value * radix + d;
        any = true;
        advance_char();
    }
    in_quoted_text = false;
    if (curr_char == quote)
        advance_char();
    else
        emit_error_here(Msg::closing_quote_missing);
    if (bad || !any)
        report(Msg::bad_boz_constant, token->line, token->col);
    skip_white();
    // The bits of a word: a value past INT32_MAX keeps its low 32 bits.
    token->value.ival = value >= 4294967296.0 ? INT32_MAX
                        : int32_t(uint32_t(value >= 0 ? value : 0));
    return INTCONST;
}

}  // namespace

// A word in legacy code: the forms that the classic keyword table does not
// know, or that it would read otherwise.  0: read the word the classic way.
static int legacy_word(Token *token, uint32_t hash)
{
    const unsigned line = token->line;
    // BOZ constants: a single letter right before a quote.
    if (word[1] == '\0' && (curr_char == '\'' || curr_char == '"')) {
        int radix = word[0] == 'B' ? 2 : word[0] == 'O' ? 8 : word[0] == 'Z' ? 16 : 0;
        if (radix != 0) {
            initialflag = false;
            return read_boz(token, radix);
        }
    }

    // A keyword argument: "name =" in the argument list of a call.
    if (innermost_paren() == PK_CALL && (previous_token == '(' || previous_token == ',')) {
        skip_white();
        if (curr_char == '=' && lookahead_char != '=') {
            advance_char();
            token->value.slot = identifier_table.slot(word, hash);
            return L_KWNAME;
        }
    }

    // A construct name after END DO, END IF, EXIT, CYCLE and the like.
    {
        bool after_end = previous_token == tok_ENDDO || previous_token == tok_ENDIF ||
                         previous_token == L_EXIT || previous_token == L_CYCLE ||
                         previous_token == L_ENDSELECT || previous_token == tok_THEN ||
                         previous_token == tok_ELSE || previous_token == L_CASEDEFAULT ||
                         ((previous_token == tok_DO || previous_token == tok_IF) &&
                          token_before_previous == tok_END) ||
                         (previous_token == ')' && statement_keyword == L_CASE);
        if (after_end) {
            skip_white();
            if (curr_char == EOS_CHAR || curr_char == EOF_CHAR) {
                token->value.slot = identifier_table.slot(word, hash);
                initialflag = false;
                return L_CNAME;
            }
        }
    }
    if (!initialflag)
        return 0;

    // At the start of a statement.  A type word before a selector.
    const bool statement_start = initialflag || previous_token == L_PREFIX;
    if (statement_start && !implicit_context && is_type_word(word)) {
        skip_white();
        if (curr_char == '(' && selector_follows()) {
            int code = type_word_code(word);
            statement_keyword = code;
            initialflag = false;
            selector_due = true;
            return code;
        }
    }
    if (!initialflag)
        return 0;

    skip_white();
    const int c = curr_char;
    const bool at_end = c == EOS_CHAR || c == EOF_CHAR;
    // A construct label: "name:" before DO, IF or SELECT CASE.
    if (c == ':' && lookahead_char != ':') {
        advance_char();
        skip_white();
        token->value.slot = identifier_table.slot(word, hash);
        return L_CLABEL;  // the statement start stays
    }
    if ((c == '=' && lookahead_char == '>') || (c != '(' && pointer_assignment_follows()))
        return skip_construct(SK_POINTER, line);
    if (c == '=' && lookahead_char != '=')
        return 0;  // an assignment to a variable of that name

    auto keyword = [&](int code) {
        statement_keyword = code;
        initialflag = false;
        return code;
    };
    const char *w = word;
    if (strcmp(w, "RECURSIVE") == 0 || strcmp(w, "PURE") == 0 || strcmp(w, "ELEMENTAL") == 0 ||
        strcmp(w, "IMPURE") == 0) {
        if (is_letter(c)) {
            statement_keyword = L_PREFIX;
            return L_PREFIX;  // the statement start stays for the header
        }
        return 0;
    }
    if (strcmp(w, "DO") == 0 && at_end && previous_token != tok_END)
        return keyword(L_DOFOREVER);
    if (strcmp(w, "EXIT") == 0 && (at_end || is_letter(c)))
        return keyword(L_EXIT);
    if (strcmp(w, "CYCLE") == 0 && (at_end || is_letter(c)))
        return keyword(L_CYCLE);
    if (strcmp(w, "SELECTCASE") == 0 && c == '(')
        return keyword(L_SELECTCASE);
    if (strcmp(w, "SELECT") == 0 && is_letter(c)) {
        char w2[32];
        const char *rest = rest_of_line();
        w2[0] = char(to_upper(c));
        int i = word_at(rest, 0, w2 + 1, int(sizeof w2) - 1);
        if (strcmp(w2, "CASE") == 0) {
            pass_chars(i + 1);
            return keyword(L_SELECTCASE);
        }
        return 0;
    }
    if (strcmp(w, "CASE") == 0) {
        if (c == '(' && paren_statement_follows())
            return keyword(L_CASE);
        if (is_letter(c)) {
            char w2[32];
            const char *rest = rest_of_line();
            w2[0] = char(to_upper(c));
            int i = word_at(rest, 0, w2 + 1, int(sizeof w2) - 1);
            if (strcmp(w2, "DEFAULT") == 0) {
                pass_chars(i + 1);
                return keyword(L_CASEDEFAULT);
            }
        }
        return 0;
    }
    if (strcmp(w, "CASEDEFAULT") == 0 && (at_end || is_letter(c)))
        return keyword(L_CASEDEFAULT);
    if (strcmp(w, "ENDSELECT") == 0 && (at_end || is_letter(c)))
        return keyword(L_ENDSELECT);
    if (at_end || is_letter(c)) {
        unsigned unit = strcmp(w, "ENDSUBROUTINE") == 0 ? LU_SUBROUTINE
                        : strcmp(w, "ENDFUNCTION") == 0 ? LU_FUNCTION
                        : strcmp(w, "ENDPROGRAM") == 0  ? LU_PROGRAM
                        : strcmp(w, "ENDBLOCKDATA") == 0 ? unsigned(LU_BLOCKDATA)
                                                         : 0u;
        if (unit != 0) {
            token->subclass = unit;
            return keyword(L_ENDUNIT);
        }
    }
    if (strcmp(w, "END") == 0 && is_letter(c)) {
        int code = end_word(token);
        if (code != 0) {
            statement_keyword = code;
            return code;
        }
        return 0;
    }
    if (strcmp(w, "MODULE") == 0 && is_letter(c))
        return skip_construct(SK_MODULE, line);
    if ((strcmp(w, "INTERFACE") == 0 || strcmp(w, "ABSTRACTINTERFACE") == 0) &&
        (at_end || is_letter(c)))
        return skip_construct(SK_INTERFACE, line);
    if (strcmp(w, "CONTAINS") == 0 && at_end)
        return skip_construct(SK_CONTAINS, line);
    if (strcmp(w, "USE") == 0 && is_letter(c))
        return skip_construct(SK_USE, line);
    if ((strcmp(w, "ALLOCATE") == 0 || strcmp(w, "DEALLOCATE") == 0 ||
         strcmp(w, "NULLIFY") == 0) &&
        c == '(' && paren_statement_follows())
        return skip_construct(SK_ALLOCATE, line);
    if (strcmp(w, "TYPE") == 0) {
        // TYPE name, TYPE :: name, TYPE, attributes :: name: a derived type
        // definition; TYPE (name) ... a declaration of its variables.  The
        // classic TYPE statement has a format after the word.
        if (c == ',' || (c == ':' && lookahead_char == ':'))
            return skip_construct(SK_TYPE, line);
        if (is_letter(c)) {
            char w2[32];
            const char *rest = rest_of_line();
            int i = skip_blanks(rest, word_at(rest, 0, w2, sizeof w2));
            if (rest[i] == '\0' || rest[i] == '!')
                return skip_construct(SK_TYPE, line);
        }
        if (c == '(' && selector_follows())
            return skip_construct(SK_TYPE_DECLARATION, line);
    }
    return 0;
}

// The part after a '.' that a number has reached: a dotted operator
// written with blanks (". AND.", ". EQ .").
static bool legacy_dotted_after_point()
{
    const char *rest = rest_of_line();
    int i = skip_blanks(rest, 0);
    if (i == 0)
        return false;  // no blank: the classic test has decided
    char w[16];
    int j = word_at(rest, i, w, sizeof w);
    if (j == i)
        return false;
    j = skip_blanks(rest, j);
    if (rest[j] != '.')
        return false;
    for (const DottedWord &d : dotted_words)
        if (strcmp(d.text, w) == 0)
            return true;
    return false;
}

// A '.' at the end of a line before a continuation line that goes on with
// the letters of a dotted operator and its closing point ("A." / "GT.B").
static bool dotted_word_on_continuation()
{
    char text[MAX_LINE_CHARS + 1];
    if (!peek_continuation(text))
        return false;
    int i = skip_blanks(text, 0);
    char w[16];
    int j = word_at(text, i, w, sizeof w);
    if (j == i)
        return false;
    j = skip_blanks(text, j);
    if (text[j] != '.')
        return false;
    for (const DottedWord &d : dotted_words)
        if (strcmp(d.text, w) == 0)
            return true;
    return false;
}

static int relop(Token *token, unsigned subclass, int chars)
{
    static const char *const texts[] = {"EQ", "NE", "LE", "LT", "GE", "GT"};
    initialflag = false;
    for (int k = 0; k < chars; k++)
        advance_char();
    token->value.text = texts[subclass];
    token->subclass = subclass;
    return RELOP;
}

// Punctuation and strings of legacy code; 0 for the classic ones.
static int legacy_punctuation(Token *token)
{
    const int c = curr_char;
    const int next = lookahead_char;
    if (c == '"')
        return read_string(token);
    if (format_context)
        return 0;
    if ((c == '/' || c == '*') && next == LINE_BREAK_CHAR) {
        // "//" or "**" cut by the end of a line.
        char text[MAX_LINE_CHARS + 1];
        if (peek_continuation(text) && text[skip_blanks(text, 0)] == c) {
            initialflag = false;
            advance_char();
            skip_white();  // the break and the blanks after it
            advance_char();
            return c == '/' ? CONCAT : POWER;
        }
    }
    switch (c) {
    case ';':
        advance_char();
        initialflag = true;
        return EOS;
    case ':':
        if (next == ':') {
            initialflag = false;
            advance_char();
            advance_char();
            integer_only_context = false;
            return L_DCOLON;
        }
        if (innermost_paren() == PK_ARRAY) {
            initialflag = false;
            advance_char();
            return L_SECCOLON;
        }
        // A ':' alone for a bound in a declaration: the deferred or assumed
        // shape of an allocatable, pointer or dummy array.
        if ((previous_token == '(' || previous_token == ',') &&
            (is_type_statement_keyword(statement_keyword) || statement_keyword == tok_DIMENSION ||
             innermost_paren() == PK_ATTR)) {
            const char *rest = rest_of_line();
            int i = skip_blanks(rest, 0);
            if (rest[i] == ')' || rest[i] == ',') {
                advance_char();
                return L_DEFERRED;
            }
        }
        return 0;
    case '=':
        return next == '=' ? relop(token, 0, 2) : 0;
    case '/':
        if (next == '=')
            return relop(token, 1, 2);
        if (next == ')' && innermost_paren() == PK_CONSTRUCTOR) {
            initialflag = false;
            advance_char();
            advance_char();
            return L_ACCLOSE;
        }
        return 0;
    case '<':
        return next == '=' ? relop(token, 2, 2) : relop(token, 3, 1);
    case '>':
        return next == '=' ? relop(token, 4, 2) : relop(token, 5, 1);
    case '[':
        initialflag = false;
        advance_char();
        return L_ACOPEN;
    case ']':
        initialflag = false;
        advance_char();
        return L_ACCLOSE;
    case '(':
        // "F() =" as a whole statement's start: a statement function with
        // no dummies.
        if (next == ')' && previous_token == IDENT && token_before_previous == EOS) {
            const char *rest = rest_of_line();
            int i = skip_blanks(rest, 1);
            if (rest[i] == '=' && rest[i + 1] != '=') {
                advance_char();
                advance_char();
                return L_SFNOARGS;
            }
        }
        if (selector_due) {
            selector_due = false;
            initialflag = false;
            integer_only_context = false;
            advance_char();
            return L_KINDOPEN;
        }
        if (next == '/') {
            const char *rest = rest_of_line();
            if (rest[0] == '/' && rest[1] != '/') {
                initialflag = false;
                advance_char();
                advance_char();
                return L_ACOPEN;
            }
        }
        return 0;
    case '.':
        if ((is_white(next) && legacy_dotted_after_point()) || dotted_word_on_continuation())
            return read_dotted_word(token);
        return 0;
    case ',':
        // ", attribute" in a type statement before any name.
        if (paren_depth == 0 && !name_at_top && is_type_statement_keyword(statement_keyword)) {
            const char *rest = rest_of_line();
            int i = skip_blanks(rest, 0);
            char w[32];
            int j = word_at(rest, i, w, sizeof w);
            static const struct { const char *name; int code; unsigned sub; } attrs[] = {
                {"PARAMETER", L_ATTR, LA_PARAMETER}, {"SAVE", L_ATTR, LA_SAVE},
                {"EXTERNAL", L_ATTR, LA_EXTERNAL},   {"INTRINSIC", L_ATTR, LA_INTRINSIC},
                {"OPTIONAL", L_ATTR, LA_OPTIONAL},   {"DIMENSION", L_ATTR_DIM, 0},
                {"INTENT", L_ATTR_INTENT, 0},        {"ALLOCATABLE", L_ATTR, LA_OTHER},
                {"POINTER", L_ATTR, LA_OTHER},       {"TARGET", L_ATTR, LA_OTHER},
                {"VALUE", L_ATTR, LA_OTHER},         {"VOLATILE", L_ATTR, LA_OTHER},
                {"PUBLIC", L_ATTR, LA_OTHER},        {"PRIVATE", L_ATTR, LA_OTHER},
            };
            for (const auto &a : attrs)
                if (strcmp(a.name, w) == 0) {
                    initialflag = false;
                    integer_only_context = false;
                    pass_chars(j + 1);
                    token->subclass = a.sub;
                    return a.code;
                }
        }
        return 0;
    default:
        break;
    }
    // The words inside INTENT( ).
    if (is_letter(c) && innermost_paren() == PK_ATTR && previous_token == '(' &&
        token_before_previous == L_ATTR_INTENT) {
        const char *rest = rest_of_line();
        char w[32];
        w[0] = char(to_upper(c));
        int i = word_at(rest, 0, w + 1, int(sizeof w) - 1);
        unsigned sub = strcmp(w, "IN") == 0 ? LA_IN : strcmp(w, "OUT") == 0 ? LA_OUT
                       : strcmp(w, "INOUT") == 0 ? unsigned(LA_INOUT) : 0u;
        if (sub != 0) {
            pass_chars(i + 1);
            token->subclass = sub;
            return L_ATTR;
        }
    }
    return 0;
}

// Keeps the parenthesis kinds and the names of the statement so far.
static void legacy_track(int code)
{
    switch (code) {
    case '(': {
        ParenKind kind = PK_OTHER;
        if (previous_token == ARRAYID)
            kind = PK_ARRAY;
        else if (previous_token == IDENT)
            kind = PK_CALL;
        else if (previous_token == L_ATTR_DIM || previous_token == L_ATTR_INTENT)
            kind = PK_ATTR;
        push_paren(kind);
        break;
    }
    case L_KINDOPEN: push_paren(PK_SELECTOR); break;
    case L_ACOPEN: push_paren(PK_CONSTRUCTOR); break;
    case ')':
    case L_ACCLOSE:
        if (paren_depth > 0)
            paren_depth--;
        break;
    case IDENT:
    case ARRAYID:
        if (paren_depth == 0)
            name_at_top = true;
        break;
    case EOS:
    case END_OF_INPUT:
        paren_depth = 0;
        name_at_top = false;
        selector_due = false;
        break;
    default:
        break;
    }
    token_before_previous = previous_token;
}

// Whether the word read so far is a keyword of the table.
static bool is_keyword_so_far(uint32_t hash)
{
    int index = keyword_in_slot(int(hash % KEYHASHSZ));
    return index >= 0 && strcmp(keyword_table[index].name, word) == 0;
}

// Blanks inside a name before digits, as in "ER 1 = 0.5" of a PARAMETER
// list: a name that no keyword can be, followed by blanks and a digit,
// goes on after the blanks, since nothing else can follow a name so.
static void legacy_join_digits(int *length)
{
    if (is_keyword_so_far(word_hash(*length)))
        return;
    const char *rest = rest_of_line();
    int i = skip_blanks(rest, 0);
    if (!is_digit((unsigned char)rest[i]))
        return;
    skip_white();
    while (is_word_char(curr_char)) {
        if (*length < MAX_WORD_CHARS)
            word[(*length)++] = char(to_upper(curr_char));
        advance_char();
        if (is_white(curr_char) && curr_char != LINE_BREAK_CHAR) {
            const char *more = rest_of_line();
            int j = skip_blanks(more, 0);
            if (is_digit((unsigned char)more[j]))
                skip_white();
        }
    }
    word[*length] = '\0';
}

bool defined_in_skipped_code(const char *name) { return skipped_definitions.count(name) != 0; }

void reset_tokenizer_run()
{
    format_context = complex_context = integer_only_context = false;
    letter_context = implicit_context = false;
    previous_token = token_before_previous = EOS;
    paren_depth = 0;
    name_at_top = selector_due = false;
    for (bool &b : skip_reported)
        b = false;
    skip_file = nullptr;
    skipped_definitions.clear();
    string_texts.clear();
}
