// Findings: the rule each message text picks, the one-line message, the
// places, the choice of findings and the artifact URIs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "base/diag.h"
#include "base/findings.h"
#include "base/long_options.h"
#include "base/messages.h"
#include "base/run.h"
#include "formats/formats.h"

namespace {

// Records messages, rows and places by hand and checks the findings that come out. A test records
// first, then calls settle_findings(), and only then reads all_findings(). The recorder, the
// options, the current file name and the statement's last line are globals shared by the whole
// test program, so the fixture resets the findings and options both before and after each test.
// The checks of the rules table and of artifact_uri() record nothing and do without the fixture.
class FindingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset_long_options();
        reset_findings();
        findings_on = true;
        // Findings recorded by record_message() take their file from this global, which is why the
        // tests below expect "a.f".
        reading_file_name = "a.f";
        include_depth = 0;
    }
    void TearDown() override
    {
        reset_findings();
        findings_on = false;
        reset_long_options();
        reading_file_name = nullptr;
    }
    // Call this after recording exactly one finding: a wrong count is reported by EXPECT_EQ
    // without stopping, and back() needs a non-empty list.
    const Finding &only()
    {
        settle_findings();
        EXPECT_EQ(all_findings().size(), 1u);
        return all_findings().back();
    }
};

// A finding that no catalogue row made gets the generic rule of its kind.
TEST_F(FindingsTest, FindingWithoutARowGetsTheGenericRuleOfItsKind)
{
    using K = FindingKind;
    const std::pair<FindingKind, const char *> cases[] = {
        {K::error, "error"},   {K::warning, "warning"}, {K::nonstandard, "nonstandard-syntax"},
        {K::nonportable, "nonportable"}, {K::report, "report"}, {K::problem, "run-problem"},
        {K::fatal, "fatal"},
    };
    // The text is the same for each kind and the row is null, so only the kind can decide the
    // rule.
    for (const auto &[kind, rule] : cases)
        record_row(kind, nullptr, "a message added later");
    settle_findings();
    // ASSERT rather than EXPECT, because the loop indexes the list by the positions in cases.
    ASSERT_EQ(all_findings().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_STREQ(all_findings()[i].rule->id, cases[i].second);
}

// Every rule is in the documented table with the same severity and option,
// and the table names no other rule.
TEST(Rules, DocumentedTableAgrees)
{
    std::ifstream in(QUIBOLT_SOURCE_DIR "/docs/rules.md");
    ASSERT_TRUE(in) << "docs/rules.md";
    std::map<std::string, std::pair<std::string, std::string>> documented;
    // Four cells: the id in backquotes, the severity, the option (which may be empty) and a last
    // cell that must not be. Headings and separator lines have no backquoted id and so are
    // skipped.
    std::regex row(R"(^\| `([a-z0-9-]+)` \| (error|warning|note) \| ([^|]*) \| [^|]+ \|$)");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            // Drops the backquotes, then trailing blanks, so a cell written `-x` compares as -x.
            std::string option = std::regex_replace(m[3].str(), std::regex("[` ]+$|`"), "");
            documented[m[1]] = {m[2], std::regex_replace(option, std::regex(" +$"), "")};
        }
    }
    for (const Rule *r : every_rule()) {
        auto it = documented.find(r->id);
        // Stops the test here, since the lines below dereference the iterator.
        ASSERT_NE(it, documented.end()) << r->id << " is not documented";
        EXPECT_EQ(it->second.first, severity_name(r->severity)) << r->id;
        EXPECT_EQ(it->second.second, r->option) << r->id;
        // What is left after the loop are rows without a rule. Erasing also makes a second rule
        // with the same id fail the lookup.
        documented.erase(it);
    }
    for (const auto &d : documented)
        ADD_FAILURE() << d.first << " is documented but no rule";
}

TEST_F(FindingsTest, MessageIsOneLineOfTheReportsWords)
{
    // The blank and newline between the two lines become one space, while the double space after
    // the colon stays.
    record_message(FindingKind::warning, 4, 9, "Unknown intrinsic function:  FOO \nTreated as if user-defined",
                   rule_of(Msg::unknown_intrinsic));
    const Finding &f = only();
    EXPECT_EQ(f.message, "Unknown intrinsic function:  FOO Treated as if user-defined");
    EXPECT_STREQ(f.rule->id, "unknown-intrinsic");
    EXPECT_EQ(f.at.file, "a.f");
    EXPECT_EQ(f.at.line, 4u);
    EXPECT_EQ(f.at.col, 9u);
}

TEST_F(FindingsTest, SpecialColumns)
{
    statement_end_line = 12;
    // The whole-statement column keeps the line passed in, 10, and gives column 0.
    record_message(FindingKind::error, 10, COL_WHOLE_STATEMENT, "No path to this statement");
    record_message(FindingKind::error, 3, COL_STATEMENT_END, "missing comma");
    settle_findings();
    const auto &all = all_findings();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].at.line, 10u);
    EXPECT_EQ(all[0].at.col, 0u);
    // The end of a statement is the line the statement ended on.
    EXPECT_EQ(all[1].at.line, 12u);
    EXPECT_EQ(all[1].at.col, 0u);
}

