// The keyword table and its hash: the hash packs four characters to a
// word with the first in the high byte, and every keyword gets a slot of
// its own without probing.
#include <gtest/gtest.h>

#include <set>

#include "lexer/keywords.h"
#include "lexer/token.h"
#include "test_support.h"

TEST(KeywordsNameHash, PacksFourCharactersHighByteFirstAndXorsTheWords)
{
    EXPECT_EQ(name_hash(""), 0u);
    EXPECT_EQ(name_hash("A"), 0x41000000u);
    EXPECT_EQ(name_hash("ABC"), 0x41424300u);
    EXPECT_EQ(name_hash("ABCD"), 0x41424344u);
    EXPECT_EQ(name_hash("ABCDE"), 0x04424344u);  // E lands on A's byte
    EXPECT_EQ(name_hash("ABCDABCD"), 0u);
    // Bytes with the high bit set are taken unsigned.
    EXPECT_EQ(name_hash("\xff"), 0xff000000u);
    // DOUB ^ LEPR ^ ECIS ^ ION\0
    EXPECT_EQ(name_hash("DOUBLEPRECISION"), 0x04060243u);
}

TEST(KeywordsTable, FiftyEightKeywordsInDistinctSlots)
{
    build_keyword_hash();
    std::set<unsigned> slots;
    std::set<int> codes;
    for (int i = 0; i < KEYWORD_COUNT; i++) {
        const Keyword &kw = keyword_table[i];
        unsigned slot = name_hash(kw.name) % KEYHASHSZ;
        slots.insert(slot);
        codes.insert(kw.code);
        EXPECT_EQ(keyword_in_slot(int(slot)), i) << kw.name;
        EXPECT_GE(kw.code, tok_ASSIGN);
        EXPECT_LE(kw.code, tok_WRITE);
    }
    EXPECT_EQ(slots.size(), 58u);
    EXPECT_EQ(codes.size(), 58u);
    int filled = 0;
    for (int s = 0; s < KEYHASHSZ; s++)
        filled += keyword_in_slot(s) >= 0;
    EXPECT_EQ(filled, 58);
    EXPECT_EQ(keyword_in_slot(-1), -1);
    EXPECT_EQ(keyword_in_slot(KEYHASHSZ), -1);
}

TEST(KeywordsTable, CodesAndFlagsOfTheOutOfOrderEntries)
{
    struct Expect {
        int index;
        const char *name;
        int code;
        unsigned flags;
    };
    const Expect cases[] = {
        {0, "ASSIGN", 277, 0x13},  {5, "BYTE", 288, 0x39},     {14, "DO", 291, 0x0B},
        {29, "FUNCTION", 306, 0x1A}, {30, "GOTO", 308, 0x11},  {31, "GO", 307, 0x03},
        {43, "PRECISION", 320, 0x39}, {53, "TO", 330, 0x18},   {54, "THEN", 332, 0x13},
        {55, "TYPE", 331, 0x11},   {57, "WRITE", 334, 0x15},
    };
    for (const Expect &e : cases) {
        EXPECT_STREQ(keyword_table[e.index].name, e.name);
        EXPECT_EQ(keyword_table[e.index].code, e.code) << e.name;
        EXPECT_EQ(keyword_table[e.index].flags, e.flags) << e.name;
    }
}

TEST(KeywordsTableDeathTest, ClashEndsTheRunWithStatusOne)
{
    const Keyword twice[] = {{"X", tok_ASSIGN, 0}, {"Y", tok_CALL, 0}, {"X", tok_DO, 0}};
    int16_t slots[KEYHASHSZ];
    EXPECT_RUN_END(fill_keyword_slots(twice, 3, slots), 1,
                "^Oops-- Keyword hash clash at X, X\n$");
}
