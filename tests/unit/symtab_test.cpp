// The identifier hash table, the symbol tables and the name string space.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/run.h"
#include "base/options.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "symtab/symtab.h"
#include "lexer/keywords.h"

#include "test_support.h"

namespace {

// Runs the symbol table code on its global tables directly. Names are entered into hash_table by
// lookup or as fixed tokens, symbols are hung on the slots they return, and clear_local_tables
// plays the end of a module. All tests share these tables and the option variables, so state is
// reset on both sides of each test. The checks compare pointers as well as text, since who owns a
// name's characters decides what survives a module.
class SymtabTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_run(); }
    // Tests change globals such as opt_sixchar and include_depth and do not put them back, so the
    // reset also runs afterwards.
    void TearDown() override { fresh_run(); }
    static void fresh_run()
    {
        test_support::reset_run_state();
        // The peaks are meant to outlast single modules, and a test that compares them with exact
        // figures has to start from zero, so they are cleared here by hand.
        max_local_names_used = max_local_symbols_used = max_token_space_used = 0;
    }
};

using SymtabDeathTest = SymtabTest;

// ---- Hashing ----

TEST_F(SymtabTest, HashPacksFourCharactersToAWordAndXorsTheWords)
{
    // The first character of a group goes into the top byte and a short group is filled up with
    // zeros. For ABCDE the words are 0x41424344 and 0x45000000, and their xor is 0x04424344.
    struct Case {
        const char *name;
        uint32_t hash;
    } cases[] = {
        {"", 0},
        {"A", 0x41000000},
        {"ABC", 0x41424300},
        {"ABCD", 0x41424344},
        {"ABCDE", 0x04424344},
        {"ABCDEFGH", 0x41424344 ^ 0x45464748},
        {"\xff", 0xff000000},  // bytes are unsigned
    };
    for (const Case &c : cases)
        EXPECT_EQ(hash_name(c.name), c.hash) << c.name;
}

TEST_F(SymtabTest, SixcharHashesOnlyTheFirstSixCharacters)
{
    // COUN is 0x434F554E and TER is 0x54455200, which gives 0x170A074E. The S of COUNTERS changes
    // the last byte alone, from 4E to 1D.
    EXPECT_EQ(hash_name("COUNTER"), 0x170A074Eu);
    EXPECT_EQ(hash_name("COUNTERS"), 0x170A071Du);
    opt_sixchar = 1;
    // Cut to six characters, the second word is TE, 0x54450000, for both names, so they now hash
    // alike.
    EXPECT_EQ(hash_name("COUNTER"), 0x170A554Eu);
    EXPECT_EQ(hash_name("COUNTERS"), 0x170A554Eu);
    EXPECT_EQ(hash_name("ABCDE"), 0x04424344u);  // short names unchanged
}

// The tokenizer passes the word's full-length hash along; under -sixchar a
// long name must still land where its six-character hash puts it.
TEST_F(SymtabTest, LookupWithTheWordsHashFindsTheSameSlot)
{
    for (int six : {0, 1}) {
        opt_sixchar = six;
        // The table is emptied after the option changes, so the names are entered anew under this
        // setting and not found where the previous round put them.
        clear_local_tables();
        for (const char *name : {"X", "ABCDEF", "ABCDEFGH", "LONGNAMEQ"}) {
            // The hashed lookup goes first and enters the name; the plain search then has to end
            // at the same slot. The names cover less than six characters, exactly six, and more,
            // where the full-length hash and the -sixchar hash differ.
            int slot = lookup_identifier_hashed(name, name_hash(name));
            EXPECT_EQ(slot, slot_search(name)) << name << six;
        }
    }
}

TEST_F(SymtabTest, NextProbeAddsOneAndWraps)
{
    EXPECT_EQ(next_probe(5), 6u);
    // The hash is an unsigned 32-bit value, so adding one to the largest wraps to zero by the
    // rules of the language.
    EXPECT_EQ(next_probe(0xFFFFFFFFu), 0u);
}

// ---- The identifier table ----

