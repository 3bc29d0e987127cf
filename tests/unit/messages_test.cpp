// The catalogue of messages: the check of a call's values against its row,
// the rows against the call sites in src/, and what a printer prints and
// records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "base/diag.h"
#include "base/findings.h"
#include "base/messages.h"
#include "test_support.h"

namespace {

using message_format::Arg;
using message_format::fits;

// Turns a list of C++ types into the kinds that fits() compares with the format. Being consteval,
// it can stand in the static_asserts below, so a wrong answer stops the build.
template <class... A>
consteval bool takes(const char *format)
{
    // The extra Arg::other keeps the array from having zero elements when A is empty. It is not
    // counted in sizeof...(A), so fits() is not told of it.
    constexpr Arg args[] = {message_format::arg_of<A>()..., Arg::other};
    return fits(format, args, sizeof...(A));
}

// The values a format takes, one for one and by kind; what it cannot
// take does not compile where a printer is called.
static_assert(takes<>("no conversions, 100%% sure"));
static_assert(takes<const char *, int>("Subprogram %s: %d arguments"));
// A std::string is accepted for %s just as a C string is.
static_assert(takes<std::string, unsigned>("File list %s: line %u"));
static_assert(takes<char[4], char>("%s%c"));
// The star takes a value of its own, an int width ahead of the string, so one conversion uses two
// arguments.
static_assert(takes<int, const char *>("%*s"));
static_assert(takes<long, size_t>("%ld of %zu"));
static_assert(takes<unsigned>("%-6u"));
static_assert(!takes<>("Label %d"));
// A value left over is refused too, not only a missing one.
static_assert(!takes<int, int>("Label %d"));
static_assert(!takes<int>("module %s"));
static_assert(!takes<const char *>("line %d"));
// The length must match exactly in both directions, even on platforms where int and long have the
// same size.
static_assert(!takes<long>("%d"));
static_assert(!takes<int>("%ld"));
// Floating conversions are refused even with a matching double.
static_assert(!takes<double>("%f"));
static_assert(!takes<const char *>("%*s"));

// The macro must expand to a string literal, as it is joined to "/src" by literal concatenation.
std::string source_dir() { return QUIBOLT_SOURCE_DIR "/src"; }

// A file that cannot be opened gives an empty string and no error.
std::string read_all(const std::filesystem::path &p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every source file of src/ but the catalogue itself, by path.
std::map<std::string, std::string> sources()
{
    std::map<std::string, std::string> files;
    for (const auto &e : std::filesystem::recursive_directory_iterator(source_dir())) {
        std::string ext = e.path().extension();
        // messages.h is left out because its rows hold every text and name, so the search for
        // second copies would find each row itself.
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".y") &&
            e.path().filename() != "messages.h")
            files[e.path().string()] = read_all(e.path());
    }
    return files;
}

