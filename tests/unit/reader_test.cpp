/*
 * Feeds short fixed-form Fortran texts to the source reader and checks what comes out. A test sets
 * option globals, opens a text as source_stream, lets start_source_reader deliver the first
 * character, and then steps with advance_char while curr_char, curr_line and curr_col tell what is
 * current. The delivered characters are compared as strings or as recorded positions, and
 * warnings, errors and listings are compared with the text captured on the message stream. The
 * reader's state is global, so the fixture resets it around each test, and a test that reads
 * several sources closes source_stream between them. Include files, line markers and look-ahead
 * are driven by calling the entry points directly, with the test standing in for the tokenizer and
 * the parser.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "base/long_options.h"
#include "base/run.h"
#include "base/options.h"
#include "lexer/reader.h"
#include "parser/parser.h"

#include "test_support.h"

namespace {

// A snapshot of the reader's globals at one character. c is an int because it also holds markers
// such as EOS_CHAR. drain_positions fills the struct by position, so the order of the fields
// matters.
struct Delivered {
    int c;
    unsigned line, col;
};

// Each test reads a source text from a temporary file and collects what
// the reader prints on a memory stream.
class Reader : public test_support::MessageCapture {
protected:
    // Paths in order of creation, a directory before what is put into it. TearDown removes them in
    // reverse, because remove() fails on a directory that still has entries.
    std::vector<std::string> temp_paths;

    void SetUp() override
    {
        // Tests set globals such as opt_columns or opt_f77 and leave them changed, so each one
        // relies on this reset to begin with the defaults, a column limit of 72 among them.
        test_support::reset_run_state();
        MessageCapture::SetUp();
        reading_file_name = source_file_name = "a.f";
        // find_include_file also searches the directory named by INCLUDE, so a value inherited
        // from the caller's environment could change which file a test finds.
        unsetenv("INCLUDE");
        reset_parser();
    }

    void TearDown() override
    {
        // This must come before the fclose: it closes include files still open and puts the main
        // stream back into source_stream. A test may already have called it, so it has to stand a
        // second call.
        end_source_file();
        // Tests that close the stream themselves set the pointer to null, which keeps it from
        // being closed twice here.
        if (source_stream)
            fclose(source_stream);
        source_stream = nullptr;
        MessageCapture::TearDown();
        for (auto it = temp_paths.rbegin(); it != temp_paths.rend(); ++it)
            remove(it->c_str());
        test_support::reset_run_state();
    }

    static FILE *stream_of(const std::string &text)
    {
        // Writing by size rather than as a C string keeps NUL bytes in the text. The rewind is
        // needed both to start at the beginning and to switch the stream from writing to reading.
        FILE *f = tmpfile();
        fwrite(text.data(), 1, text.size(), f);
        rewind(f);
        return f;
    }

    void start(const std::string &text)
    {
        // On return the first character of the first statement is already current, or EOF_CHAR if
        // there is no statement. Options that shape the reading are set before this call. The
        // stream stays open, so a test that starts another source closes this one first.
        source_stream = stream_of(text);
        start_source_reader();
    }

    std::string temp_dir()
    {
        // mkdtemp overwrites the six X's in place, so the template has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/reader_test_XXXXXX";
        std::string dir = mkdtemp(tmpl);
        temp_paths.push_back(dir);
        return dir;
    }

    std::string make_dir(const std::string &path)
    {
        // The path is recorded after its parent's, so parents have to be made first for the
        // reverse removal in TearDown to work.
        mkdir(path.c_str(), 0700);
        temp_paths.push_back(path);
        return path;
    }

    std::string make_file(const std::string &path, const std::string &text)
    {
        FILE *f = fopen(path.c_str(), "w");
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
        temp_paths.push_back(path);
        return path;
    }

    // Stands in for the tokenizer as far as the reader cares: it turns the
    // quote flag on and off as it passes quotes.
    static void step(bool track_quotes)
    {
        // The flag is flipped for the character being left, before the advance, so that the reader
        // already sees the right state when it fetches the next one. With S='\tA' the flag is on
        // by the time the tab is fetched.
        if (track_quotes && curr_char == '\'')
            in_quoted_text = !in_quoted_text;
        advance_char();
    }

    // The rest of the input as text: '|' for an end of statement, '/' for
    // a line break.
    static std::string drain(bool track_quotes = false)
    {
        // Collection begins with the character that is current now, so anything passed by an
        // earlier advance_to is absent from the result. The guard turns a reader that fails to
        // reach EOF_CHAR into a failed comparison instead of an endless loop.
        std::string s;
        for (int guard = 0; curr_char != EOF_CHAR && guard < 1000000; guard++) {
            s += curr_char == EOS_CHAR ? '|' : curr_char == '\n' ? '/' : (char)curr_char;
            step(track_quotes);
        }
        return s;
    }

    static std::vector<Delivered> drain_positions()
    {
        // Each position is stored before the step away from it, so v[0] is the character that was
        // current on entry. Quotes are not tracked here; a test whose text has a '!' or a tab
        // inside quotes needs drain(true).
        std::vector<Delivered> v;
        for (int guard = 0; curr_char != EOF_CHAR && guard < 1000000; guard++) {
            v.push_back({curr_char, curr_line, curr_col});
            advance_char();
        }
        return v;
    }

    static void advance_to_position(unsigned line, unsigned col)
    {
        // Both line and column must match. Column 0 belongs to the end-of-statement marker, so
        // column 1 means the first real character of a line. A position that does not occur leaves
        // the reader at EOF_CHAR.
        while ((curr_line != line || curr_col != col) && curr_char != EOF_CHAR)
            advance_char();
    }

    // Advances until curr_char is c (or the input ends).
    static void advance_to(int c)
    {
        // It does not move if c is already current, so a second call with the same c needs an
        // advance_char in between to find the next one.
        while (curr_char != c && curr_char != EOF_CHAR)
            advance_char();
    }

    static std::string blanks(int n) { return std::string(n, ' '); }

    // The pieces of the expected report: a listing line, the marker line
    // under a column, and whole texts put together.
    static std::string listing(unsigned n, const std::string &text)
    {
        // The prefix is a newline, a blank, the number in six places and a blank, so the text
        // starts after 8 characters. Sixteen bytes hold even a ten-digit number: 1 + 1 + 10 + 1
        // and the final NUL make 14.
        char number[16];
        snprintf(number, sizeof number, "\n %6u ", n);
        return number + text;
    }
    static std::string caret(int col)
    {
        // The 8 skips the width of the listing prefix and col - 1 the columns before the marked
        // one: caret(6) gives 13 blanks and then '^', right under column 6 of a listing line.
        std::string s(1, '\n');
        s.append(8 + col - 1, ' ');
        return s += '^';
    }
    static std::string join(std::initializer_list<std::string> parts)
    {
        std::string s;
        for (const std::string &p : parts)
            s += p;
        return s;
    }
};

TEST_F(Reader, OneEndOfStatementBetweenStatementsAndTwoAtTheEnd)
{
    // Each line has 9 characters, so they take v[0] to v[8] and v[10] to v[18]. One marker stands
    // between them at v[9] and two at the end at v[19] and v[20], which makes 21.
    start("      X=1\n      Y=2\n");
    EXPECT_EQ(curr_char, ' ');
    EXPECT_EQ(curr_line, 1u);
    EXPECT_EQ(curr_col, 1u);
    std::vector<Delivered> v = drain_positions();
    ASSERT_EQ(v.size(), 21u);
    // The marker between the statements has the new line and column 0.
    EXPECT_EQ(v[9].c, EOS_CHAR);
    EXPECT_EQ(v[9].line, 2u);
    EXPECT_EQ(v[9].col, 0u);
    EXPECT_EQ(v[10].c, ' ');
    EXPECT_EQ(v[10].col, 1u);
    EXPECT_EQ(v[19].c, EOS_CHAR);
    EXPECT_EQ(v[20].c, EOS_CHAR);
    EXPECT_EQ(curr_char, EOF_CHAR);
    // Advancing at the end of the input must be harmless and leave EOF_CHAR current.
    advance_char();
    EXPECT_EQ(curr_char, EOF_CHAR);
}

TEST_F(Reader, LastLineWithoutNewlineIsRead)
{
    start("      X=1\n      Y=2");
    EXPECT_EQ(drain(), "      X=1|      Y=2||");
}

TEST_F(Reader, FileWithoutStatementsEndsAtOnce)
{
    // No end-of-statement marker is delivered for a source without statements: EOF_CHAR is current
    // straight after start().
    for (const char *text : {"", "C only a comment\n\n", "\n"}) {
        start(text);
        EXPECT_EQ(curr_char, EOF_CHAR) << text;
        fclose(source_stream);
        source_stream = nullptr;
    }
}

TEST_F(Reader, InitialflagIsSetOnceTheMarkerMovesOn)
{
    start("      X=1\n      Y=2\n");
    advance_to(EOS_CHAR);
    // Cleared by hand while the marker is current, so that a true value afterwards can only come
    // from the single advance off the marker.
    initialflag = false;
    advance_char();
    EXPECT_EQ(curr_char, ' ');
    EXPECT_TRUE(initialflag);
}

// A '!' starts a comment line when only blanks or tabs precede it, except in column 6, where it is
// a continuation mark. A 'D' in column 1 is ordinary text, and a trailing '!' does not make a
// comment of a line with code.
TEST_F(Reader, CommentLines)
{
    struct Case {
        const char *text;
        bool comment;
    } cases[] = {
        {"C comment", true},     {"c comment", true},      {"* comment", true},
        {"", true},              {"   ", true},            {" \t \t", true},
        {"! comment", true},     {"   ! comment", true},   {"\t! comment", true},
        {"     !X", false},      {"D     X=1", false},     {"      X=1", false},
        {"      X=1 ! c", false}, {"1     X=1", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(line_is_comment(c.text), c.comment) << '"' << c.text << '"';
}

// The result is the zero-based index of the mark, so column 6 gives 5, and 0 means that the line
// is not a continuation. Blank and '0' in column 6 do not count. A tab before that place rules a
// mark out as well, even where '&' has index 5, as in the last case.
TEST_F(Reader, ContinuationMarks)
{
    struct Case {
        const char *text;
        int index;
    } cases[] = {
        {"     &X", 5},  {"12345X", 5},  {"     !", 5},  {"     0X", 0}, {"      X", 0},
        {"     ", 0},    {"abc", 0},     {"\t&X", 0},    {"  \t1X", 0},  {"    \t&", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(continuation_index(c.text), c.index) << '"' << c.text << '"';
}

TEST_F(Reader, TextPastColumn72)
{
    // Both texts put the X in column 73: one after 72 blanks, the other after nine tabs of eight
    // columns each.
    std::string at73 = blanks(72) + "X";
    std::string tabs_to_73 = std::string(9, '\t') + "X";
    std::string at76 = blanks(75) + "X";
    opt_columns = 72;
    EXPECT_FALSE(past_column_72(at73.c_str()));
    opt_columns = 80;
    EXPECT_TRUE(past_column_72(at73.c_str()));
    EXPECT_TRUE(past_column_72(tabs_to_73.c_str()));
    EXPECT_FALSE(past_column_72((blanks(72) + "   ").c_str()));
    EXPECT_FALSE(past_column_72("      X=1"));
    // With a limit of 75 an X in column 76 is cut off anyway, so it does not count as text past
    // column 72.
    opt_columns = 75;
    EXPECT_FALSE(past_column_72(at76.c_str()));
}

TEST_F(Reader, CommentLinesVanishAndLinesKeepTheirNumbers)
{
    const char *text = "C a\nc b\n* c\n\n \t \n! d\n      X=1\nD     Y=2\n";
    for (int list : {0, 1}) {
        opt_list = list;
        start(text);
        EXPECT_EQ(curr_line, 7u);
        std::vector<Delivered> v = drain_positions();
        std::string s;
        for (const Delivered &d : v)
            s += d.c == EOS_CHAR ? '|' : (char)d.c;
        EXPECT_EQ(s, "      X=1|D     Y=2||") << "list " << list;
        EXPECT_EQ(v[10].line, 8u);
        fclose(source_stream);
        source_stream = nullptr;
    }
}

TEST_F(Reader, LineNumbersRunOnWhateverTheSlotsDo)
{
    const char *text = "C\nC\n      X=1\nC\n     &Y\n      Z=2\n\n      W=3\n";
    for (int list : {0, 1}) {
        opt_list = list;
        start(text);
        std::string lines;
        for (const Delivered &d : drain_positions())
            if (d.c != EOS_CHAR && d.c != ' ' && d.c != '\n')
                lines += std::string(1, (char)d.c) + std::to_string(d.line);
        EXPECT_EQ(lines, "X3=313Y5Z6=626W8=838") << "list " << list;
        fclose(source_stream);
        source_stream = nullptr;
    }
}

TEST_F(Reader, ContinuationUnderLinebreakIsANewlineInColumn6)
{
    start("      X = A\n     &B\n");
    std::vector<Delivered> v = drain_positions();
    // The first line fills v[0] to v[10]. The '&' itself is not delivered: the line break takes
    // its place at column 6, and the text goes on at column 7.
    ASSERT_GE(v.size(), 13u);
    EXPECT_EQ(v[10].c, 'A');
    EXPECT_EQ(v[11].c, LINE_BREAK_CHAR);
    EXPECT_EQ(v[11].line, 2u);
    EXPECT_EQ(v[11].col, 6u);
    EXPECT_EQ(v[12].c, 'B');
    EXPECT_EQ(v[12].col, 7u);
}

TEST_F(Reader, ContinuationUnderNolinebreakJoinsTheText)
{
    opt_linebreak = 0;
    start("      CONT\n     &   INUE\n     & \n     &\n      X=1\n");
    std::vector<Delivered> v = drain_positions();
    std::string s;
    for (const Delivered &d : v)
        s += d.c == EOS_CHAR ? '|' : (char)d.c;
    EXPECT_EQ(s, "      CONTINUE|      X=1||");
    // The leading blanks of the continued text are passed over.
    EXPECT_EQ(v[10].c, 'I');
    EXPECT_EQ(v[10].line, 2u);
    EXPECT_EQ(v[10].col, 10u);
}

TEST_F(Reader, ZeroInColumn6MakesAnInitialLineAndReadsAsBlank)
{
    start("      X=1\n     0Y=2\n");
    EXPECT_EQ(drain(), "      X=1|      Y=2||");
}

TEST_F(Reader, TabsAdvanceToTheNextTabStop)
{
    // Tab stops lie eight columns apart, so one tab leads to column 9. On the third line the first
    // tab goes from column 3 to 9 and the second to 17, where Z stands. The four tabs are one, one
    // and two.
    start("\tX=1\n\t1Y\n  \t\tZ\n");
    std::vector<Delivered> v = drain_positions();
    std::string cols;
    for (const Delivered &d : v)
        if (d.c != EOS_CHAR && d.c != '\t' && d.c != ' ')
            cols += std::string(1, (char)d.c) + std::to_string(d.col) + " ";
    EXPECT_EQ(cols, "X9 =10 111 19 Y10 Z17 ");
    EXPECT_EQ(tabs_seen, 4u);
}

TEST_F(Reader, TabsInQuotedTextAreNotCounted)
{
    // Only the tab that starts the second line counts. The one after the quote is left out because
    // drain(true) has set in_quoted_text before it is fetched.
    start("      S='\tA'\n\tT=1\n");
    EXPECT_EQ(drain(true), "      S='\tA'|\tT=1||");
    EXPECT_EQ(tabs_seen, 1u);
}

TEST_F(Reader, TextPastTheColumnLimitIsDropped)
{
    // 9 + 63 characters fill columns 1 to 72, ZZZ takes 73 to 75, blanks 76 to 80, and W stands in
    // 81. Blanks up to the limit are delivered, so a limit of 72 drops ZZZ and W, and one of 80
    // drops only W.
    std::string line = "      X=1" + blanks(63) + "ZZZ" + blanks(5) + "W\n";
    // Nine tabs reach column 73, so the Q falls just past the limit while the tabs themselves are
    // delivered.
    start(line + "\t\t\t\t\t\t\t\t\tQ\n");
    EXPECT_EQ(drain(), "      X=1" + blanks(63) + "|" + std::string(9, '\t') + "||");
    fclose(source_stream);
    source_stream = nullptr;
    opt_columns = 80;
    start(line);
    EXPECT_EQ(drain(), "      X=1" + blanks(63) + "ZZZ" + blanks(5) + "||");
}

TEST_F(Reader, BangEndsTheLineOutsideStringsAndHolleriths)
{
    start("      X=1 ! note\n      S='A!B'! note\n      T='!'\n");
    EXPECT_EQ(drain(true), "      X=1 |      S='A!B'|      T='!'||");
    fclose(source_stream);
    source_stream = nullptr;
    // The tokenizer marks hollerith text when it sees the H coming.
    start("      X=1H!\n");
    std::string s;
    while (curr_char != EOF_CHAR) {
        s += curr_char == EOS_CHAR ? '|' : (char)curr_char;
        // The flag goes up on the count, before the step onto 'H', and is down again before the
        // step onto '!'. The '!' must still come through as text.
        if (curr_char == '1')
            in_hollerith_text = true;
        if (curr_char == 'H')
            in_hollerith_text = false;
        advance_char();
    }
    EXPECT_EQ(s, "      X=1H!||");
}

TEST_F(Reader, EndOfStatementLineIsTheLastLineOfTheStatement)
{
    start("      X=1\n     &+2\nC\n      Y=3\n");
    advance_to('2');
    advance_to(EOS_CHAR);
    EXPECT_EQ(curr_line, 4u);
    EXPECT_EQ(statement_end_line, 2u);
}

TEST_F(Reader, ContinuationInFirstStatementAndAfterComment)
{
    start("C head\n     &X=1\n      Y=2\n");
    drain();
    EXPECT_EQ(report(),
              join({listing(2, "     &X=1"), caret(6),
                    "\nWarning near line 2 col 6: Continuation mark found in first statement of "
                    "file",
                    caret(6),
                    "\nWarning near line 2 col 6: Continuation follows comment or blank line"}));
    EXPECT_EQ(file_warning_count, 2u);
}

TEST_F(Reader, BlankLineBeforeContinuationOnlyUnderPretty)
{
    const char *text = "      X=1\n \t \n     &+2\n";
    start(text);
    drain();
    EXPECT_EQ(report(),
              join({listing(3, "     &+2"), caret(6),
                    "\nWarning near line 3 col 6: Continuation follows comment or blank line"}));
    fclose(source_stream);
    source_stream = nullptr;
    opt_pretty = 0;
    // Put back to zero by hand so that the count speaks for the second run alone.
    file_warning_count = 0;
    start(text);
    drain();
    EXPECT_EQ(file_warning_count, 0u);
}

TEST_F(Reader, TwentiethContinuationLineUnderF77)
{
    std::string text = "      X=1\n";
    for (int i = 1; i <= 21; i++)
        text += "     &+1\n";
    text += "      Y=2\n";
    start(text);
    drain();
    EXPECT_EQ(report(), "");
    fclose(source_stream);
    source_stream = nullptr;
    opt_f77 = 1;
    start(text);
    drain();
    EXPECT_EQ(report(),
              join({listing(21, "     &+1"), caret(6),
                    "\nWarning near line 21 col 6: Nonstandard syntax : > 19 continuation lines"}));
    EXPECT_EQ(file_warning_count, 1u);
}

TEST_F(Reader, InlineCommentsUnderF77)
{
    opt_f77 = 1;
    // The '!' of the second line that ends it stands in column 14. The one in column 11 is inside
    // the string and must not be reported, which is why this drain tracks quotes.
    start("   ! whole line\n      S='A!B'! note\n      X=1\n");
    drain(true);
    EXPECT_EQ(report(),
              join({listing(1, "   ! whole line"), caret(4),
                    "\nWarning near line 1 col 4: Nonstandard syntax : inline comment",
                    listing(2, "      S='A!B'! note"), caret(14),
                    "\nWarning near line 2 col 14: Nonstandard syntax : inline comment"}));
}

// The '!' that ends the line is reported even where the column limit cut
// the line there anyway.
TEST_F(Reader, BangJustPastTheColumnLimitIsAnInlineComment)
{
    opt_f77 = 1;
    // The code and blanks fill 72 columns, so the '!' is in column 73. The listing under the
    // warning shows the whole line, including the part that is not delivered.
    std::string line = "      X=1" + blanks(63) + "! not read";
    start(line + "\n");
    drain();
    EXPECT_EQ(report(), join({listing(1, line), caret(73),
                              "\nWarning near line 1 col 73: Nonstandard syntax : inline comment"}));
}

TEST_F(Reader, TextPastColumn72UnderF77IsReportedWhenTheNextLineIsLeft)
{
    opt_f77 = 1;
    opt_columns = 80;
    // The '+' stands in column 73. The limit of 80 is needed because text that the limit cuts off
    // is not reported as being past column 72.
    std::string long1 = "      X=1" + blanks(63) + "+2";
    start(long1 + "\n      Y=2\n");
    advance_to('Y');
    EXPECT_EQ(report(), "");
    advance_to(EOS_CHAR);
    EXPECT_EQ(report(),
              join({listing(1, long1), caret(73),
                    "\nWarning near line 1 col 73: Nonstandard syntax : characters past 72 "
                    "columns"}));
}

TEST_F(Reader, TheLastLineOfAFileIsTestedForColumn72Too)
{
    opt_f77 = 1;
    opt_columns = 80;
    std::string last = blanks(72) + "END";
    // No line follows this one to trigger its test, so the end of the input has to do so, and only
    // once.
    start("      X=1\n" + last + "\n");
    drain();
    EXPECT_EQ(report(),
              join({listing(2, last), caret(73),
                    "\nWarning near line 2 col 73: Nonstandard syntax : characters past 72 "
                    "columns"}));
    EXPECT_EQ(file_warning_count, 1u);
}

TEST_F(Reader, ListingRunsOneLineBehindAndIsCompletedAtTheEnd)
{
    opt_list = 1;
    start("C one\n      X=1\n\n      Y=2\n");
    EXPECT_EQ(report(), "");
    advance_to('Y');
    EXPECT_EQ(report(), "\n      1 C one\n      2       X=1");
    drain();
    EXPECT_EQ(report(), "\n      1 C one\n      2       X=1\n      3 ");
    end_source_file();
    EXPECT_EQ(report(), "\n      1 C one\n      2       X=1\n      3 \n      4       Y=2");
}

TEST_F(Reader, BadBytesAndLineEnds)
{
    // A CR is dropped before a newline or at the end of the file but kept inside a line. NUL and
    // octal 177 are delivered as '?', while byte 0377 passes unchanged.
    struct Case {
        std::string text, delivered;
    } cases[] = {
        {"      X=1\r\n      Y=2\r\n", "      X=1|      Y=2||"},
        {"      X=1\r\n      Y=2\r", "      X=1|      Y=2||"},
        {"      X=\r1\n", "      X=\r1||"},
        {std::string("      X=1\0Y\n", 12), "      X=1?Y||"},
        {"      X=1\177Y\n", "      X=1?Y||"},
        {"      X='\377'\n", "      X='\377'||"},
    };
    for (const Case &c : cases) {
        start(c.text);
        EXPECT_EQ(drain(), c.delivered);
        fclose(source_stream);
        source_stream = nullptr;
    }
}

TEST_F(Reader, LongLinesAreCutAt132)
{
    opt_list = 1;
    std::string long_comment(201, 'x');
    long_comment[0] = 'C';
    start(long_comment + "\n      X=1\n");
    drain();
    end_source_file();
    EXPECT_EQ(report(), "\n      1 " + long_comment.substr(0, MAX_LINE_CHARS) +
                            "\n      2       X=1");
}

TEST_F(Reader, BinaryInputEndsCleanly)
{
    std::string junk;
    for (int round = 0; round < 40; round++)
        for (int b = 0; b < 256; b++)
            junk += (char)((b * 37 + round) & 0xff);
    junk += std::string(100000, 'A');  // one very long line at the end
    start(junk);
    int count = 0;
    while (curr_char != EOF_CHAR && count < 10000000) {
        // The check holds for delivered markers as well as for text: a byte taken as a signed char
        // would show up as a negative value here.
        EXPECT_TRUE(curr_char > 0 && curr_char <= 255) << curr_char;
        advance_char();
        count++;
    }
    EXPECT_EQ(curr_char, EOF_CHAR);
}

// The text is read in blocks; whatever place of a line a block ends at, the
// lines come out as if read one character at a time.  Each round puts the
// group of lines one byte further on, so every block boundary meets every
// byte of the group in some round, whatever the block size.
TEST_F(Reader, LinesComeOutWholeWhereverABlockEnds)
{
    // With the usual limit of 72 the long lines would be cut before their ends at 132 mattered.
    opt_columns = 132;
    const std::vector<std::string> group = {
        "      X=\r1\r\n",                               // a CR inside, a CR-LF end
        "      Z=" + std::string(124, 'A') + "\r\n",      // 132 characters and the CR
        "      W=" + std::string(130, 'B') + "\r\n",      // cut at 132
        "      Y=2\n",
    };
    // Eight characters come before the A's and B's, so 124 of them reach column 132. The Z line
    // fits exactly and loses only its CR; the W line has 130 B's and loses six.
    const std::string delivered_group = "      X=\r1|      Z=" + std::string(124, 'A') +
                                        "|      W=" + std::string(124, 'B') + "|      Y=2|";
    size_t group_size = 0;
    for (const std::string &line : group)
        group_size += line.size();
    // The group has 12 + 134 + 140 + 10 = 296 bytes, so shifts of 0 to 295 cover each place in it.
    // The shift is made with a comment line, which delivers nothing and leaves the expected text
    // unchanged.
    for (size_t shift = 0; shift < group_size; shift++) {
        std::string text(1, 'C'), expected;
        text.append(shift, '-');
        text += '\n';
        while (text.size() < 70000) {
            for (const std::string &line : group)
                text += line;
            expected += delivered_group;
        }
        start(text);
        // The extra '|' is the second marker at the end of the input. A fatal assertion stops at
        // the first bad shift instead of printing a huge difference for each later one.
        ASSERT_EQ(drain(), expected + "|") << "shift " << shift;
        fclose(source_stream);
        source_stream = nullptr;
    }
}

// A file given up half-way leaves text read ahead of its reader; the next
// file, whose stream may well reuse the address, starts clean.
TEST_F(Reader, ANewFileReadsNothingOfOneGivenUp)
{
    // Each round abandons a source with two lines still unread. None of their text may appear in
    // the next one.
    for (int round = 0; round < 3; round++) {
        start("      X=1\n      Y=2\n      Z=3\n");
        advance_to(EOS_CHAR);
        fclose(source_stream);
        start("      A=4\n");
        EXPECT_EQ(drain(), "      A=4||");
        fclose(source_stream);
        source_stream = nullptr;
    }
}

// The result is the index just after the constant, or -1 if there is none. Blanks between the
// parts are passed over: " -1 2 . 5E+10x" ends at 13, on the x. An integer counts too, but an
// exponent letter with no digits directly after it or its sign fails the whole scan, so "1.0E"
// gives -1 and not 3.
TEST_F(Reader, RealConstantScan)
{
    struct Case {
        const char *text;
        int start, end;
    } cases[] = {
        {"1.5)", 0, 3},        {" -1 2 . 5E+10x", 0, 13}, {"12,", 0, 2},
        {"+.5", 0, 3},         {"x(3.0D0", 2, 7},         {"E5", 0, -1},
        {".", 0, -1},          {"-", 0, -1},              {"1.0E", 0, -1},
        {"1D 5", 0, -1},       {"1.0e-", 0, -1},          {"2.", 0, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scan_real_text(c.text, c.start), c.end) << c.text;
}

// Asked at the '(', the look-ahead accepts only two signed or unsigned numbers, a comma between
// them and the closing parenthesis. A name, an expression such as 2+3 or a missing ')' makes it
// answer no.
TEST_F(Reader, ComplexConstantLookAhead)
{
    struct Case {
        const char *line;
        bool yes;
    } cases[] = {
        {"      X=(1.0, -2.5E3)", true}, {"      X=(1,2)", true},
        {"      X=( + 1 . 5 , - 2 )", true}, {"      X=(1 2,3)", true},
        {"      X=(A,2)", false},        {"      X=(1.0 2.0)", false},
        {"      X=(1,2", false},         {"      X=(1.E,2)", false},
        {"      X=(1,2+3)", false},
    };
    for (const Case &c : cases) {
        start(std::string(c.line) + "\n");
        advance_to('(');
        EXPECT_EQ(peek_ahead(PEEK_COMPLEX_CONSTANT), c.yes) << c.line;
        fclose(source_stream);
        source_stream = nullptr;
    }
}

// The question at the '.' after a digit is whether it starts an operator or belongs to the number.
// In 1.EQ.2 the letters are closed by a second dot, so the constant is just 1; 1.E5 and 1.D0 have
// none and are reals.
TEST_F(Reader, DottedOperatorLookAhead)
{
    struct Case {
        const char *line;
        bool yes;
    } cases[] = {
        {"      X=1.EQ.2", true}, {"      X=1.eq.2", true}, {"      X=1.AND.L", true},
        {"      X=1.E5", false},  {"      X=1.D0", false},  {"      X=1.5", false},
        {"      X=1.", false},    {"      X=1.E", false},
    };
    for (const Case &c : cases) {
        start(std::string(c.line) + "\n");
        advance_to('.');
        EXPECT_EQ(peek_ahead(PEEK_DOTTED_OPERATOR), c.yes) << c.line;
        fclose(source_stream);
        source_stream = nullptr;
    }
}

TEST_F(Reader, LookAheadStaysOnTheLineAndWithinTheLimit)
{
    const char *split = "      X=(\n     &1.0,2.0)\n";
    start(split);
    advance_to('(');
    EXPECT_FALSE(peek_ahead(PEEK_COMPLEX_CONSTANT));
    fclose(source_stream);
    opt_linebreak = 0;
    start(split);
    advance_to('(');
    EXPECT_TRUE(peek_ahead(PEEK_COMPLEX_CONSTANT));
    fclose(source_stream);
    opt_linebreak = 1;

    // "      X=(1.0,2.0" has 16 characters and 56 blanks bring it to 72, so the ')' is in column
    // 73: out of reach at a limit of 72, visible at 80.
    std::string cut = "      X=(1.0,2.0" + blanks(56) + ")\n";
    start(cut);
    advance_to('(');
    EXPECT_FALSE(peek_ahead(PEEK_COMPLEX_CONSTANT));
    fclose(source_stream);
    opt_columns = 80;
    start(cut);
    advance_to('(');
    EXPECT_TRUE(peek_ahead(PEEK_COMPLEX_CONSTANT));
}

TEST_F(Reader, IncludeFileIsReadInPlaceAndListed)
{
    std::string dir = temp_dir();
    make_file(dir + "/inc.f", "      C=3\n");
    add_include_dir(dir.c_str());
    opt_list = 1;
    start("      A=1\n      INCLUDE 'inc.f'\n10    B=2\n");
    // The parser acts on the INCLUDE statement once the reader has moved
    // past its end: curr_char is the label on the next line.
    advance_to_position(3, 1);
    begin_include("inc.f");
    EXPECT_EQ(include_depth, 1);
    EXPECT_EQ(std::string(reading_file_name), dir + "/inc.f");
    // Reading goes on in the include file, ends it with its own two markers, and then returns to
    // the character that was current before. C=3 fills v[0] to v[8], the markers v[9] and v[10],
    // so v[11] is the '1' of the label again, with its old line and column.
    std::vector<Delivered> v = drain_positions();
    std::string s;
    for (const Delivered &d : v)
        s += d.c == EOS_CHAR ? '|' : (char)d.c;
    EXPECT_EQ(s, "      C=3||10    B=2||");
    EXPECT_EQ(v[6].line, 1u);
    EXPECT_EQ(v[11].c, '1');
    EXPECT_EQ(v[11].line, 3u);
    EXPECT_EQ(v[11].col, 1u);
    EXPECT_EQ(include_depth, 0);
    EXPECT_STREQ(reading_file_name, "a.f");
    end_source_file();
    EXPECT_EQ(report(), "\n      1       A=1\n      2       INCLUDE 'inc.f'\nIncluding file " +
                            dir + "/inc.f:\n      1       C=3\nResuming file a.f:\n      3 10    B=2");
}

TEST_F(Reader, MessagesInAnIncludeFileNameItAndTheIncludingLineIsKept)
{
    std::string dir = temp_dir();
    std::string inc = make_file(dir + "/inc.f", "     &+4\n      C=3\n");
    opt_f77 = 1;
    opt_columns = 80;
    opt_verbose = 0;
    // The statement has 21 characters and 51 blanks fill it up to column 72, which puts the Z in
    // column 73.
    std::string include_line = "      INCLUDE 'inc.f'" + blanks(51) + "Z";
    start("C\n" + include_line + "\n      Y=2\n      W=2\n");
    advance_to('Y');
    EXPECT_EQ(report(), "");
    begin_include(inc.c_str());
    drain();
    // The continuation warning names the include file; the including line
    // is tested in its own file when the line after it is left.
    EXPECT_EQ(report(),
              join({listing(1, "     &+4"), caret(6), "\nWarning near line 1 col 6 file ", inc,
                    ": Continuation mark found in first statement of file",
                    listing(2, include_line), caret(73),
                    "\nWarning near line 2 col 73: Nonstandard syntax : characters past 72 "
                    "columns"}));
}

TEST_F(Reader, IncludeNestingStopsAtSixteen)
{
    std::string dir = temp_dir();
    std::vector<std::string> incs;
    // One file more than the limit allows, each a separate file, since including one that is
    // already open is refused for another reason.
    for (int i = 0; i <= MAX_INCLUDE_DEPTH; i++)
        incs.push_back(make_file(dir + "/n" + std::to_string(i) + ".f", "      X=1\n"));
    opt_verbose = 0;
    start("      Y=1\n");
    for (int i = 0; i < MAX_INCLUDE_DEPTH; i++)
        begin_include(incs[i].c_str());
    EXPECT_EQ(include_depth, MAX_INCLUDE_DEPTH);
    EXPECT_EQ(report(), "");
    // The refused include leaves the depth and the reading position alone. The error is placed in
    // the innermost open file, the last one accepted.
    begin_include(incs[MAX_INCLUDE_DEPTH].c_str());
    EXPECT_EQ(include_depth, MAX_INCLUDE_DEPTH);
    EXPECT_EQ(report(), join({listing(1, "      X=1"), caret(1), "\nError near line 1 col 1 file ",
                              incs[MAX_INCLUDE_DEPTH - 1], ": Oops! include files nested too deep"}));
    EXPECT_EQ(file_error_count, 1u);
    // The files unwind from the innermost outwards, each with its two final markers, and the main
    // source comes last.
    std::string expected;
    for (int i = 0; i < MAX_INCLUDE_DEPTH; i++)
        expected += "      X=1||";
    EXPECT_EQ(drain(), expected + "      Y=1||");
    EXPECT_STREQ(reading_file_name, "a.f");
}

// An include of a file already open, under any name, is refused at the
// INCLUDE's name; the file is not read again.
TEST_F(Reader, IncludeOfAnOpenFileIsRefused)
{
    std::string dir = temp_dir();
    std::string a = make_file(dir + "/a.inc", "      X=1\n");
    std::string b = make_file(dir + "/b.inc", "      Z=1\n");
    // The extra "./" makes a different path text for the same file, so comparing names would not
    // detect the recursion.
    std::string a_again = dir + "/./a.inc";
    opt_verbose = 0;
    start("      Y=1\n");
    begin_include(a.c_str());
    begin_include(b.c_str());
    begin_include_at(a_again.c_str(), 1, 9);
    EXPECT_EQ(include_depth, 2);
    EXPECT_EQ(report(), join({listing(1, "      Z=1"), caret(9), "\nError near line 1 col 9 file ", b,
                              ": recursive include of file ", a_again}));
    EXPECT_EQ(file_error_count, 1u);
    EXPECT_EQ(drain(), "      Z=1||      X=1||      Y=1||");
}

TEST_F(Reader, SourceFileIncludingItselfIsRefused)
{
    std::string dir = temp_dir();
    std::string self = make_file(dir + "/self.f", "      X=1\n");
    // The main source is opened from its real path instead of through start(), whose temporary
    // stream has no connection with the file being included.
    source_stream = fopen(self.c_str(), "r");
    reading_file_name = source_file_name = self.c_str();
    start_source_reader();
    begin_include_at(self.c_str(), 1, 7);
    EXPECT_EQ(include_depth, 0);
    EXPECT_EQ(file_error_count, 1u);
    EXPECT_EQ(drain(), "      X=1||");
}

// The same include file opened many times is named by one text.
TEST_F(Reader, IncludePathsAreKeptOnce)
{
    std::string dir = temp_dir();
    make_file(dir + "/inc.f", "");
    add_include_dir(dir.c_str());
    const char *first = nullptr, *second = nullptr;
    FILE *f = find_include_file("inc.f", &first);
    ASSERT_NE(f, nullptr);
    fclose(f);
    f = find_include_file("inc.f", &second);
    ASSERT_NE(f, nullptr);
    fclose(f);
    // On two const char pointers EXPECT_EQ compares addresses, not text, so this requires the very
    // same stored string. The path therefore does not belong to the caller, whereas the returned
    // stream does and is closed here.
    EXPECT_EQ(first, second);
}

// After the classic search, the directory of the file holding the INCLUDE.
TEST_F(Reader, IncludeFoundBesideTheIncludingFile)
{
    std::string dir = temp_dir();
    std::string sub = make_dir(dir + "/sub");
    std::string src = make_file(sub + "/a.f", "      X=1\n");
    make_file(sub + "/next.inc", "      Q=1\n");
    std::string inner = make_dir(sub + "/inner");
    make_file(inner + "/deep.inc", "      INCLUDE 'leaf.inc'\n");
    make_file(inner + "/leaf.inc", "      R=1\n");
    opt_verbose = 0;
    source_stream = fopen(src.c_str(), "r");
    reading_file_name = source_file_name = src.c_str();
    start_source_reader();
    // No include directory has been added and INCLUDE is unset, so only the directory of a.f can
    // supply this file.
    begin_include("next.inc");
    ASSERT_EQ(include_depth, 1);
    EXPECT_EQ(std::string(reading_file_name), sub + "/next.inc");
    EXPECT_EQ(drain(), "      Q=1||      X=1||");
    // An include file's own directory counts for the includes it holds.
    start("      X=1\n");
    begin_include((sub + "/inner/deep.inc").c_str());
    ASSERT_EQ(include_depth, 1);
    // leaf.inc exists only in inner, so it is found through the directory of deep.inc, the file
    // being read, and not through that of the main source.
    begin_include("leaf.inc");
    ASSERT_EQ(include_depth, 2);
    EXPECT_EQ(std::string(reading_file_name), inner + "/leaf.inc");
    EXPECT_EQ(report(), "");
}

// The parser of markers needs no reader state, so there is no fixture. The '#' must be in column 1
// and be followed by a blank or by "line". A name may hold escapes, such as octal 101 for 'A', but
// may not be empty or unclosed, and a number too large for unsigned makes the line no marker.
TEST(LineMarker, Forms)
{
    struct Case {
        const char *line;
        bool marker;
        unsigned number;
        const char *file;
    } cases[] = {
        {"# 12 \"solver.F\"", true, 12, "solver.F"},
        {"# 1 \"h.inc\" 1 3 4", true, 1, "h.inc"},
        {"#line 7 \"x.f\"", true, 7, "x.f"},
        {"#  line\t7 \"x.f\"", true, 7, "x.f"},
        {"#line 9", true, 9, ""},
        {"# 0 \"<built-in>\"", true, 0, "<built-in>"},
        {"# 3 \"a\\\\b \\\"q\\\".f\"", true, 3, "a\\b \"q\".f"},
        {"# 3 \"\\101.f\"", true, 3, "A.f"},
        {"#12\"x\"", false, 0, ""},
        {"# 12 \"x", false, 0, ""},
        {"# 12 \"x\" 1a", false, 0, ""},
        {"# 12 \"\"", false, 0, ""},
        {"# 12x \"a\"", false, 0, ""},
        {"#lines 3 \"a\"", false, 0, ""},
        {"#define X 1", false, 0, ""},
        {"#", false, 0, ""},
        {" # 1 \"a\"", false, 0, ""},
        {"# 99999999999 \"a\"", false, 0, ""},
    };
    for (const Case &c : cases) {
        unsigned number = 12345;
        std::string file = "unset";
        EXPECT_EQ(parse_line_marker(c.line, &number, &file), c.marker) << c.line;
        if (c.marker) {
            EXPECT_EQ(number, c.number) << c.line;
            EXPECT_EQ(file, c.file) << c.line;
        }
    }
}

// The lines after a marker are numbered from it; its file takes over with
// the statement after the one it interrupts, so that statement's end still
// belongs to the file it came from.
TEST_F(Reader, LineMarkersRenumberAndRename)
{
    long_opts.line_markers = true;
    start("# 1 \"a.F\"\n      X=1\n# 1 \"h.inc\" 1\n      Y=2\n# 40 \"a.F\" 2\n      Z=3\n");
    EXPECT_STREQ(reading_file_name, "a.f");  // "a.F" waits for the first character
    std::vector<std::pair<char, std::pair<unsigned, std::string>>> seen;
    for (int guard = 0; curr_char != EOF_CHAR && guard < 1000; guard++) {
        if (curr_char == 'X' || curr_char == 'Y' || curr_char == 'Z' || curr_char == EOS_CHAR)
            seen.push_back({curr_char == EOS_CHAR ? '|' : (char)curr_char,
                            {curr_line, reading_file_name}});
        advance_char();
    }
    long_opts.line_markers = false;
    std::vector<std::pair<char, std::pair<unsigned, std::string>>> want = {
        {'X', {1, "a.F"}},  {'|', {1, "a.F"}},  {'Y', {1, "h.inc"}},
        {'|', {40, "h.inc"}}, {'Z', {40, "a.F"}}, {'|', {40, "a.F"}}, {'|', {40, "a.F"}},
    };
    EXPECT_EQ(seen, want);
}

TEST_F(Reader, LineMarkersAreStatementsWithoutTheOption)
{
    // The three blanks after the 5 leave column 6 blank. With the quote there, the line would be
    // read as a continuation.
    start("# 5   \"x.f\"\n      X=1\n");
    EXPECT_EQ(drain(), "# 5   \"x.f\"|      X=1||");
}

TEST_F(Reader, MissingIncludeFileIsReportedAndSkipped)
{
    start("      X=1\n      Y=2\n");
    advance_to('Y');
    // This message goes to stderr and not to the message stream, which is why report() stays empty
    // below. The reader keeps its place at the Y.
    testing::internal::CaptureStderr();
    begin_include("no/such/file.f");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\nerror opening include file no/such/file.f\n");
    EXPECT_EQ(include_depth, 0);
    EXPECT_EQ(drain(), "Y=2||");
    EXPECT_EQ(report(), "");
}

TEST_F(Reader, IncludeSearchOrder)
{
    std::string dir = temp_dir();
    std::string d1 = make_dir(dir + "/d1"), d2 = make_dir(dir + "/d2"),
                d3 = make_dir(dir + "/d3");
    make_file(d2 + "/inc.f", "");
    make_file(d3 + "/inc.f", "");
    make_file(d3 + "/env.f", "");
    // The directory d1 is searched first, so its entry named "sub" must be passed over for the
    // regular file in d2.
    make_dir(d1 + "/sub");  // a directory is not an include file
    make_file(d2 + "/sub", "");
    make_file(dir + "/here.f", "");
    // The trailing slash must not be doubled when the name is appended, as the expected paths
    // show.
    std::string d2_slash = d2 + "/";
    add_include_dir(d1.c_str());
    add_include_dir(d2_slash.c_str());
    // INCLUDE comes after the added directories: inc.f is in both d2 and d3 and is taken from d2,
    // while env.f is found only through d3.
    setenv("INCLUDE", d3.c_str(), 1);

    struct Case {
        std::string name, path;
    } cases[] = {
        {dir + "/here.f", dir + "/here.f"},
        {"inc.f", d2 + "/inc.f"},
        {"sub", d2 + "/sub"},
        {"env.f", d3 + "/env.f"},
    };
    for (const Case &c : cases) {
        const char *path = nullptr;
        FILE *f = find_include_file(c.name.c_str(), &path);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(std::string(path), c.path);
        fclose(f);
    }
    const char *path = nullptr;
    EXPECT_EQ(find_include_file("missing.f", &path), nullptr);
    unsetenv("INCLUDE");
}

TEST_F(Reader, IncludePathsLongerThan255Characters)
{
    std::string dir = temp_dir();
    std::string deep = dir;
    // Three components of 120 characters with their slashes add 363 to the path, which takes it
    // past 255 while each single name stays short enough for common file systems.
    for (int i = 0; i < 3; i++)
        deep = make_dir(deep + "/" + std::string(120, 'a' + i));
    make_file(deep + "/inc.f", "      Q=1\n");
    add_include_dir(deep.c_str());
    const char *path = nullptr;
    FILE *f = find_include_file("inc.f", &path);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::string(path), deep + "/inc.f");
    EXPECT_GT(strlen(path), 255u);
    fclose(f);
}

TEST_F(Reader, EndOfSourceFileClosesIncludeFilesLeftOpen)
{
    std::string dir = temp_dir();
    std::string inc = make_file(dir + "/inc.f", "      C=3\n      D=4\n");
    // Kept so that the test can tell whether the main stream is back in place. end_source_file
    // closes the include file but leaves this stream open for TearDown to close.
    FILE *main_stream = stream_of("      X=1\n");
    source_stream = main_stream;
    start_source_reader();
    begin_include(inc.c_str());
    ASSERT_EQ(include_depth, 1);
    end_source_file();
    EXPECT_EQ(include_depth, 0);
    EXPECT_EQ(source_stream, main_stream);
    EXPECT_STREQ(reading_file_name, "a.f");
}

// A marker's file name may run past the line buffer: it is read whole.
TEST_F(Reader, LongLineMarkerKeepsItsWholeName)
{
    long_opts.line_markers = true;
    std::string name = std::string(200, 'd') + "/a.F";
    start("# 3 \"" + name + "\" 1\n      X=1\n      Y=2\n");
    advance_to('Y');
    long_opts.line_markers = false;
    EXPECT_EQ(std::string(reading_file_name), name);
    EXPECT_EQ(curr_line, 4u);
}

}  // namespace