TEST_F(SymtabTest, LookupEntersOnceAndCopiesTheName)
{
    // The text is a writable array so that it can be overwritten below. If the table kept the
    // caller's pointer, the slot would then read OMEGA.
    char text[] = "ALPHA";
    int s = lookup_identifier(text);
    EXPECT_EQ(s, (int)(hash_name("ALPHA") % IDHASHSZ));
    strcpy(text, "OMEGA");
    EXPECT_STREQ(slot_name(s), "ALPHA");
    EXPECT_EQ(lookup_identifier("ALPHA"), s);
    // Five letters and the closing zero make 6. The second lookup found the name and added
    // nothing.
    EXPECT_EQ(local_names_used(), 6u);
    // Entering a name makes no symbol; the links stay null until new_local or new_global is
    // called.
    EXPECT_EQ(hash_table[s].local, nullptr);
    EXPECT_EQ(hash_table[s].global, nullptr);
}

TEST_F(SymtabTest, CollidingNamesTakeTheNextSlotsOfTheProbeSequence)
{
    // The words of these names xor to the same hash.
    uint32_t h = hash_name("ABCDEFGH");
    // Xor does not care about order, so swapping the two four-character groups leaves the hash as
    // it was.
    ASSERT_EQ(hash_name("EFGHABCD"), h);
    int first = lookup_identifier("ABCDEFGH");
    int second = lookup_identifier("EFGHABCD");
    EXPECT_EQ(first, (int)(h % IDHASHSZ));
    EXPECT_EQ(second, (int)((h + 1) % IDHASHSZ));
    // Both names are looked up again to show that the search compares the text: the second must
    // step past the first, although the hash fits there too.
    EXPECT_EQ(lookup_identifier("ABCDEFGH"), first);
    EXPECT_EQ(lookup_identifier("EFGHABCD"), second);

    // The probe hash wraps at 2^32, so the step after 0xFFFFFFFF is slot 0.
    ASSERT_EQ(hash_name("\xff\xff\xff\xff"), 0xFFFFFFFFu);
    // In each byte 01 xor FE gives FF, so this name has the same hash as the four FF bytes and has
    // to probe once. The step is taken on the hash and not on the slot, so it lands on 0 whatever
    // the table size is.
    ASSERT_EQ(hash_name("\x01\x01\x01\x01\xfe\xfe\xfe\xfe"), 0xFFFFFFFFu);
    EXPECT_EQ(lookup_identifier("\xff\xff\xff\xff"), (int)(0xFFFFFFFFu % IDHASHSZ));
    EXPECT_EQ(lookup_identifier("\x01\x01\x01\x01\xfe\xfe\xfe\xfe"), 0);
}

TEST_F(SymtabTest, SixcharNamesShareAProbePathButStayDistinct)
{
    opt_sixchar = 1;
    int a = lookup_identifier("COUNTER");
    // The hash looks at six characters but the comparison at the whole name. COUNTERS is therefore
    // not mistaken for COUNTER and moves on to the next slot.
    int b = lookup_identifier("COUNTERS");
    EXPECT_EQ(a, (int)(0x170A554Eu % IDHASHSZ));
    EXPECT_EQ(b, (int)((0x170A554Eu + 1) % IDHASHSZ));
    EXPECT_STREQ(slot_name(a), "COUNTER");
    EXPECT_STREQ(slot_name(b), "COUNTERS");
    EXPECT_EQ(lookup_identifier("COUNTERS"), b);
}

TEST_F(SymtabTest, MakeNameTokenEntersTheTextUncopied)
{
    // The table stores this very pointer, so the text has to live as long as the entry; static
    // storage sees to that.
    static const char main_name[] = "%MAIN";
    Token t{};
    t.line = 7;
    EXPECT_EQ(make_name_token(&t, main_name), &t);
    EXPECT_EQ(t.tclass, IDENT);
    EXPECT_EQ(slot_name(t.value.slot), main_name);
    EXPECT_EQ(local_names_used(), 0u);
    // The token is filled in place, and fields that do not concern the name, like the line, keep
    // what they held.
    EXPECT_EQ(t.line, 7u);
    // A later lookup of the same text from another buffer finds the fixed entry by content and
    // returns its slot.
    EXPECT_EQ(lookup_identifier("%MAIN"), t.value.slot);

    // A name the tokenizer entered keeps its slot and its copy.
    int s = lookup_identifier("X");
    Token u{};
    make_name_token(&u, "X");
    EXPECT_EQ(u.value.slot, s);
    // Reading the whole raw value shows that nothing is left above the 32-bit slot number, so
    // tokens can also be compared by raw.
    EXPECT_EQ((uint64_t)u.value.raw, (uint64_t)(uint32_t)s);
}

