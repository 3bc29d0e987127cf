// Table capacities chosen at start-up: the --capacity value, the size of
// the identifier hash table, tables sized anew, and the hint after a table
// runs out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/long_options.h"
#include "base/options.h"
#include "symtab/capacity.h"
#include "symtab/symtab.h"
#include "test_support.h"

namespace {

TEST(CapacityValue, FactorAndSingleTables)
{
    struct Case {
        const char *value;
        TableCapacities want;
    } cases[] = {
        {"1", {DEFAULT_GLOBALSYMSZ, DEFAULT_LOCALSYMSZ, DEFAULT_NAMESPACESZ, DEFAULT_TOKENSPACESZ,
               DEFAULT_IDHASHSZ}},
        {"4", {4L * DEFAULT_GLOBALSYMSZ, 4L * DEFAULT_LOCALSYMSZ, 4L * DEFAULT_NAMESPACESZ,
               4L * DEFAULT_TOKENSPACESZ, 4L * DEFAULT_IDHASHSZ}},
        {"global=20000", {20000, DEFAULT_LOCALSYMSZ, DEFAULT_NAMESPACESZ, DEFAULT_TOKENSPACESZ,
                          DEFAULT_IDHASHSZ}},
        {"hash=7,tokens=9,names=11,local=13,global=15", {15, 13, 11, 9, 7}},
        // A table named keeps its own value whatever the factor, before or after it.
        {"tokens=5,3", {3L * DEFAULT_GLOBALSYMSZ, 3L * DEFAULT_LOCALSYMSZ, 3L * DEFAULT_NAMESPACESZ,
                        5, 3L * DEFAULT_IDHASHSZ}},
        {"2,global=1", {1, 2L * DEFAULT_LOCALSYMSZ, 2L * DEFAULT_NAMESPACESZ,
                        2L * DEFAULT_TOKENSPACESZ, 2L * DEFAULT_IDHASHSZ}},
        {"names=1073741824", {DEFAULT_GLOBALSYMSZ, DEFAULT_LOCALSYMSZ, 1L << 30,
                              DEFAULT_TOKENSPACESZ, DEFAULT_IDHASHSZ}},
    };
    for (const Case &c : cases) {
        TableCapacities got{};
        ASSERT_TRUE(parse_capacity(c.value, got)) << c.value;
        EXPECT_EQ(got.global, c.want.global) << c.value;
        EXPECT_EQ(got.local, c.want.local) << c.value;
        EXPECT_EQ(got.names, c.want.names) << c.value;
        EXPECT_EQ(got.tokens, c.want.tokens) << c.value;
        EXPECT_EQ(got.hash, c.want.hash) << c.value;
    }
}

TEST(CapacityValue, RejectsWhatIsNoCapacity)
{
    const char *bad[] = {"",          "0",          "-1",        "+2",        "2.5",
                         "4,",        ",4",         "4,,2",      "x",         "global",
                         "global=",   "=5",         "Global=5",  "globals=5", "global=0",
                         "global=5x", "global= 5",  " 4",        "1073741825", "99999999999",
                         // The factor would take a table past 2^30.
                         "100000"};
    for (const char *value : bad) {
        TableCapacities got{};
        EXPECT_FALSE(parse_capacity(value, got)) << "'" << value << "'";
    }
}

// Average number of slots looked at to place `names` by the table's own
// hash and probe sequence in a table of `size` slots.
double average_probes(const std::vector<std::string> &names, int size)
{
    std::vector<bool> used((size_t)size);
    long probes = 0;
    for (const std::string &n : names) {
        uint32_t h = hash_name(n.c_str());
        for (probes++; used[h % (uint32_t)size]; probes++)
            h = next_probe(h);
        used[h % (uint32_t)size] = true;
    }
    return (double)probes / (double)names.size();
}

TEST(CapacityHashSize, KeepsGoodSizesAndMovesOffBadOnes)
{
    EXPECT_EQ(suitable_hash_size(20930), 20930);
    EXPECT_EQ(suitable_hash_size(4 * 20930), 4 * 20930);
    EXPECT_EQ(suitable_hash_size(100001), 100001);
    EXPECT_EQ(suitable_hash_size(1), 2);  // one slot always stays empty

    // Every name of two letters, a letter or digit and X: four characters
    // fill one word of the hash, so each has a hash of its own, and the
    // packing of characters into bytes makes a power of two, a number just
    // above one, or one with a large power of two in it, send them to few
    // slots.
    std::vector<std::string> names;
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", digits = "0123456789";
    for (char a : letters)
        for (char b : letters)
            for (char c : letters + digits)
                names.push_back(std::string{a, b, c, 'X'});
    ASSERT_EQ(names.size(), 24336u);
    // Sizes far above 2^16 and 2^24 (a large hash= or factor) stay near
    // what was asked too, rather than searching on until the size wraps.
    for (int asked : {65536, 65537, 65792, 102400, 131072, 262144, 4194305, 5000000, 16777216,
                      20930 * 200, 1 << 30}) {
        int size = suitable_hash_size(asked);
        EXPECT_GE(size, asked);
        EXPECT_LT(size, asked + asked / 16) << asked;
        EXPECT_LT(average_probes(names, size), 2.5) << asked << " -> " << size;
    }
    // The fault the choice avoids, shown on the first 2000 names.
    names.resize(2000);
    EXPECT_GT(average_probes(names, 65536), 10.0);
    EXPECT_GT(average_probes(names, 131072), 10.0);
    EXPECT_LT(average_probes(names, suitable_hash_size(65536)), 1.5);
}

// Sizing the tables anew, and the out-of-space messages after it.
class CapacityTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override
    {
        ASSERT_TRUE(set_table_capacities(DEFAULT_IDHASHSZ, DEFAULT_LOCALSYMSZ, DEFAULT_GLOBALSYMSZ,
                                         DEFAULT_NAMESPACESZ, DEFAULT_TOKENSPACESZ));
        reset_long_options();
        start();
    }
    static void start()
    {
        opt_sixchar = 0;
        reset_global_names();
        clear_local_tables();
    }
};
using CapacityDeathTest = CapacityTest;

