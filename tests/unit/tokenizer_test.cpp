// The tokenizer over real source text: each case writes a small file, runs
// the line reader on it and reads tokens, setting the parser's context
// flags by hand where the parser's actions would.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/run.h"
#include "base/options.h"
#include "lexer/keywords.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "lexer/tokenizer.h"
#include "symtab/symtab.h"

#include "test_support.h"

namespace {

// Fixture that runs the line reader and tokenizer on text held in a temporary file. A test calls
// start() with its source, then pulls tokens with next() or statement(); both go through the one
// tok record. start() may be called again within a test: it replaces the file and the context
// flags, but leaves the options, symbol tables, error counts and captured messages as they stand,
// which is why several tests can check one total after a loop.
class Lex : public test_support::MessageCapture {
protected:
    // Overwritten by the next read, so a test must check or copy what it needs before calling
    // next() or statement() again.
    Token tok{};

    // The tables and switches are put back before the capture opens. Error counts are zeroed here
    // and not in start(), so they add up over the sources of one test.
    void SetUp() override
    {
        test_support::reset_run_state();
        build_keyword_hash();
        MessageCapture::SetUp();
        file_error_count = file_warning_count = 0;
    }
    void TearDown() override
    {
        // A test that fails before start(), or does not call it, leaves no file to close.
        if (source_stream)
            fclose(source_stream);
        // The stream is process-wide and start() closes whatever it finds there, so a stale
        // pointer would be closed a second time by the next test.
        source_stream = nullptr;
        MessageCapture::TearDown();
        // Undoes opt_tokens and opt_linebreak, which several tests change. The symbol tables wait
        // for the next SetUp().
        reset_options_to_defaults();
    }

    // Starts reading `text` as a source file, as the driver and the parser
    // do at the start of a file.
    void start(const std::string &text)
    {
        // Table-driven tests call start() once per case; the file of the case before is closed
        // here.
        if (source_stream)
            fclose(source_stream);
        source_stream = tmpfile();
        // Written by length and not as a C string, so a NUL inside the text reaches the tokenizer
        // too.
        fwrite(text.data(), 1, text.size(), source_stream);
        // Writing leaves the position at the end of the file; without the rewind the reader would
        // find no text. C also demands a repositioning between writing and reading one stream.
        rewind(source_stream);
        // A test sets these by hand, and one left on would change how the next source is read. A
        // test that wants a context must therefore set it after start().
        format_context = complex_context = integer_only_context = false;
        letter_context = implicit_context = false;
        reading_file_name = source_file_name = "t.f";
        // Must follow the new source_stream and file name, since the reader works on that stream.
        start_source_reader();
        // The first word of the file stands at a statement start, where keywords such as REAL or
        // CALL may be recognised.
        initialflag = true;
        previous_token = EOS;
    }

    // Returns the token code and leaves value, subclass and position in tok.
    int next() { return read_token(&tok); }