// Google Test runs suites whose names end in DeathTest before the others, which is why these cases
// use the second name of the fixture.
TEST_F(SymtabDeathTest, FullIdentifierTableEndsTheRun)
{
    // Fixed names take no string space, so only the slot count limits them.
    static std::vector<std::string> names;
    // All strings are made before any pointer is taken. A growing vector moves its strings, and a
    // short string holds its characters inside itself, so a pointer taken earlier would dangle.
    // The vector is static because the table points into it until it is reset.
    for (int i = 0; i < IDHASHSZ; ++i)
        names.push_back(std::string("%F") + std::to_string(i));
    Token t{};
    // The loop enters IDHASHSZ - 1 names and they all fit. One more name ends the run, so one slot
    // of the table stays empty.
    for (int i = 0; i < IDHASHSZ - 1; ++i)
        make_name_token(&t, names[i].c_str());
    EXPECT_STREQ(slot_name(t.value.slot), names[IDHASHSZ - 2].c_str());
    EXPECT_RUN_END(make_name_token(&t, names[IDHASHSZ - 1].c_str()), 1,
                "^\nOops! out of space in identifier hash table\\.\n$");
}

// ---- Symbols ----

TEST_F(SymtabTest, NewLocalIsItsOwnRingAndSharesTheSlotName)
{
    int s = lookup_identifier("V");
    // A fresh symbol points at itself through equiv_next, so a walk round the ring can start
    // anywhere and ends on returning to its start, with no null to test for.
    LocalSymbol *e = new_local(s, type_intg, class_variable);
    EXPECT_EQ(hash_table[s].local, e);
    // This compares addresses: the local symbol shares the slot's text and has no copy of its own.
    EXPECT_EQ(e->name, slot_name(s));
    EXPECT_EQ(e->type, 0x01);
    EXPECT_EQ(e->equiv_next, e);
    EXPECT_EQ(e->info.toklist, nullptr);
    EXPECT_FALSE(e->used || e->set || e->array || e->in_include_file || e->entry_point);
    EXPECT_EQ(local_symbols_used(), 1u);

    include_depth = 1;
    LocalSymbol *f = new_local(lookup_identifier("W"), type_undf, class_stmt_fun);
    EXPECT_TRUE(f->in_include_file);
    // The class sits in the upper four bits and the type in the lower four. Class 3 with type 0
    // gives 0x30, and the integer variable above, class 0 with type 1, gives 0x01.
    EXPECT_EQ(f->type, 0x30);
    EXPECT_EQ(f, e + 1);  // filled in order
}

TEST_F(SymtabTest, NewLocalClearsAReusedEntry)
{
    LocalSymbol *e = new_local(lookup_identifier("A"), type_real, class_variable);
    e->used = e->array = e->declared_external = 1;
    e->info.dims = make_dims(1, 10);
    // Clearing lowers the count but the entry's memory may still hold A's flags and dimensions.
    // The next symbol gets the same entry, so new_local has to wipe it.
    clear_local_tables();
    LocalSymbol *f = new_local(lookup_identifier("B"), type_undf, class_variable);
    // If B sat in another entry the checks below would look at fields that were never dirty, so
    // the test stops here in that case.
    ASSERT_EQ(f, e);
    EXPECT_FALSE(f->used || f->array || f->declared_external);
    EXPECT_EQ(f->info.toklist, nullptr);
    EXPECT_STREQ(f->name, "B");
}

TEST_F(SymtabTest, CommonBlocksHaveLinksOfTheirOwn)
{
    // One slot has four links, so a variable, a local common block, a subprogram and a global
    // common block can bear the same name without displacing each other.
    int s = lookup_identifier("BLK");
    LocalSymbol *var = new_local(s, type_undf, class_variable);
    LocalSymbol *blk = new_local(s, type_comm, class_common);
    GlobalSymbol *sub = new_global(s, type_subr, class_subprog);
    GlobalSymbol *com = new_global(s, type_comm, class_common);
    EXPECT_EQ(hash_table[s].local, var);
    EXPECT_EQ(hash_table[s].local_common, blk);
    EXPECT_EQ(hash_table[s].global, sub);
    EXPECT_EQ(hash_table[s].global_common, com);
    // Class 2 with type 10 gives 0x2A, and class 1 with type 9 gives 0x19.
    EXPECT_EQ(blk->type, 0x2A);
    EXPECT_EQ(sub->type, 0x19);

    // The rebuild after the module puts both global entries in one slot again.
    clear_local_tables();
    // The name is looked up again because the rebuild may place it in another slot. Both global
    // entries must hang on that one slot, and the local links must be gone.
    int t = lookup_identifier("BLK");
    EXPECT_EQ(hash_table[t].global, sub);
    EXPECT_EQ(hash_table[t].global_common, com);
    EXPECT_EQ(hash_table[t].local, nullptr);
    EXPECT_EQ(hash_table[t].local_common, nullptr);
}

