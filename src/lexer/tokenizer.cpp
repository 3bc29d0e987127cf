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

#include "base/diag.h"
#include "base/findings.h"
#include "base/run.h"
#include "base/options.h"
#include "lexer/keywords.h"
#include "lexer/reader.h"
#include "symtab/symtab.h"

bool format_context;
bool complex_context;
bool integer_only_context;
bool letter_context;
bool implicit_context;
int previous_token = EOS;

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
    if (curr_col >= 1 && curr_col < 6)
        return is_digit(c);
    return is_legal(c);
}

static void skip_white() { advance_past_white(); }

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
    while (is_digit(curr_char) && curr_col < 6) {
        number = number * 10 + (curr_char - '0');
        advance_char();
    }
    token->value.ival = number;
    return LABEL;
}

// Collects a word and folds it to upper case, hashing it for the keyword
// table on the way so that no second pass over it is needed.
static int read_word(Token *token)
{
    int length = 0;
    uint32_t hash = 0;
    while (is_letter(curr_char) || is_digit(curr_char) || curr_char == '_') {
        if (length < MAX_WORD_CHARS) {
            int c = to_upper(curr_char);
            word[length] = char(c);
            hash ^= uint32_t(c) << (8 * (3 - length % 4));
            length++;
        }
        advance_char();
    }
    word[length] = '\0';

    if (format_context) {
        // The width and precision of a descriptor like F10.2 belong to it.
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

    int code = recognise_keyword_hashed(word, hash);
    if (code != 0)
        return code;
    int slot = lookup_identifier_hashed(word, hash);
    token->value.slot = slot;
    return slot_is_local_array(slot) ? ARRAYID : IDENT;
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
            emit_error_here("integer expected");
            if (!at_statement_end())
                advance_char();
        }
        token->value.ival = to_int32(integer_part);
        return INTCONST;
    }

    if (curr_char == 'H' || curr_char == 'h') {
        if (integer_part == 0) {
            emit_error_here("Zero-length hollerith constant");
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
    if (curr_char == '.' && !peek_ahead(PEEK_DOTTED_OPERATOR)) {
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
        bool negative = false;
        if (curr_char == '+' || curr_char == '-') {
            negative = curr_char == '-';
            advance_char();
        }
        if (!is_digit(curr_char)) {
            emit_error_here("Badly formed real constant");
            well_formed = false;
        } else {
            // Beyond any double's range; kept small so it cannot overflow.
            while (is_digit(curr_char)) {
                if (exponent < 100000)
                    exponent = exponent * 10 + (curr_char - '0');
                advance_char();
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
    while (is_letter(curr_char)) {
        if (length < MAX_DOTTED_CHARS)
            letters[length++] = char(to_upper(curr_char));
        advance_char();
    }
    letters[length] = '\0';
    if (curr_char == '.')
        advance_char();
    else
        emit_error_here("Badly formed logical/relational operator or constant");

    for (const DottedWord &d : dotted_words) {
        if (strcmp(d.text, letters) == 0) {
            token->value.text = d.text;
            token->subclass = d.subclass;
            return d.code;
        }
    }
    emit_error_here("Unknown logical/relational operator or constant");
    return ILLEGAL;
}

static int read_string(Token *token)
{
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
            emit_error_here("Closing quote missing from string");
            break;
        }
        if (curr_char == '\'') {
            in_quoted_text = false;
            // A quote pair split by the end of a line is still a pair.
            if (lookahead_char == LINE_BREAK_CHAR && curr_col == unsigned(opt_columns))
                advance_char();
            last_col = curr_col;
            advance_char();
            if (curr_char != '\'')
                break;
            in_quoted_text = true;
            add('\'');
            last_col = curr_col;
            advance_char();
        } else {
            add(curr_char);
            last_col = curr_col;
            advance_char();
        }
    }
    string_text[stored] = '\0';

    char *text = static_cast<char *>(malloc(size_t(stored) + 1));
    if (text)
        memcpy(text, string_text, size_t(stored) + 1);
    else {
        fprintf(stderr, "Out of space at line %u\n", curr_line);
        record_problem(reading_file_name, curr_line, "Out of space at line %u", curr_line);
    }
    if (length == 0)
        emit_warning(curr_line, curr_col, "Zero-length string not allowed\n");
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
static int read_complex(Token *token)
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

static void print_token(int code, const Token &t)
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
            emit_error_here("Illegal character");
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
    if (is_digit(c))
        return curr_col < 6 ? read_label(token) : read_number(token);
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
