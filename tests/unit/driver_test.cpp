#include <gtest/gtest.h>

#include <string>

#include <new>

#include "base/run.h"
#include "driver/driver.h"
#include "test_support.h"

// A trailing dot or a leading one already counts as an extension, so "a." and ".hidden" stay as
// they are.
TEST(FileNames, DefaultExtensionOnlyWhenThereIsNone)
{
    struct Case {
        const char *name, *expected;
    } cases[] = {
        {"prog", "prog.f"},       {"prog.for", "prog.for"}, {"dir.x/file", "dir.x/file.f"},
        {"dir/prog.f", "dir/prog.f"}, {"", ".f"},           {"a.", "a."},
        {".hidden", ".hidden"},   {"x/a", "x/a.f"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(std::string(with_default_extension(c.name, ".f")), c.expected) << c.name;
}

TEST(FileNames, ExtensionReplaced)
{
    struct Case {
        const char *name, *expected;
    } cases[] = {
        {"prog", "prog.prj"},      {"prog.f", "prog.prj"},        {"a.b.c", "a.b.prj"},
        {"dir.x/file", "dir.x/file.prj"}, {"dir/prog.for", "dir/prog.prj"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(std::string(with_extension(c.name, ".prj")), c.expected) << c.name;
}

TEST(FileNames, SuffixTestIgnoresCase)
{
    EXPECT_TRUE(ends_with_extension("PROG.PRJ", ".prj"));
    EXPECT_TRUE(ends_with_extension("x.Prj", ".prj"));
    // Without the dot the name is shorter than the suffix, so it cannot match.
    EXPECT_FALSE(ends_with_extension("prj", ".prj"));
    EXPECT_FALSE(ends_with_extension("x.prjx", ".prj"));
}

TEST(FileNames, CaseFoldedComparison)
{
    EXPECT_EQ(same_text_ignoring_case("Abc", "aBC"), 0);
    // The difference is of the characters as written.
    EXPECT_EQ(same_text_ignoring_case("abd", "ABC"), 'd' - 'C');
    // When one text is a prefix of the other, the shorter sorts first.
    EXPECT_LT(same_text_ignoring_case("ab", "abc"), 0);
}

// The heap exhausted anywhere (an allocation that throws) ends the run as
// the tables running out do: the classic message, then the run's end with
// status 1, which the driver catches; never std::bad_alloc and an abort.
TEST(HeapExhaustion, ClassicMessageAndStatusOne)
{
    std::set_new_handler(heap_exhausted);
    EXPECT_RUN_END(std::get_new_handler()(), 1, "^Out of space\n$");
    std::set_new_handler(nullptr);
}