TEST_F(SymtabTest, NewGlobalCopiesTheNameIntoTheGlobalPart)
{
    int s = lookup_identifier("SUB");
    GlobalSymbol *g = new_global(s, type_undf, class_subprog);
    EXPECT_STREQ(g->name, "SUB");
    // The global symbol needs its own copy, because the space of local names is given back at the
    // end of the module while the symbol lives on.
    EXPECT_NE(g->name, slot_name(s));
    EXPECT_EQ(g->info.arglist, nullptr);
    EXPECT_EQ(g->assoc.links, nullptr);
    EXPECT_FALSE(g->used || g->visited || g->declared_external);
    EXPECT_EQ(global_names_used(), 4u);
    EXPECT_EQ(global_symbols_used(), 1u);
    EXPECT_EQ(&global_symtab[0], g);
}

TEST_F(SymtabTest, EnsureLocalMakesAnUndeclaredVariableOnce)
{
    int s = lookup_identifier("Q");
    // The slot comes back unchanged, so the call can be wrapped round a slot wherever a symbol is
    // needed. An entry made this way has type byte 0, an untyped variable.
    EXPECT_EQ(ensure_local(s), s);
    LocalSymbol *e = hash_table[s].local;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, 0);
    EXPECT_EQ(ensure_local(s), s);
    EXPECT_EQ(hash_table[s].local, e);
    EXPECT_EQ(local_symbols_used(), 1u);
}

TEST_F(SymtabTest, SlotIsLocalArray)
{
    int a = lookup_identifier("A");
    int b = lookup_identifier("B");
    // At this point A has a slot but no symbol, and the answer must be no without following the
    // null link.
    EXPECT_FALSE(slot_is_local_array(a));
    new_local(a, type_real, class_variable)->array = 1;
    new_local(b, type_real, class_variable);
    EXPECT_TRUE(slot_is_local_array(a));
    EXPECT_FALSE(slot_is_local_array(b));
}

TEST_F(SymtabTest, EffectiveTypeFollowsDeclarationCallsAndImplicitRules)
{
    struct Case {
        const char *name;
        int type, storage_class;
        bool invoked_as_function;
        int expected;
    } cases[] = {
        {"IVAR", type_undf, class_variable, false, type_intg},
        {"NVAR", type_undf, class_variable, false, type_intg},
        {"HVAR", type_undf, class_variable, false, type_real},
        {"OVAR", type_undf, class_variable, false, type_real},
        {"ZVAR", type_undf, class_variable, false, type_real},
        {"IDECL", type_char, class_variable, false, type_char},
        {"ICALLED", type_undf, class_subprog, false, type_subr},
        {"IFUNC", type_undf, class_subprog, true, type_intg},
        {"AFUNC", type_undf, class_subprog, true, type_real},
        {"KSUB", type_logl, class_subprog, false, type_logl},
        {"ISTMT", type_undf, class_stmt_fun, false, type_intg},
        {"%BLANK", type_undf, class_variable, false, type_real},
    };
    for (const Case &c : cases) {
        LocalSymbol *e = new_local(lookup_identifier(c.name), c.type, c.storage_class);
        e->invoked_as_function = c.invoked_as_function;
        EXPECT_EQ(effective_type(e), c.expected) << c.name;
    }
}

TEST_F(SymtabTest, ImplicitRulesChangeUntilTheEndOfTheModule)
{
    LocalSymbol *x = new_local(lookup_identifier("XVAR"), type_undf, class_variable);
    LocalSymbol *k = new_local(lookup_identifier("KVAR"), type_undf, class_variable);
    // The symbols were made before the rules change and still follow them: the implicit type is
    // worked out when asked for and not stored in the symbol.
    implicit_types['X' - 'A'] = type_dble;
    implicit_types['K' - 'A'] = type_logl;
    EXPECT_EQ(effective_type(x), type_dble);
    EXPECT_EQ(effective_type(k), type_logl);

    // Clearing restores the default for every letter, so the rules of one module do not leak into
    // the next.
    clear_local_tables();
    for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_EQ(implicit_types[c - 'A'], c >= 'I' && c <= 'N' ? type_intg : type_real) << c;
}