// A text as a C string literal spells it.
std::string literal(const std::string &text)
{
    // Newline, tab, quote and backslash are escaped and other characters pass unchanged. A line
    // break followed by A becomes the five characters "\nA" with its quotes.
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

// The comparison runs both ways: a name used in the sources without a row fails in the first loop,
// a row that no source names in the last one.
TEST(Catalogue, EveryRowHasACallSiteAndEveryCallSiteARow)
{
    std::set<std::string> rows;
    for (const MessageRow &r : message_rows)
        rows.insert(r.name);
    std::set<std::string> named;
    // The search is purely textual, so a name in a comment counts as a use as well.
    std::regex use(R"(\bMsg::([A-Za-z_0-9]+))");
    for (const auto &[path, text] : sources())
        for (std::sregex_iterator it(text.begin(), text.end(), use), end; it != end; ++it) {
            named.insert((*it)[1]);
            EXPECT_TRUE(rows.count((*it)[1])) << path << " names no row: " << (*it)[1];
        }
    for (const std::string &r : rows)
        EXPECT_TRUE(named.count(r)) << "no call site names Msg::" << r;
}

// A text stands in its row only: a second copy at a call site would drift.
TEST(Catalogue, NoMessageTextElsewhereInSources)
{
    // Read once, ahead of the loops, since each text is searched for in every file.
    auto files = sources();
    for (const MessageRow &r : message_rows)
        for (const char *t : {r.text, r.recorded}) {
            // A row may have no recorded text of its own, and then the pointer is null.
            if (!t)
                continue;
            std::string text = t;
            size_t start = text.find_first_not_of('\n');
            size_t end = text.find_last_not_of('\n');
            // The text is looked for as it stands and without the line breaks around it. The set
            // drops the second spelling when both are the same, and a text of line breaks alone
            // has only the first.
            std::set<std::string> spellings = {literal(text)};
            if (start != std::string::npos)
                spellings.insert(literal(text.substr(start, end - start + 1)));
            for (const auto &[path, source] : files)
                for (const std::string &s : spellings)
                    EXPECT_EQ(source.find(s), std::string::npos)
                        << r.name << "'s text " << s << " also stands in " << path;
        }
}

// Switches the recording of findings on for each test and off again before the base fixture is
// torn down, so that it does not leak into other tests.
class Printers : public test_support::ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        findings_on = true;
    }
    void TearDown() override
    {
        findings_on = false;
        ModuleFixture::TearDown();
    }
};

TEST_F(Printers, SourceMessagePrintsItsHeadAndRecordsItsRule)
{
    ::report(Msg::end_closes_other_unit, 3, 9, "FUNCTION", "SUBROUTINE");
    ::report(Msg::inline_comment, 4, 20);
    ::report(Msg::do_bounds_not_integer, 5, 12);
    ::report(Msg::no_path_to_statement, 6, COL_WHOLE_STATEMENT);
    EXPECT_EQ(printed(), "\nError near line 3 col 9: END FUNCTION closes a SUBROUTINE"
                         "\nWarning near line 4 col 20: Nonstandard syntax : inline comment"
                         "\nNonportable usage near line 5 col 12: non-integer DO loop bounds"
                         "\nError near line 6: No path to this statement");
    // Nonportable usage is counted as a warning: two errors and two warnings come from the four
    // calls.
    EXPECT_EQ(file_error_count, 2u);
    EXPECT_EQ(file_warning_count, 2u);
    // Must come before the rules are read from the findings below.
    settle_findings();
    const auto &all = all_findings();
    ASSERT_EQ(all.size(), 4u);
    const char *rules[] = {"end-name-mismatch", "inline-comment", "nonportable-do-bounds",
                           "unreachable-statement"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_STREQ(all[i].rule->id, rules[i]);
    EXPECT_EQ(all[0].message, "END FUNCTION closes a SUBROUTINE");
    EXPECT_EQ(all[1].at.line, 4u);
    EXPECT_EQ(all[1].at.col, 20u);
    // COL_WHOLE_STATEMENT prints no column at all and is recorded as column 0.
    EXPECT_EQ(all[3].at.col, 0u);
}

// A text printed on lines of its own is recorded as one line, without
// the line breaks around it.
TEST_F(Printers, FramedTextIsRecordedAsOneLine)
{
    // fatal() writes to standard error and not to the captured report, and it returns, so the test
    // can go on with a second message.
    testing::internal::CaptureStderr();
    fatal(Msg::out_of_token_space, 7, 7u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Oops--Out of token space at line 7\n");
    ::report(Msg::zero_length_string, 2, 10);
    EXPECT_EQ(printed(), "\nWarning near line 2 col 10: Zero-length string not allowed\n");
    const auto &all = all_findings();
    // Both printers add to the same record, in the order of the calls, though their output goes to
    // different places.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].message, "Oops--Out of token space at line 7");
    EXPECT_EQ(all[0].kind, FindingKind::fatal);
    EXPECT_EQ(all[0].at.line, 7u);
    settle_findings();
    EXPECT_STREQ(all[0].rule->id, "out-of-space");
    EXPECT_EQ(all[1].message, "Zero-length string not allowed");
}

}  // namespace
