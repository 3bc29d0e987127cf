// Names and file names in a project file: every text comes back from its
// word unchanged, the word never holds white space, and texts that need no
// escape (the built-in names among them) are their own word.
#include <gtest/gtest.h>

#include <string>

#include "project/project.h"

namespace {

struct WordCase {
    std::string text, word;
};

const WordCase word_cases[] = {
    {"prog.f", "prog.f"},
    {"%MAIN", "%MAIN"},
    {"%DAT01", "%DAT01"},
    {"%BLANK", "%BLANK"},
    {"100%.f", "100%.f"},
    {"%", "%"},
    {"a%2", "a%2"},
    {"a%41b", "a%41b"},        // not one of the escapes: stands for itself
    {"a%0a", "a%0a"},          // escapes are upper case only
    {"a b.f", "a%20b.f"},
    {" lead and trail ", "%20lead%20and%20trail%20"},
    {"t\tn\nv\vf\fr\r", "t%09n%0Av%0Bf%0Cr%0D"},
    {"p%20q.f", "p%2520q.f"},
    {"p%25q", "p%2525q"},
    {"%%20", "%%2520"},
    {"% 0", "%%200"},
    {"%2 x", "%2%20x"},
    {"50% 0A", "50%%200A"},
    {std::string(300, 'x') + " y", std::string(300, 'x') + "%20y"},
};

TEST(ProjectWords, EncodedAsTheTable)
{
    for (const WordCase &c : word_cases) {
        EXPECT_EQ(encode_project_word(c.text), c.word) << c.text;
        EXPECT_EQ(decode_project_word(c.word), c.text) << c.word;
    }
}

// Every text of up to four characters over an alphabet of the troublesome
// characters comes back unchanged, from a word without white space.
TEST(ProjectWords, EveryShortTextRoundTrips)
{
    const std::string alphabet = "%20A5D9a \t\n";
    std::string text;
    auto visit = [&](auto &self, size_t depth) -> void {
        std::string word = encode_project_word(text);
        ASSERT_EQ(word.find_first_of(" \t\n\v\f\r"), std::string::npos) << text;
        ASSERT_EQ(decode_project_word(word), text) << word;
        if (depth == 4)
            return;
        for (char c : alphabet) {
            text.push_back(c);
            self(self, depth + 1);
            text.pop_back();
        }
    };
    visit(visit, 0);
}

// Words that the writer never makes still decode to something sensible:
// a '%' that does not start an escape is kept.
TEST(ProjectWords, StrayPercentSignsAreKept)
{
    EXPECT_EQ(decode_project_word("%"), "%");
    EXPECT_EQ(decode_project_word("%2"), "%2");
    EXPECT_EQ(decode_project_word("x%"), "x%");
    EXPECT_EQ(decode_project_word("%%20"), "% ");
    EXPECT_EQ(decode_project_word("%2525"), "%25");
}

}  // namespace
