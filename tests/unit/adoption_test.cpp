// What adopting the checker on an old code rests on: the globs of the
// configuration, the directives in comments, and the message text that
// a baseline knows a finding by.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/paths.h"
#include "formats/baseline.h"
#include "lexer/directives.h"

namespace {

TEST(Globs, MatchByPartsAndByLastPartWithoutSlash)
{
    struct Case {
        const char *pattern, *path;
        bool match;
    } cases[] = {
        {"*.f", "src/a.f", true},  // no '/': the last part alone
        {"*.f", "a.for", false},
        {"*", "src/sub/a.f", true},
        {"src/*.f", "src/a.f", true},
        {"src/*.f", "src/sub/a.f", false},  // '*' stays within a part
        {"src/*.f", "lib/src/a.f", false},  // with '/': the whole path
        {"src/**/*.f", "src/a.f", true},    // "**" may stand for no part
        {"src/**/*.f", "src/x/y/a.f", true},
        {"src/**", "src/x/a.f", true},
        {"**/old/*", "a/b/old/x.f", true},
        {"**/old/*", "a/old/b/x.f", false},
        {"?.f", "a.f", true},
        {"?.f", "ab.f", false},
        {"[ab].f", "b.f", true},
        {"[ab].f", "c.f", false},
        {"[!ab].f", "c.f", true},
        {"[!ab].f", "a.f", false},
        {"[a-c]*.inc", "b12.inc", true},
        {"**", "a.f", true},
        {"**/**", "x/a.f", true},
        {"src/**/**/*.f", "src/a.f", true},
        {"**/a/**/b/**", "x/a/y/b", true},
        {"**/a/**/b/**", "x/b/y/a", false},
        // Many "**" against a deep path: every split is tried, once.
        {"**/**/**/**/**/**/**/**/**/**/**/**/**/**/**/**/**/**/y.f",
         "d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/d11/d12/d13/d14/d15/d16/d17/d18/d19/d20/a.f", false},
        {"**/**/**/**/**/**/**/**/**/**/**/**/**/**/**/**/**/**/a.f",
         "d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/d11/d12/d13/d14/d15/d16/d17/d18/d19/d20/a.f", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(glob_match(c.pattern, c.path), c.match) << c.pattern << " against " << c.path;
}

TEST(Globs, ProblemsAreNamed)
{
    EXPECT_NE(glob_problem(""), "");
    EXPECT_NE(glob_problem("[ab.f"), "");
    EXPECT_NE(glob_problem("src**"), "");
    EXPECT_NE(glob_problem("src/**x/a.f"), "");
    EXPECT_EQ(glob_problem("src/**/[a-z]*.f"), "");
}

TEST(Paths, LexicalFormsOfAbsoluteAndRelative)
{
    EXPECT_EQ(absolute_path("/a/./b//c/../d.f"), "/a/b/d.f");
    EXPECT_EQ(absolute_path(""), "");
    EXPECT_EQ(relative_path("/a/b", "/a/b/c/d.f"), "c/d.f");
    EXPECT_EQ(relative_path("/a/b", "/a/x.f"), "../x.f");
    EXPECT_EQ(relative_path("/a/b", "/a/bc/x.f"), "../bc/x.f");  // not a prefix by parts
    EXPECT_EQ(relative_path("/a/b", "/a/b"), ".");
    EXPECT_EQ(directory_of("/a/b.f"), "/a");
    EXPECT_EQ(directory_of("/b.f"), "/");
}

// A working directory whose path is longer than PATH_MAX is reached by
// relative steps; its path and the absolute forms built on it stay whole.
TEST(Paths, WorkingDirectoryOfAnyLength)
{
    int home = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(home, 0);
    char top[] = "/tmp/quibolt-cwd-XXXXXX";
    ASSERT_NE(mkdtemp(top), nullptr);
    ASSERT_EQ(chdir(top), 0);
    const std::string part(200, 'd');
    std::string expected = top;
    int depth = 0;
    for (; depth < 25; ++depth) {
        if (mkdir(part.c_str(), 0700) != 0 || chdir(part.c_str()) != 0)
            break;
        expected += "/" + part;
    }
    EXPECT_EQ(depth, 25);
    EXPECT_GT(expected.size(), 4096u);
    EXPECT_EQ(working_directory(), expected);
    EXPECT_EQ(absolute_path("x.f"), expected + "/x.f");
    for (; depth > 0; --depth)
        if (chdir("..") != 0 || rmdir(part.c_str()) != 0)
            break;
    EXPECT_EQ(fchdir(home), 0);
    close(home);
    EXPECT_EQ(rmdir(top), 0);
}

TEST(Directives, ReadFromTheTextOfAComment)
{
    struct Case {
        const char *comment;
        bool whole_file;
        std::vector<std::string> rules;  // empty: no directive
    } cases[] = {
        {"     quibolt: ignore truncation", false, {"truncation"}},
        {" QUIBOLT: IGNORE TRUNCATION", false, {"truncation"}},
        {" quibolt: ignore truncation,unused-variable", false, {"truncation", "unused-variable"}},
        // The list ends at the first word no comma introduces: a reason.
        {" quibolt: ignore truncation, never-invoked  called from C", false,
         {"truncation", "never-invoked"}},
        {" quibolt: ignore-file tabs, long-name", true, {"tabs", "long-name"}},
        // Only at the start of the comment's text.
        {" see below; quibolt: ignore truncation", false, {}},
        {" quibolt: ignored truncation", false, {}},
        {" quibolting: ignore truncation", false, {}},
    };
    for (const Case &c : cases) {
        Directive d;
        bool found = parse_directive(c.comment, d);
        EXPECT_EQ(found, !c.rules.empty()) << c.comment;
        if (!found)
            continue;
        EXPECT_EQ(d.whole_file, c.whole_file) << c.comment;
        EXPECT_EQ(d.rules, c.rules) << c.comment;
    }
}

TEST(Baseline, MessagesLoseTheirLineNumbersOnly)
{
    EXPECT_EQ(message_without_line_numbers("Dummy type real  in module SOLVE line 9 file solve.f"),
              "Dummy type real  in module SOLVE line  file solve.f");
    EXPECT_EQ(message_without_line_numbers("defined line 12, used line 340"),
              "defined line , used line ");
    // Other numbers stay: they tell findings apart.
    EXPECT_EQ(message_without_line_numbers("argument data type mismatch at position 3"),
              "argument data type mismatch at position 3");
    EXPECT_EQ(message_without_line_numbers("line length over 72"), "line length over 72");
}

}  // namespace