TEST_F(CapacityDeathTest, TablesTakeTheCapacitiesInForce)
{
    ASSERT_TRUE(set_table_capacities(64, 3, 2, 40, DEFAULT_TOKENSPACESZ));
    start();
    EXPECT_EQ(IDHASHSZ, suitable_hash_size(64));
    EXPECT_EQ(LOCALSYMSZ, 3);
    EXPECT_EQ(GLOBALSYMSZ, 2);
    EXPECT_EQ(NAMESPACESZ, 40);
    int a = lookup_identifier("A"), b = lookup_identifier("B");
    EXPECT_EQ(a, (int)(hash_name("A") % (uint32_t)IDHASHSZ));
    new_global(a, type_undf, class_subprog);
    new_global(b, type_undf, class_subprog);
    EXPECT_EQ(global_names_used(), 4u);
    // The classic message alone when no long option was given...
    EXPECT_RUN_END(new_global(b, type_comm, class_common), 1,
                "^\nOops! out of space in global symbol table\\.\n$");
    for (int i = 0; i < 3; ++i)
        new_local(a, type_undf, class_variable);
    EXPECT_RUN_END(new_local(a, type_undf, class_variable), 1,
                "^\nOops! out of space in local symbol table\\.\n$");
    // ... and the way to raise the table when one was.
    long_opts.given = true;
    EXPECT_RUN_END(new_global(b, type_comm, class_common), 1,
                "^\nOops! out of space in global symbol table\\.\nquibolt: the global symbol "
                "table is full at 2 entries; raise it with --capacity=global=4\n$");
    EXPECT_RUN_END(new_local(a, type_undf, class_variable), 1,
                "^\nOops! out of space in local symbol table\\.\nquibolt: the local symbol "
                "table is full at 3 entries; raise it with --capacity=local=6\n$");
    // 40 characters: A and B twice, local and global, leave 32.
    EXPECT_RUN_END(lookup_identifier(std::string(32, 'N').c_str()), 1,
                "^\noops: out of stringspace\nquibolt: the name string space is full at 40 "
                "characters; raise it with --capacity=names=80\n$");
    lookup_identifier(std::string(31, 'N').c_str());
    EXPECT_EQ(local_names_used() + global_names_used(), 40u);
}

TEST_F(CapacityDeathTest, HashTableFullNamesItsOption)
{
    ASSERT_TRUE(set_table_capacities(3, 10, 10, 100, DEFAULT_TOKENSPACESZ));
    start();
    long_opts.given = true;
    ASSERT_EQ(IDHASHSZ, 3);
    lookup_identifier("A");
    lookup_identifier("B");
    EXPECT_RUN_END(lookup_identifier("C"), 1,
                "^\nOops! out of space in identifier hash table\\.\nquibolt: the identifier "
                "hash table is full at 3 slots; raise it with --capacity=hash=6\n$");
}

}  // namespace