    // Codes up to and including the first EOS (or the end of input).
    std::vector<int> statement()
    {
        std::vector<int> codes;
        int code;
        // END_OF_INPUT has to stop the loop as well: once reached it is returned again on later
        // reads, so waiting for EOS alone would not end.
        do {
            code = next();
            codes.push_back(code);
        } while (code != EOS && code != END_OF_INPUT);
        return codes;
    }
};

// Six blanks fill the label field and the continuation column, so body starts in column 7.
// Expected columns follow from that: in "X = 1.5" X is at 7, '=' at 9 and the number at 11.
std::string stmt(const std::string &body) { return "      " + body + "\n"; }

// Meaningful for tokens whose value holds a symbol slot, such as IDENT.
std::string word_of(const Token &t) { return slot_name(t.value.slot); }

using Codes = std::vector<int>;

// ---- Words and keywords ----

TEST_F(Lex, WordsAreFoldedCutAt31AndEnteredOnce)
{
    start(stmt("abc_1 = Abc_1 + _X + ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    ASSERT_EQ(next(), IDENT);
    // Kept aside because the next read overwrites tok; the second spelling, Abc_1, must come back
    // with this same slot.
    int slot = tok.value.slot;
    EXPECT_EQ(word_of(tok), "ABC_1");
    EXPECT_EQ(next(), '=');
    ASSERT_EQ(next(), IDENT);
    EXPECT_EQ(tok.value.slot, slot);
    EXPECT_EQ(next(), '+');
    ASSERT_EQ(next(), IDENT);
    EXPECT_EQ(word_of(tok), "_X");
    EXPECT_EQ(next(), '+');
    ASSERT_EQ(next(), IDENT);
    // The source word has 36 characters; the 26 letters and the digits 0 to 4 make the 31 that are
    // kept. The other five are consumed silently, since EOS follows.
    EXPECT_EQ(word_of(tok), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    EXPECT_EQ(next(), EOS);
}

TEST_F(Lex, LocalArrayIsAnArrayIdentifier)
{
    int slot = lookup_identifier("A");
    // The local entry must exist before A is read, as the tokenizer picks ARRAYID over IDENT by
    // looking at it. start() leaves the symbol tables alone, so the entry is still there.
    new_local(slot, type_real, class_variable)->array = 1;
    start(stmt("X = A(1) + B"));
    EXPECT_EQ(next(), IDENT);
    EXPECT_EQ(next(), '=');
    EXPECT_EQ(next(), ARRAYID);
    EXPECT_EQ(tok.value.slot, slot);
}

// source is a statement body for stmt(); codes lists the expected tokens with the closing EOS.
struct KeywordCase {
    const char *source;
    Codes codes;
};

// The rules decide on the word, the statement start, the next non-blank
// character and the previous token; no parser action is involved here.
TEST_F(Lex, KeywordsByPlace)
{
    // The cases come in contrasting pairs. REAL before '=' or '(' is a name, before X a keyword;
    // IF keeps its keyword meaning before '('. TO is a keyword after GO or after the label in
    // ASSIGN 10 TO L, but a name in X = TO. DO 10 I = 1.5 still starts with tok_DO, because the
    // decision sees the 1 after DO and not the missing comma, while DO10I is read as one word.
    // REAL after IMPLICIT stays a name here because implicit_context is off.
    const KeywordCase cases[] = {
        {"REAL = 1", {IDENT, '=', INTCONST, EOS}},
        {"REAL X", {tok_REAL, IDENT, EOS}},
        {"REAL*8 X", {tok_REAL, '*', INTCONST, IDENT, EOS}},
        {"REAL(8) = 1", {IDENT, '(', INTCONST, ')', '=', INTCONST, EOS}},
        {"REAL FUNCTION F(X)", {tok_REAL, tok_FUNCTION, IDENT, '(', IDENT, ')', EOS}},
        {"FUNCTION = 1", {IDENT, '=', INTCONST, EOS}},
        {"FUNCTION F(X)", {tok_FUNCTION, IDENT, '(', IDENT, ')', EOS}},
        {"DO 10 I = 1, 5", {tok_DO, INTCONST, IDENT, '=', INTCONST, ',', INTCONST, EOS}},
        {"DO 10 I = 1.5", {tok_DO, INTCONST, IDENT, '=', REALCONST, EOS}},
        {"DO10I = 1.5", {IDENT, '=', REALCONST, EOS}},
        {"DO WHILE (X)", {tok_DO, tok_WHILE, '(', IDENT, ')', EOS}},
        {"GO TO 10", {tok_GO, tok_TO, INTCONST, EOS}},
        {"GOTO 10", {tok_GOTO, INTCONST, EOS}},
        {"ASSIGN 10 TO L", {tok_ASSIGN, INTCONST, tok_TO, IDENT, EOS}},
        {"TO = 1", {IDENT, '=', INTCONST, EOS}},
        {"X = TO", {IDENT, '=', IDENT, EOS}},
        {"DOUBLE PRECISION X", {tok_DOUBLE, tok_PRECISION, IDENT, EOS}},
        {"DOUBLEPRECISION X", {tok_DOUBLEPRECISION, IDENT, EOS}},
        {"PRECISION X", {IDENT, IDENT, EOS}},
        {"END", {tok_END, EOS}},
        {"END = 5", {IDENT, '=', INTCONST, EOS}},
        {"END(2) = 5", {IDENT, '(', INTCONST, ')', '=', INTCONST, EOS}},
        {"ENDIF", {tok_ENDIF, EOS}},
        {"END IF", {tok_END, tok_IF, EOS}},
        {"END FILE 5", {tok_END, tok_FILE, INTCONST, EOS}},
        {"BLOCK DATA B", {tok_BLOCK, tok_DATA, IDENT, EOS}},
        {"IF = 2", {IDENT, '=', INTCONST, EOS}},
        {"IF (L) X = 1", {tok_IF, '(', IDENT, ')', IDENT, '=', INTCONST, EOS}},
        {"X = IF", {IDENT, '=', IDENT, EOS}},
        {"CALL S(CALL)", {tok_CALL, IDENT, '(', IDENT, ')', EOS}},
        {"IMPLICIT REAL (A-H)", {tok_IMPLICIT, IDENT, '(', IDENT, '-', IDENT, ')', EOS}},
        {"CHARACTER*8 FUNCTION F()", {tok_CHARACTER, '*', INTCONST, tok_FUNCTION, IDENT, '(', ')', EOS}},
    };
    for (const KeywordCase &c : cases) {
        start(stmt(c.source));
        EXPECT_EQ(statement(), c.codes) << c.source;
    }
}

TEST_F(Lex, StatementKeywordIsTheLastWordReadAtTheStart)
{
    // A two-word keyword leaves its second word behind: END IF gives tok_IF. In CALL S the name S
    // does not replace tok_CALL, as it is not read at a statement start.
    const struct {
        const char *source;
        int keyword;
    } cases[] = {
        {"X = 1", IDENT}, {"CALL S", tok_CALL}, {"END IF", tok_IF},
        {"GO TO 10", tok_TO}, {"REAL = 1", IDENT}, {"DOUBLE PRECISION D", tok_PRECISION},
    };
    for (const auto &c : cases) {
        start(stmt(c.source));
        // A value no case expects, so a result left over from the case before cannot pass for a
        // fresh one.
        statement_keyword = -5;
        statement();
        EXPECT_EQ(statement_keyword, c.keyword) << c.source;
    }
}

// A candidate word has the blanks after it passed over, keyword or not; a
// word that is no candidate leaves them.
TEST_F(Lex, CandidateWordsPassTheBlanksAfterThem)
{
    start(stmt("END   = 5"));
    EXPECT_EQ(next(), IDENT);
    // Whether END is a keyword depends on the next non-blank character, so the three blanks are
    // already gone when the token is returned.
    EXPECT_EQ(curr_char, '=');
    start(stmt("ENDX  = 5"));
    EXPECT_EQ(next(), IDENT);
    // ENDX cannot be a keyword, so nothing had to be looked up beyond the word and the blank is
    // still waiting.
    EXPECT_EQ(curr_char, ' ');
}

TEST_F(Lex, LogicalIfThenNeedsTheParserToRestartTheStatement)
{
    start(stmt("IF (L) THEN"));
    EXPECT_EQ(next(), tok_IF);
    EXPECT_EQ(next(), '(');
    EXPECT_EQ(next(), IDENT);
    EXPECT_EQ(next(), ')');
    EXPECT_EQ(next(), IDENT);  // no statement start: THEN is a name

    start(stmt("IF (L) THEN"));
    // Passes IF, '(', L and ')'. The flag below has to be set between reading ')' and reading
    // THEN, because it is consulted while the word is read.
    for (int i = 0; i < 4; i++)
        next();
    initialflag = true;  // as the parser does once ')' is read
    EXPECT_EQ(next(), tok_THEN);
}

TEST_F(Lex, ImplicitContextMakesTypeWordsAndLetterContextLetters)
{
    // The second statement checks that the contexts ended with the first: there IMPLICIT and A
    // must come back as plain names.
    start(stmt("IMPLICIT REAL (A-H), integer (i)") + stmt("IMPLICIT = A"));
    EXPECT_EQ(next(), tok_IMPLICIT);
    implicit_context = true;
    EXPECT_EQ(next(), tok_REAL);
    EXPECT_EQ(next(), '(');
    letter_context = true;
    EXPECT_EQ(next(), LETTER);
    // The subclass carries the letter itself in upper case; the lower-case i further on gives 'I'.
    EXPECT_EQ(tok.subclass, unsigned('A'));
    EXPECT_EQ(next(), '-');
    EXPECT_EQ(next(), LETTER);
    EXPECT_EQ(tok.subclass, unsigned('H'));
    EXPECT_EQ(next(), ')');
    // Turned off by hand after the first list, so that INTEGER can be read as a word again.
    letter_context = false;
    EXPECT_EQ(next(), ',');
    initialflag = true;  // as after each comma of the list
    EXPECT_EQ(next(), tok_INTEGER);
    EXPECT_EQ(next(), '(');
    letter_context = true;
    EXPECT_EQ(next(), LETTER);
    EXPECT_EQ(tok.subclass, unsigned('I'));
    EXPECT_EQ(next(), ')');
    // Both contexts are still on at this point, so it is reading the EOS that must turn them off,
    // as the two checks below confirm.
    EXPECT_EQ(next(), EOS);
    EXPECT_FALSE(implicit_context);
    EXPECT_FALSE(letter_context);
    EXPECT_EQ(statement(), (Codes{IDENT, '=', IDENT, EOS}));
}

// ---- Labels ----

TEST_F(Lex, LabelFieldHoldsDigitsOnly)
{
    // A blank ends a label, so "1 0" in the second line gives two LABEL tokens, 1 and 0, and not
    // label 10. In the third line A and B each cost an error and yield no token.
    start("10    X = 1\n1 0   Y = 2\nAB    Z = 3\n");
    ASSERT_EQ(next(), LABEL);
    EXPECT_EQ(tok.value.ival, 10);
    EXPECT_EQ(next(), IDENT);
    // Reads the rest of the first statement, so the next token comes from the label field of the
    // second line.
    statement();
    ASSERT_EQ(next(), LABEL);
    EXPECT_EQ(tok.value.ival, 1);
    ASSERT_EQ(next(), LABEL);
    EXPECT_EQ(tok.value.ival, 0);
    statement();
    EXPECT_EQ(next(), IDENT);  // A and B dropped
    EXPECT_EQ(word_of(tok), "Z");
    EXPECT_EQ(file_error_count, 2u);
    std::string text = printed();
    EXPECT_NE(text.find("near line 3 col 1: Illegal character"), std::string::npos) << text;
    EXPECT_NE(text.find("near line 3 col 2: Illegal character"), std::string::npos) << text;
}

// ---- Numbers ----

struct NumberCase {
    const char *text;
    int code;
    double value;  // the double, or the integer
    int next;      // the token after the number
};

TEST_F(Lex, NumbersUnderTokens)
{
    // The values of real constants are computed under this switch; without it they read as 0.0.
    opt_tokens = 1;
    // Blanks inside a number are passed over, so "1 2 3" is 123. A point after digits needs a look
    // ahead: in 1.E5 it belongs to the number, but in 1.EQ.Y it opens the operator and leaves the
    // integer 1.
    const NumberCase cases[] = {
        {"1 2 3", INTCONST, 123, EOS},
        {"1.5", REALCONST, 1.5, EOS},
        {".5", REALCONST, 0.5, EOS},
        {"1 . 2 5", REALCONST, 1.25, EOS},
        {"1.E5", REALCONST, 1e5, EOS},
        {"1.D0", DPCONST, 1.0, EOS},
        {"2.5E-3", REALCONST, 0.0025, EOS},
        {"25D+2", DPCONST, 2500, EOS},
        {"1E2 + 1", REALCONST, 100, '+'},
        {"1.EQ.Y", INTCONST, 1, RELOP},
        {"1.AND.Y", INTCONST, 1, AND},
        {"2147483647", INTCONST, 2147483647, EOS},
        // Out of 32-bit range: saturates.
        {"2147483648", INTCONST, INT32_MAX, EOS},
        {"99999999999999999999", INTCONST, INT32_MAX, EOS},
    };
    for (const NumberCase &c : cases) {
        start(stmt(std::string("X = ") + c.text));
        next();
        next();
        ASSERT_EQ(next(), c.code) << c.text;
        // Integers and reals use different members of the value. The integers in the table fit a
        // double exactly, INT32_MAX included, so the cast back loses nothing.
        if (c.code == INTCONST)
            EXPECT_EQ(tok.value.ival, int32_t(c.value)) << c.text;
        else
            EXPECT_DOUBLE_EQ(tok.value.dval, c.value) << c.text;
        // The column is that of the first character of the number, not of where reading stopped.
        EXPECT_EQ(tok.col, 11) << c.text;
        EXPECT_EQ(next(), c.next) << c.text;
    }
    EXPECT_EQ(file_error_count, 0u);
}

TEST_F(Lex, RealValueIsOnlyComputedUnderTokens)
{
    start(stmt("X = 1.5 + 2"));
    next();
    next();
    ASSERT_EQ(next(), REALCONST);
    // With opt_tokens off the token code is still right but the value stays 0.0; the integer below
    // is evaluated either way.
    EXPECT_EQ(tok.value.dval, 0.0);
    next();
    ASSERT_EQ(next(), INTCONST);
    EXPECT_EQ(tok.value.ival, 2);
}

TEST_F(Lex, MalformedExponent)
{
    opt_tokens = 1;
    // Blanks may split the digits of a number but not follow its exponent letter. In the first
    // statement E stands in column 14 and the blank in column 15, where the error is placed; the 3
    // then becomes an integer of its own.
    start(stmt("X = 1.5E 3") + stmt("Y = 2D+") + stmt("END"));
    next();
    next();
    EXPECT_EQ(next(), REALCONST);
    EXPECT_EQ(tok.value.dval, 0.0);
    ASSERT_EQ(next(), INTCONST);
    EXPECT_EQ(tok.value.ival, 3);
    // Passes the EOS of the first statement, then Y and '='.
    next();
    next();
    next();
    EXPECT_EQ(next(), DPCONST);
    EXPECT_EQ(next(), EOS);
    EXPECT_EQ(file_error_count, 2u);
    std::string text = printed();
    EXPECT_NE(text.find("near line 1 col 15: Badly formed real constant"), std::string::npos) << text;
    // The exponent breaks off at the end of the statement, so this message has a line but no
    // column.
    EXPECT_NE(text.find("Error near line 2: Badly formed real constant"), std::string::npos) << text;
}

TEST_F(Lex, FormatContextMakesEditDescriptors)
{
    opt_tokens = 1;
    start("100   FORMAT (2E12.4, F10.2, 1X, I5)\n");
    EXPECT_EQ(next(), LABEL);
    EXPECT_EQ(next(), tok_FORMAT);
    // Set once FORMAT has been read. With it 2E12.4 splits into the repeat count 2 and the
    // descriptor E12.4, where otherwise 2E12 could begin a real constant.
    format_context = true;
    EXPECT_EQ(next(), '(');
    ASSERT_EQ(next(), INTCONST);
    EXPECT_EQ(tok.value.ival, 2);
    EXPECT_EQ(next(), EDITDESC);
    EXPECT_EQ(tok.value.raw, 0);
    EXPECT_EQ(next(), ',');
    EXPECT_EQ(next(), EDITDESC);
    EXPECT_EQ(next(), ',');
    EXPECT_EQ(next(), INTCONST);
    EXPECT_EQ(next(), EDITDESC);
    EXPECT_EQ(next(), ',');
    EXPECT_EQ(next(), EDITDESC);
    EXPECT_EQ(next(), ')');
    EXPECT_EQ(next(), EOS);
    std::string text = printed();
    // The token value of a descriptor is just 0, so its spelling is checked through the token
    // printout that opt_tokens turns on.
    EXPECT_NE(text.find("\nInteger const:\t\t2\nEdit descriptor:\tE12.4\nPunctuation:\t\t,"
                        "\nEdit descriptor:\tF10.2\nPunctuation:\t\t,"
                        "\nInteger const:\t\t1\nEdit descriptor:\tX\nPunctuation:\t\t,"
                        "\nEdit descriptor:\tI5\nPunctuation:\t\t)\n\t\t\tEOS"),
              std::string::npos)
        << text;
}

TEST_F(Lex, IntegerOnlyContext)
{
    start(stmt("CHARACTER*5 H") + stmt("GO TO .5"));
    EXPECT_EQ(next(), tok_CHARACTER);
    // Set before the 5 is read, and not cleared by the test before the second statement.
    integer_only_context = true;
    EXPECT_EQ(next(), '*');
    ASSERT_EQ(next(), INTCONST);  // 5H is no hollerith here
    EXPECT_EQ(tok.value.ival, 5);
    EXPECT_EQ(next(), IDENT);
    EXPECT_EQ(next(), EOS);
    EXPECT_EQ(next(), tok_GO);
    EXPECT_EQ(next(), tok_TO);
    // The point in column 13 is reported and stands in as the integer 0; the 5 after it is then
    // read as a separate constant.
    ASSERT_EQ(next(), INTCONST);
    EXPECT_EQ(tok.value.ival, 0);
    ASSERT_EQ(next(), INTCONST);
    EXPECT_EQ(tok.value.ival, 5);
    EXPECT_EQ(file_error_count, 1u);
    EXPECT_NE(printed().find("near line 2 col 13: integer expected"), std::string::npos);
}

// ---- Holleriths ----

TEST_F(Lex, HollerithTextIsCountedNotStored)
{
    // The count decides where the text ends, so commas and '!' inside it are plain characters. In
    // 1HA!comment the text is A and '!' opens a comment; in 2HA!comment the '!' is the second
    // character, and comment is left over as a name.
    const struct {
        const char *source;
        Codes codes;
    } cases[] = {
        {"X = 3HA,B", {IDENT, '=', HOLLERITH, EOS}},
        {"X = 3habc + 1", {IDENT, '=', HOLLERITH, '+', INTCONST, EOS}},
        {"X = 9HAB", {IDENT, '=', HOLLERITH, EOS}},  // short: no message
        {"X = 4HA!BC", {IDENT, '=', HOLLERITH, EOS}},  // '!' is text
        {"X = 1HA!comment", {IDENT, '=', HOLLERITH, EOS}},
        {"X = 2HA!comment", {IDENT, '=', HOLLERITH, IDENT, EOS}},  // text "A!"
    };
    for (const auto &c : cases) {
        start(stmt(c.source));
        std::vector<int> codes;
        // Loops by hand instead of calling statement(), because the text must be checked while tok
        // still holds the HOLLERITH.
        for (int code = 0; code != EOS;) {
            code = next();
            codes.push_back(code);
            if (code == HOLLERITH) {
                EXPECT_STREQ(tok.value.text, "Not stored") << c.source;
            }
        }
        EXPECT_EQ(codes, c.codes) << c.source;
    }
    EXPECT_EQ(file_error_count, 0u);
}

TEST_F(Lex, ZeroLengthHollerithIsIllegal)
{
    start(stmt("X = 0HABC"));
    // The 0H is used up by the ILLEGAL token, and reading goes on with ABC as a name. The message
    // points at the H, in column 12.
    EXPECT_EQ(statement(), (Codes{IDENT, '=', ILLEGAL, IDENT, EOS}));
    EXPECT_EQ(file_error_count, 1u);
    EXPECT_NE(printed().find("near line 1 col 12: Zero-length hollerith constant"), std::string::npos);
}

// Under -linebreak a line break inside the text counts the blanks that pad
// the line to the column limit; joined lines count only their characters.
TEST_F(Lex, HollerithAcrossContinuationLines)
{
    // A and B stand in columns 13 and 14, leaving 58 columns up to 72. With padding, six of those
    // blanks complete the 8 characters and CDEF is read as a name. Without it the text takes
    // ABCDEF and ends with the statement, two characters short.
    std::string source = stmt("X = 8HAB") + "     &CDEF\n";
    start(source);
    EXPECT_EQ(statement(), (Codes{IDENT, '=', HOLLERITH, IDENT, EOS}));
    opt_linebreak = 0;
    start(source);
    EXPECT_EQ(statement(), (Codes{IDENT, '=', HOLLERITH, EOS}));

    // An H in the last column pads nothing: the text is AB of the next line.
    opt_linebreak = 1;
    // Ten characters and 60 blanks put the 2 in column 71 and the H in column 72.
    start("      X = " + std::string(60, ' ') + "2H\n" + "     &AB\n");
    EXPECT_EQ(statement(), (Codes{IDENT, '=', HOLLERITH, EOS}));
}

// ---- Strings ----

struct StringCase {
    // Held as std::string because some sources and texts are joined from parts at run time.
    std::string source;
    std::string text;
};

TEST_F(Lex, StringTexts)
{
    // The opening quote is in column 11, so 60 letters fill columns 12 to 71 and the next quote
    // falls in column 72.
    const std::string a60(60, 'A');
    // In the padded case A and B take columns 12 and 13, so columns 14 to 72 add 59 blanks before
    // CD.
    const StringCase cases[] = {
        {stmt("X = 'IT''S'"), "IT'S"},
        {stmt("X = 'a!b' ! comment"), "a!b"},
        {stmt("X = '  ''''  '"), "  ''  "},
        // Under -linebreak the line is padded with blanks to column 72.
        {stmt("X = 'AB") + "     &CD'\n", "AB" + std::string(59, ' ') + "CD"},
        // A quote in column 72 and one in column 7 of the next line are a pair.
        {stmt("X = '" + a60 + "'") + "     &'B'\n", a60 + "'B"},
    };
    for (const StringCase &c : cases) {
        start(c.source);
        next();
        next();
        ASSERT_EQ(next(), STRING) << c.source;
        // Building a std::string from a null pointer is undefined, so the test stops here if there
        // is no text.
        ASSERT_NE(tok.value.text, nullptr);
        EXPECT_EQ(std::string(tok.value.text), c.text) << c.source;
        EXPECT_EQ(next(), EOS) << c.source;
    }
    EXPECT_EQ(file_error_count + file_warning_count, 0u) << printed();
    opt_linebreak = 0;
    start(stmt("X = 'AB") + "     &CD'\n");
    next();
    next();
    ASSERT_EQ(next(), STRING);
    EXPECT_STREQ(tok.value.text, "ABCD");
}

TEST_F(Lex, StringKeepsItsFirst200Characters)
{
    // 61 characters fill columns 12 to 72 of the first line and 66 fill columns 7 to 72 of each
    // continuation, 259 in all. With no line short of column 72, padding adds nothing to the text.
    std::string body(61 + 3 * 66, ' ');
    // A running alphabet instead of one repeated letter, so that lost or shifted characters show
    // in the comparison.
    for (size_t i = 0; i < body.size(); i++)
        body[i] = char('A' + i % 26);
    std::string source = "      X = '" + body.substr(0, 61) + "\n";
    for (int k = 0; k < 3; k++)
        source += "     &" + body.substr(61 + 66 * k, 66) + "\n";
    source += "     &'\n";
    start(source);
    next();
    next();
    ASSERT_EQ(next(), STRING);
    EXPECT_EQ(std::string(tok.value.text), body.substr(0, 200));
    // The 59 characters beyond the limit are consumed up to the closing quote, without a message.
    EXPECT_EQ(next(), EOS);
    EXPECT_EQ(file_error_count + file_warning_count, 0u);
}

TEST_F(Lex, EmptyAndUnclosedStrings)
{
    start(stmt("X = ''") + stmt("Y = 'ABC") + stmt("Z = 1"));
    next();
    next();
    ASSERT_EQ(next(), STRING);
    EXPECT_STREQ(tok.value.text, "");
    EXPECT_EQ(file_warning_count, 1u);
    EXPECT_EQ(next(), EOS);
    next();
    next();
    ASSERT_EQ(next(), STRING);
    // The unclosed string stops after its last character: no blanks are added up to column 72, as
    // no continuation line follows.
    EXPECT_STREQ(tok.value.text, "ABC");
    EXPECT_EQ(next(), EOS);  // the end of statement is not swallowed
    EXPECT_EQ(file_error_count, 1u);
    EXPECT_EQ(statement(), (Codes{IDENT, '=', INTCONST, EOS}));
    std::string text = printed();
    // The string ends at the end of the statement, which has no column.
    EXPECT_NE(text.find("Warning near line 1: Zero-length string not allowed\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Error near line 2: Closing quote missing from string"), std::string::npos)
        << text;
}

// ---- Dotted words ----

TEST_F(Lex, DottedWords)
{
    // Relational operators share the code RELOP and are told apart by subclass, 0 to 5; for
    // LOGCONST the subclass is the truth value. The text is in upper case without the points.
    const struct {
        const char *word;
        int code;
        unsigned subclass;
        const char *text;
    } cases[] = {
        {".TRUE.", LOGCONST, 1, "TRUE"}, {".false.", LOGCONST, 0, "FALSE"},
        {".EQ.", RELOP, 0, "EQ"},        {".NE.", RELOP, 1, "NE"},
        {".le.", RELOP, 2, "LE"},        {".LT.", RELOP, 3, "LT"},
        {".GE.", RELOP, 4, "GE"},        {".GT.", RELOP, 5, "GT"},
        {".AND.", AND, 0, "AND"},        {".OR.", OR, 0, "OR"},
        {".EQV.", EQV, 0, "EQV"},        {".NEQV.", NEQV, 0, "NEQV"},
        {".NOT.", NOT, 0, "NOT"},
    };
    for (const auto &c : cases) {
        start(stmt(std::string("L = A ") + c.word + " B"));
        next();
        next();
        next();
        ASSERT_EQ(next(), c.code) << c.word;
        EXPECT_EQ(tok.subclass, c.subclass) << c.word;
        EXPECT_STREQ(tok.value.text, c.text) << c.word;
        EXPECT_EQ(next(), IDENT) << c.word;
    }
    EXPECT_EQ(file_error_count, 0u);
}

TEST_F(Lex, BadDottedWords)
{
    // An unknown word gives ILLEGAL, while a known one lacking its closing point is reported but
    // still returned as RELOP. The first message names column 25, just past the closing point; the
    // second names column 16, where the point should have been.
    start(stmt("L = A .EQUIVALENT. B") + stmt("L = A .EQ B"));
    EXPECT_EQ(statement(), (Codes{IDENT, '=', IDENT, ILLEGAL, IDENT, EOS}));
    EXPECT_EQ(statement(), (Codes{IDENT, '=', IDENT, RELOP, IDENT, EOS}));
    EXPECT_EQ(file_error_count, 2u);
    std::string text = printed();
    EXPECT_NE(text.find("near line 1 col 25: Unknown logical/relational operator or constant"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("near line 2 col 16: Badly formed logical/relational operator or constant"),
              std::string::npos)
        << text;
}

// ---- Punctuation, complex constants, illegal characters ----

TEST_F(Lex, Punctuation)
{
    // The blanks matter here: "**" and "//" are single tokens, but "* *" and "/ /" stay two tokens
    // each.
    start(stmt("$ ( ) * + , - . / : = ** // * * / /"));
    EXPECT_EQ(statement(), (Codes{'$', '(', ')', '*', '+', ',', '-', '.', '/', ':', '=', POWER,
                                  CONCAT, '*', '*', '/', '/', EOS}));
    EXPECT_EQ(file_error_count, 0u);
}

TEST_F(Lex, ComplexConstantsUnderComplexContext)
{
    const struct {
        const char *source;
        Codes codes;
        // Compared when a CPLXCONST turns up; the two rows without one hold 0 as a filler.
        double real_part;
    } cases[] = {
        {"Z = (1.0, -2.5)", {IDENT, '=', CPLXCONST, EOS}, 1.0},
        {"Z = ( - 1.5 , 2 )", {IDENT, '=', CPLXCONST, EOS}, -1.5},
        {"Z = (1, 2) + 1", {IDENT, '=', CPLXCONST, '+', INTCONST, EOS}, 1.0},
        {"Z = F(1.0, 2.0)", {IDENT, '=', IDENT, '(', REALCONST, ',', REALCONST, ')', EOS}, 0},
        {"Z = (1.0, X)", {IDENT, '=', '(', REALCONST, ',', IDENT, ')', EOS}, 0},
    };
    opt_tokens = 1;
    for (const auto &c : cases) {
        start(stmt(c.source));
        // Has to come after start(), which clears it. Even with it on, a '(' after a name opens an
        // argument list, and (1.0, X) comes back as separate tokens because its second part is no
        // number.
        complex_context = true;
        std::vector<int> codes;
        for (int code = 0; code != EOS;) {
            code = next();
            codes.push_back(code);
            if (code == CPLXCONST) {
                EXPECT_EQ(tok.value.dval, c.real_part) << c.source;
            }
        }
        EXPECT_EQ(codes, c.codes) << c.source;
    }
    // Off the context a '(' is a '('.
    start(stmt("Z = (1.0, -2.5)"));
    // The start() above has cleared complex_context, so the same text now gives eight tokens and
    // the EOS, with the minus on its own.
    EXPECT_EQ(statement(), (Codes{IDENT, '=', '(', REALCONST, ',', '-', REALCONST, ')', EOS}));
}

TEST_F(Lex, ComplexRealPartWithoutTokens)
{
    start(stmt("Z = (1, 2)") + stmt("Z = (1.5, 2)"));
    complex_context = true;
    next();
    next();
    ASSERT_EQ(next(), CPLXCONST);
    // An integer real part is evaluated even with opt_tokens off; the 1.5 of the second statement
    // gives 0.0 like any real constant then.
    EXPECT_EQ(tok.value.dval, 1.0);
    // Passes the EOS, then Z and '=' of the second statement, for which complex_context is still
    // on.
    next();
    next();
    next();
    ASSERT_EQ(next(), CPLXCONST);
    EXPECT_EQ(tok.value.dval, 0.0);
}

TEST_F(Lex, ComplexConstantPrintsItsPartsOnce)
{
    opt_tokens = 1;
    start(stmt("Z = (1.5, -2)") + stmt("Z = (-1D0, 2.5E1)"));
    complex_context = true;
    statement();
    statement();
    // The whole output is compared, so a part printed once while looking ahead and again when
    // accepted would fail. Reals show their value and not their spelling: 2.5E1 comes out as 25.
    EXPECT_EQ(printed(),
              "\nIdentifier:\t\tZ\nPunctuation:\t\t="
              "\nComplex const:(\nReal const:\t\t1.5\n, -\nInteger const:\t\t2\n)"
              "\n\t\t\tEOS"
              "\nIdentifier:\t\tZ\nPunctuation:\t\t="
              "\nComplex const:( -\nDouble const:\t\t1\n,\nReal const:\t\t25\n)"
              "\n\t\t\tEOS");
}

TEST_F(Lex, IllegalCharactersAreDroppedWithAMessage)
{
    // '"', '#', a byte with the high bit set, a control character, NUL and
    // DEL: each is one message, and reading goes on.
    std::string source = stmt("X = \"A# + \xe9\x01" + std::string(1, '\0') + "\x7f" + "B");
    start(source);
    EXPECT_EQ(statement(), (Codes{IDENT, '=', IDENT, '+', IDENT, EOS}));
    EXPECT_EQ(file_error_count, 6u);
    std::string text = printed();
    size_t count = 0;
    // Stepping on by one after a match makes the search find the following message and not the
    // same one again.
    for (size_t at = 0; (at = text.find(": Illegal character", at)) != std::string::npos; at++)
        count++;
    EXPECT_EQ(count, 6u) << text;
    EXPECT_NE(text.find("near line 1 col 11: Illegal character"), std::string::npos) << text;
    EXPECT_NE(text.find("near line 1 col 17: Illegal character"), std::string::npos) << text;
}

// ---- The token record and the end of input ----

TEST_F(Lex, PositionsPreviousTokenAndEndOfInput)
{
    start("C comment\n      X = 1\n   20 END\n");
    ASSERT_EQ(next(), IDENT);
    EXPECT_EQ(tok.line, 2u);
    EXPECT_EQ(tok.col, 7);
    EXPECT_EQ(tok.tclass, IDENT);
    EXPECT_EQ(previous_token, IDENT);
    ASSERT_EQ(next(), '=');
    EXPECT_EQ(tok.col, 9);
    EXPECT_EQ(tok.value.raw, 0);
    next();
    ASSERT_EQ(next(), EOS);
    EXPECT_EQ(tok.line, 3u);
    EXPECT_EQ(tok.col, 0);
    ASSERT_EQ(next(), LABEL);
    EXPECT_EQ(tok.value.ival, 20);
    EXPECT_EQ(tok.col, 4);
    EXPECT_EQ(next(), tok_END);
    EXPECT_EQ(next(), EOS);
    // A second EOS comes after the one that closes END, before END_OF_INPUT; from then on reading
    // again is harmless and gives END_OF_INPUT once more.
    EXPECT_EQ(next(), EOS);
    EXPECT_EQ(next(), END_OF_INPUT);
    EXPECT_EQ(previous_token, END_OF_INPUT);
    EXPECT_EQ(next(), END_OF_INPUT);
}

TEST_F(Lex, KeywordCandidatePrintout)
{
    opt_tokens = 1;
    start(stmt("REAL X") + stmt("END = 1"));
    statement();
    statement();
    // The candidate line is printed before the word is decided on, so END gets one as well
    // although it turns out to be a name. The "==" there is the label's '=' followed by the
    // character itself.
    EXPECT_EQ(printed(),
              "\nkeyword REAL: initialflag=1 context=71, next char=X 130"
              "\nKeyword:\t\ttok_REAL\nIdentifier:\t\tX\n\t\t\tEOS"
              "\nkeyword END: initialflag=1 context=13, next char== 75"
              "\nIdentifier:\t\tEND\nPunctuation:\t\t=\nInteger const:\t\t1\n\t\t\tEOS");
}

}  // namespace