TEST_F(FindingsTest, MessagesBelongToTheModuleThatEnds)
{
    record_message(FindingKind::warning, 2, 7, "subscript is not integer");
    // Names the module for the findings recorded since the previous such call; the first finding
    // must still say FIRST after the second call.
    findings_module_done("FIRST");
    record_message(FindingKind::error, 9, 7, "syntax error");
    findings_module_done("SECOND");
    settle_findings();
    EXPECT_EQ(all_findings()[0].at.module, "FIRST");
    EXPECT_EQ(all_findings()[1].at.module, "SECOND");
}

TEST_F(FindingsTest, ReportStandsAtTheComparedPlace)
{
    record_row(FindingKind::report, rule_of(Msg::arg_type_mismatch),
               "Subprogram S:  argument data type mismatch at position 1");
    finding_place("Dummy type real ", "S", "s.f", 3);
    finding_place("Actual type intg ", "MAIN", "m.f", 8);
    record_row(FindingKind::report, rule_of(Msg::never_invoked), "\nSubprogram T never invoked");
    finding_place("defined in module T", "T", "s.f", 20);
    record_row(FindingKind::report, rule_of(Msg::no_main_program), "No main program found");
    settle_findings();
    const auto &all = all_findings();
    EXPECT_EQ(all[0].at.file, "m.f");
    EXPECT_EQ(all[0].at.line, 8u);
    EXPECT_EQ(all[0].at.module, "MAIN");
    EXPECT_EQ(all[0].related.size(), 2u);
    // The trailing blank of the recorded place text is gone.
    EXPECT_EQ(all[0].related[0].text, "Dummy type real");
    EXPECT_EQ(all[1].at.line, 20u);
    // A row without a place gets no file, even though reading_file_name is set.
    EXPECT_TRUE(all[2].at.file.empty());
    EXPECT_STREQ(all[2].rule->id, "no-main-program");
}

TEST_F(FindingsTest, HeaderColonGoes)
{
    // The leading newline is dropped along with the final colon.
    record_row(FindingKind::report, rule_of(Msg::multiply_defined), "\nSubprogram S multiply defined:");
    EXPECT_EQ(only().message, "Subprogram S multiply defined");
}

TEST_F(FindingsTest, SelectAndIgnoreChooseByRule)
{
    record_message(FindingKind::error, 1, 7, "syntax error", rule_of(Msg::syntax_error));
    record_message(FindingKind::warning, 2, 7, "Possible division by zero",
                   rule_of(Msg::possible_division_by_zero));
    settle_findings();
    const Finding &syntax = all_findings()[0], &division = all_findings()[1];
    // With both lists empty, nothing is filtered out.
    EXPECT_TRUE(finding_kept(syntax));
    long_opts.ignore = {"syntax-error"};
    EXPECT_FALSE(finding_kept(syntax));
    EXPECT_TRUE(finding_kept(division));
    long_opts.ignore.clear();
    // Once select is non-empty, a rule it does not name is dropped.
    long_opts.select = {"syntax-error"};
    EXPECT_TRUE(finding_kept(syntax));
    EXPECT_FALSE(finding_kept(division));

    // Select must be emptied here: it would go on hiding the division warning, and the "warning"
    // case below would give 0 instead of 2.
    long_opts.select.clear();
    long_opts.fail_on = "error";
    EXPECT_EQ(findings_exit_status(), 2);
    long_opts.ignore = {"syntax-error"};
    // Only the warning is left, which is below the "error" threshold.
    EXPECT_EQ(findings_exit_status(), 0);
    long_opts.fail_on = "warning";
    EXPECT_EQ(findings_exit_status(), 2);
    long_opts.fail_on = "none";
    EXPECT_EQ(findings_exit_status(), 0);
}

TEST(ArtifactUri, RelativeToTheWorkingDirectoryAndEncoded)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string here = cwd;
    EXPECT_EQ(artifact_uri("a.f"), "a.f");
    EXPECT_EQ(artifact_uri("./src/a b.f"), "src/a%20b.f");
    EXPECT_EQ(artifact_uri("../up/x.f"), "../up/x.f");
    EXPECT_EQ(artifact_uri(here + "/inc/defs.inc"), "inc/defs.inc");
    // Each byte of the UTF-8 character is encoded separately, and '#' too, as it would otherwise
    // start a fragment; the slash stays.
    EXPECT_EQ(artifact_uri("dir/\xc3\xbc#1.f"), "dir/%C3%BC%231.f");
    if (here != "/") {
        EXPECT_EQ(artifact_uri("/nowhere-else/z.f"), "file:///nowhere-else/z.f");
    }
}

}  // namespace
