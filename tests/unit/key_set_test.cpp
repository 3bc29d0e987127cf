// The open-addressed key set against the standard one over long runs of
// adds and removals, with keys crowded into few home places so that probes
// run long, wrap round the end of the table and cross the places that
// removals free.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>

#include "base/key_set.h"

namespace {

TEST(KeySet, AgreesWithTheStandardSetThroughGrowthRemovalAndClear)
{
    std::mt19937_64 random(7);
    KeySet set;
    std::unordered_set<uint64_t> model;
    for (int round = 0; round < 3; round++) {
        for (int step = 0; step < 20000; step++) {
            // Few distinct keys, many repeats, both small and large ones.
            uint64_t key = random() % 3000;
            if (key % 3 == 0)
                key = key << 32 | (key * 7);
            if (random() % 3 == 0) {
                set.erase(key);
                model.erase(key);
            } else {
                ASSERT_EQ(set.insert(key), model.insert(key).second) << key;
            }
            ASSERT_EQ(set.size(), model.size());
        }
        for (uint64_t key = 0; key < 3000; key++) {
            uint64_t k = key % 3 == 0 ? key << 32 | (key * 7) : key;
            ASSERT_EQ(set.contains(k), model.count(k) == 1) << k;
        }
        set.clear();
        model.clear();
        EXPECT_EQ(set.size(), 0u);
        EXPECT_FALSE(set.contains(0));
    }
    EXPECT_TRUE(set.insert(0));
    EXPECT_FALSE(set.insert(0));
}

}  // namespace