// ---- End of a module ----

TEST_F(SymtabTest, ClearLocalTablesKeepsOnlyGlobalNamesFindable)
{
    int sub = lookup_identifier("SUB");
    int var = lookup_identifier("VAR");
    new_local(sub, type_subr, class_subprog);
    new_local(var, type_real, class_variable);
    GlobalSymbol *g = new_global(sub, type_subr, class_subprog);
    // The figure is set by hand to see that clearing brings it back to zero.
    token_space_used = 12;
    unsigned long global_chars = global_names_used();

    clear_local_tables();
    EXPECT_EQ(local_symbols_used(), 0u);
    EXPECT_EQ(local_names_used(), 0u);
    EXPECT_EQ(token_space_used, 0);
    EXPECT_EQ(global_names_used(), global_chars);
    EXPECT_EQ(global_symbols_used(), 1u);
    // The slot now names the global copy; the local-only name is gone.
    EXPECT_EQ(slot_name(sub), g->name);
    EXPECT_EQ(hash_table[sub].local, nullptr);
    EXPECT_EQ(slot_name(var), nullptr);
    EXPECT_EQ(lookup_identifier("SUB"), sub);
    EXPECT_EQ(hash_table[sub].global, g);
    // The lookup of SUB found the global text already in its slot. Had it missed, four characters
    // would have been taken here.
    EXPECT_EQ(local_names_used(), 0u);  // found, not copied again
}

// The table that clear_local_tables leaves must be the one built from
// nothing: every slot emptied, then each global entry placed in table
// order in the slot its name's search ends at, a slot shared by a
// subprogram and a common block keeping the name of the first.  The names
// A to D hash alike (their four-character groups cancel out, or under
// -sixchar their first six characters agree), so they compete for one
// probe path: local names entered before the globals take the places the
// globals get once the locals are gone.
TEST_F(SymtabTest, ClearedTableIsTheTableBuiltFromTheGlobalsAlone)
{
    // Builds the expected table the slow way and compares every slot. It has to be called straight
    // after clear_local_tables, since it expects all local links to be null, and it uses the hash
    // under the current opt_sixchar.
    auto expect_built_from_globals = [](const char *when) {
        std::vector<HashEntry> kept(hash_table, hash_table + IDHASHSZ);
        std::vector<HashEntry> built(IDHASHSZ);
        for (int i = 0; i < global_symbol_count; ++i) {
            GlobalSymbol *g = &global_symtab[i];
            uint32_t h = hash_name(g->name);
            int s = (int)(h % IDHASHSZ);
            // The search stops at an empty slot or at the same full name. The second case is what
            // brings a common block and a subprogram of one name together.
            while (built[s].name && strcmp(built[s].name, g->name) != 0)
                s = (int)((h = next_probe(h)) % IDHASHSZ);
            // The slot keeps the first entry's text. This matters because the names are compared
            // as pointers below, and each global entry has its own copy.
            if (!built[s].name)
                built[s].name = g->name;
            (storage_class(g->type) == class_common ? built[s].global_common : built[s].global) = g;
        }
        for (int s = 0; s < IDHASHSZ; ++s) {
            SCOPED_TRACE(std::string(when) + ", slot " + std::to_string(s));
            EXPECT_EQ(kept[s].name, built[s].name);
            EXPECT_EQ(kept[s].local, nullptr);
            EXPECT_EQ(kept[s].local_common, nullptr);
            EXPECT_EQ(kept[s].global, built[s].global);
            EXPECT_EQ(kept[s].global_common, built[s].global_common);
        }
    };
    // In the first row each name is the same group twice, so its hash is 0. In the second row the
    // names differ in the eighth character, which -sixchar does not look at.
    const char *const alike[2][4] = {{"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD"},
                                     {"SAMEPREA", "SAMEPREB", "SAMEPREC", "SAMEPRED"}};
    for (int sixchar = 0; sixchar <= 1; ++sixchar) {
        SCOPED_TRACE(sixchar ? "-sixchar" : "-nosixchar");
        opt_sixchar = sixchar;
        // The global names go first, because clear_local_tables fills the table again from the
        // global entries that exist at that moment.
        reset_global_names();
        clear_local_tables();
        const char *const *name = alike[sixchar];
        int home = (int)(hash_name(name[0]) % IDHASHSZ);
        for (int i = 1; i < 4; ++i)
            ASSERT_EQ(hash_name(name[i]), hash_name(name[0]));

        // Module 1: a local name takes the home slot, the subprogram the next.
        new_local(lookup_identifier(name[0]), type_real, class_variable);
        // The first name holds the home slot, so this one is pushed to the next. After the
        // clearing it is the only one left and has to move back to the home slot.
        int b = lookup_identifier(name[1]);
        new_local(b, type_subr, class_subprog);
        new_global(b, type_subr, class_subprog);
        clear_local_tables();
        expect_built_from_globals("after module 1");
        EXPECT_EQ(hash_table[home].global, &global_symtab[0]);

        // Module 2: a common block shares the subprogram's slot, a local
        // name and a new subprogram follow on the path, a name longer than
        // six characters meets its six-character twin, a fixed name is made
        // a module.
        new_local(lookup_identifier(name[2]), type_intg, class_variable);
        // The name is found in the home slot it moved to, so the block's global entry joins the
        // subprogram's there, as the second in the global table.
        b = lookup_identifier(name[1]);
        new_local(b, type_comm, class_common);
        new_global(b, type_comm, class_common);
        new_local(b, type_subr, class_subprog);
        // The local name[2] stands before this one on the path. When it vanishes, name[3] has to
        // move one place forward, or a search would stop at the gap and miss it.
        new_global(lookup_identifier(name[3]), type_subr, class_subprog);
        new_local(lookup_identifier("COUNTERS"), type_real, class_variable);
        // Under -sixchar this name meets the local COUNTERS on its probe path and must move up
        // once that is cleared; without the option the two hash apart.
        new_global(lookup_identifier("COUNTER"), type_subr, class_subprog);
        Token fixed{};
        make_name_token(&fixed, "%MAIN");
        new_global(fixed.value.slot, type_prog, class_subprog);
        clear_local_tables();
        expect_built_from_globals("after module 2");
        EXPECT_EQ(hash_table[home].global_common, &global_symtab[1]);

        // Module 3 enters nothing new: nothing moves.
        new_local(lookup_identifier(name[3]), type_subr, class_subprog);
        // No global entry was added in this module, a case where a clearing that rebuilt merely on
        // new entries would also have to leave a correct table.
        clear_local_tables();
        expect_built_from_globals("after module 3");
    }
}

