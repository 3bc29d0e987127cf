// Texts kept in an arena stay where they were put while many more, short
// and long, are added after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_arena.h"

namespace {

TEST(TextArena, CopiesStayWholeAndInPlaceAcrossBlocks)
{
    TextArena arena;
    std::vector<std::pair<const char *, std::string>> kept;
    for (int i = 0; i < 3000; i++) {
        // Short texts fill blocks; every 97th is longer than a quarter block.
        std::string text = std::to_string(i);
        if (i % 97 == 0)
            text.append(5000, (char)('a' + i % 26));
        kept.push_back({arena.copy(text), text});
    }
    kept.push_back({arena.copy(std::string()), ""});
    const char with_nul[] = {'A', '\0', 'B'};
    std::string part(arena.copy(with_nul, 1));
    for (const auto &[at, text] : kept)
        ASSERT_EQ(std::string(at), text);
    EXPECT_EQ(part, "A");
}

}  // namespace