TEST_F(SymtabTest, GlobalNamesFollowASixcharSwitchBetweenFiles)
{
    // The first file is read without -sixchar, the second with it: the
    // subprogram must still be found, not entered a second time.
    GlobalSymbol *g = new_global(lookup_identifier("LONGNAME"), type_subr, class_subprog);
    clear_local_tables();
    // The option changes after the table was filled, so the entry sits where the old hash put it.
    // LONGNAME hashes to 0x020E0302 in full and to 0x020E4E47 by six characters, so a search by
    // the new hash alone would begin at a different place.
    opt_sixchar = 1;
    int s = lookup_identifier("LONGNAME");
    EXPECT_EQ(hash_table[s].global, g);
    EXPECT_EQ(s, (int)(hash_name("LONGNAME") % IDHASHSZ));
    clear_local_tables();

    opt_sixchar = 0;
    Token t{};
    // The switch back is tried through make_name_token, so both ways of entering a name have to
    // cope with a changed option.
    make_name_token(&t, "LONGNAME");
    EXPECT_EQ(hash_table[t.value.slot].global, g);
}

TEST_F(SymtabTest, PeaksTakeTheLargestFigureOfAnyModule)
{
    new_local(lookup_identifier("AB"), type_undf, class_variable);
    new_local(lookup_identifier("CD"), type_undf, class_variable);
    token_space_used = 5;
    // The peaks have to be taken before the clearing, which sets the counts to zero.
    record_resource_peaks();
    clear_local_tables();
    new_local(lookup_identifier("E"), type_undf, class_variable);
    token_space_used = 9;
    record_resource_peaks();
    // Each figure has its own maximum. The first module had 2 symbols, 6 name characters and 5
    // tokens, the second 1, 2 and 9, so the peaks are 2, 6 and 9 and come from different modules.
    EXPECT_EQ(max_local_symbols_used, 2u);
    EXPECT_EQ(max_local_names_used, 6u);
    EXPECT_EQ(max_token_space_used, 9u);
}

// ---- Name string space ----

TEST_F(SymtabTest, NamesGrowFromBothEnds)
{
    const char *l1 = save_local_name("AB");
    const char *l2 = save_local_name("CDE");
    const char *g1 = save_global_name("FG");
    const char *g2 = save_global_name("H");
    EXPECT_STREQ(l1, "AB");
    EXPECT_STREQ(l2, "CDE");
    EXPECT_STREQ(g1, "FG");
    EXPECT_STREQ(g2, "H");
    // Local names grow upwards from the start: AB and its zero take 3, so the next name begins 3
    // further on.
    EXPECT_EQ(l2, l1 + 3);
    // Global names grow downwards from the end. FG takes the last 3 characters, and H with its
    // zero goes in the 2 before them.
    EXPECT_EQ(g1, l1 + NAMESPACESZ - 3);
    EXPECT_EQ(g2, g1 - 2);
    EXPECT_EQ(local_names_used(), 7u);
    EXPECT_EQ(global_names_used(), 5u);
    // This also brings the count of global symbols to zero, since those symbols point at the names
    // being dropped.
    reset_global_names();
    EXPECT_EQ(global_names_used(), 0u);
    EXPECT_EQ(global_symbols_used(), 0u);
}

TEST_F(SymtabDeathTest, LocalNameMayEndExactlyAtTheGlobalPart)
{
    save_global_name("GLOBAL");
    // The 7 is GLOBAL with its zero. What remains is the gap between the two parts.
    size_t room = NAMESPACESZ - 7 - local_names_used();
    std::string fits(room - 1, 'A');  // with its zero it fills the gap
    EXPECT_STREQ(save_local_name(fits.c_str()), fits.c_str());
    EXPECT_EQ(local_names_used() + global_names_used(), (unsigned long)NAMESPACESZ);
    // Even an empty name needs a character for its zero, so with the gap filled both ends must
    // refuse it.
    EXPECT_RUN_END(save_local_name(""), 1, "^\noops: out of stringspace\n$");
    EXPECT_RUN_END(save_global_name(""), 1,
                "^\noops: out of global stringspace\\.\n$");
}

TEST_F(SymtabDeathTest, OneCharacterTooManyEndsTheRun)
{
    save_local_name("LOCAL");
    // LOCAL takes 6, so a name of room characters fits but for its zero, which is the smallest
    // excess possible.
    size_t room = NAMESPACESZ - 6;
    EXPECT_RUN_END(save_local_name(std::string(room, 'A').c_str()), 1,
                "^\noops: out of stringspace\n$");
    EXPECT_RUN_END(save_global_name(std::string(room, 'A').c_str()), 1,
                "^\noops: out of global stringspace\\.\n$");
    // The tokenizer's path reaches the same limit.
    EXPECT_RUN_END(lookup_identifier(std::string(room, 'A').c_str()), 1,
                "^\noops: out of stringspace\n$");
    // One character less fits exactly. This also shows that the refused names above took no space
    // in this process.
    EXPECT_STREQ(save_global_name(std::string(room - 1, 'B').c_str()), std::string(room - 1, 'B').c_str());
}

// ---- Table limits ----

TEST_F(SymtabDeathTest, LocalTableHoldsItsCapacityAndNoMore)
{
    int s = lookup_identifier("X");
    // The same slot is used throughout, so the test fills the symbol table without using up names.
    // Each new symbol takes over the slot's link, which is why the last entry is the one found
    // there.
    for (int i = 0; i < LOCALSYMSZ; ++i)
        new_local(s, type_undf, class_variable);
    EXPECT_EQ(local_symbols_used(), (unsigned long)LOCALSYMSZ);
    EXPECT_EQ(hash_table[s].local, &local_symtab[LOCALSYMSZ - 1]);
    EXPECT_RUN_END(new_local(s, type_undf, class_variable), 1,
                "^\nOops! out of space in local symbol table\\.\n$");
    // Y has no symbol yet, so ensure_local has to make one and runs into the same limit.
    EXPECT_RUN_END(ensure_local(lookup_identifier("Y")), 1,
                "^\nOops! out of space in local symbol table\\.\n$");
}

TEST_F(SymtabDeathTest, GlobalTableHoldsItsCapacityAndNoMore)
{
    int s = lookup_identifier("G");
    for (int i = 0; i < GLOBALSYMSZ; ++i)
        new_global(s, type_undf, class_subprog);
    EXPECT_EQ(global_symbols_used(), (unsigned long)GLOBALSYMSZ);
    EXPECT_EQ(hash_table[s].global, &global_symtab[GLOBALSYMSZ - 1]);
    // Common blocks draw on the same table as subprograms, so a common entry is refused as well.
    EXPECT_RUN_END(new_global(s, type_comm, class_common), 1,
                "^\nOops! out of space in global symbol table\\.\n$");
}

// ---- Token lists ----

TEST_F(SymtabTest, ListLengthAndReverse)
{
    Token t[3]{};
    for (int i = 0; i < 3; ++i) {
        t[i].value.ival = i;
        t[i].next = i < 2 ? &t[i + 1] : nullptr;
    }
    EXPECT_EQ(list_length(nullptr), 0);
    EXPECT_EQ(list_length(&t[2]), 1);
    EXPECT_EQ(list_length(&t[0]), 3);
    // The tokens are relinked in place and nothing is copied. The old head becomes the tail and
    // gets a null link; without that the list would run in a circle.
    Token *head = reverse_list(&t[0]);
    EXPECT_EQ(head, &t[2]);
    EXPECT_EQ(head->next, &t[1]);
    EXPECT_EQ(head->next->next, &t[0]);
    EXPECT_EQ(t[0].next, nullptr);
    EXPECT_EQ(reverse_list(nullptr), nullptr);
}

TEST_F(SymtabTest, NewTokenListRecordTakesLineAndFileBeingRead)
{
    const char *saved = reading_file_name;
    reading_file_name = "inc.h";
    Token t{};
    t.line = 42;
    TokenListRecord *r = new_token_list_record(&t);
    // The variable is put back before the checks. The record still shows inc.h, because it took
    // the name when it was made.
    reading_file_name = saved;
    EXPECT_EQ(r->line, 42u);
    EXPECT_STREQ(r->file_name, "inc.h");
    EXPECT_EQ(r->tokens, nullptr);
    EXPECT_EQ(r->next, nullptr);
    EXPECT_FALSE(r->declared_external || r->passed_as_argument);

    // Many headers in one module are all fresh and distinct.
    std::vector<TokenListRecord *> made;
    for (unsigned i = 0; i < 600; ++i) {
        // One token serves for all the records, so each must copy the line when it is made; a
        // pointer to the token would leave them all with the last line.
        t.line = i;
        made.push_back(new_token_list_record(&t));
        made.back()->next = i ? made[i - 1] : nullptr;
        EXPECT_EQ(made.back()->tokens, nullptr);
    }
    // The second pass runs after all 600 exist, which catches a later record that was laid over an
    // earlier one.
    for (unsigned i = 0; i < 600; ++i) {
        EXPECT_EQ(made[i]->line, i);
        EXPECT_EQ(made[i]->next, i ? made[i - 1] : nullptr);
    }
}

// ---- Codes ----

TEST(SymtabCodes, PrintNamesSizesAndPacking)
{
    // The position in the list is the type code, so both arrays must stay in code order. The
    // unused code 15 has an empty name and size 0.
    const char *types[] = {"undf", "intg", "real", "dble", "cplx", "logl", "char", "holl",
                           "genr", "subr", "comm", "prog", "data", "labl", "naml", ""};
    const int sizes[] = {0, 4, 4, 8, 8, 4, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int t = 0; t < 16; ++t) {
        EXPECT_STREQ(data_type_name(t), types[t]) << t;
        EXPECT_EQ(type_size_table[t], sizes[t]) << t;
    }
    const char *classes[] = {"", "subprog", "common", "stmt fun", "label", "namelist", ""};
    for (int c = 0; c < 7; ++c)
        EXPECT_STREQ(storage_class_name(c), classes[c]) << c;

    // Class 4 in the upper half and type 13 in the lower half give 0x4D, and the two calls below
    // take the halves apart again.
    EXPECT_EQ(type_byte(type_labl, class_label), 0x4D);
    EXPECT_EQ(data_type(0x4D), type_labl);
    EXPECT_EQ(storage_class(0x4D), class_label);
    EXPECT_EQ(make_dims(0, 1), DIMS_SCALAR);
    // The number of dimensions is in the lowest four bits and the size above them: 50 * 16 + 2 =
    // 802, which is 0x322.
    EXPECT_EQ(make_dims(2, 50), 0x322u);
    EXPECT_EQ(dim_count(0x322), 2u);
    EXPECT_EQ(dim_size(0x322), 50u);
}

}  // namespace
