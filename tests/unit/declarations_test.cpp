// The declaration operations on hand-made identifier tokens and list values,
// checked on the symbol tables and on the messages they print.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/run.h"
#include "base/options.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "symtab/declarations.h"
#include "symtab/symtab.h"
#include "symtab/intrinsics.h"
#include "typing/typing.h"

#include "test_support.h"

namespace {

// Rows as the intrinsic table has them; enough for the type checks.
const IntrinsicEntry SIN_ROW = {"SIN", 1, 0x1C, type_genr};
// The result type here is a specific one, integer, while SIN_ROW has the generic type_genr. The
// two rows thus exercise both ways a declared type is judged: SIN takes real or complex and
// refuses integer, IABS takes integer and refuses real.
const IntrinsicEntry IABS_ROW = {"IABS", 1, 0x02, type_intg};

// Fixture for the operations of declarations.h. The tests build tokens by hand, call the
// operations in the order statements would appear in a module, then look at the symbol table
// entries. printed() hands over the text reported since it was last called, so a test with several
// steps checks each step's messages apart.
class Decl : public test_support::ModuleFixture {
protected:
    // An identifier token as the tokenizer makes it.
    Token *name(const char *text, unsigned line = 1, unsigned col = 7) { return ident(text, line, col); }
    // A list value as the parser builds it: items prepended, last first.
    Token *list(std::initializer_list<const char *> items)
    {
        // The list value is a head token that names nothing; the items hang from its next. An
        // empty list therefore leaves next null, and tests that want the first item use
        // value->next.
        Token *value = keep(Token{});
        for (const char *item : items) {
            Token *record = name(item);
            // Each item goes in front of those before it, so list({"X", "Y"}) gives head, Y, X.
            // Tests of argument and common lists expect this reversed order.
            record->next = value->next;
            value->next = record;
        }
        return value;
    }
    // A dimension list as the declarations take it: the number of dimensions travels in tclass and
    // the total size in subclass. A size of 0 stands for an adjustable array.
    Token *dims(int count, unsigned size)
    {
        Token t{};
        t.tclass = count;
        t.subclass = size;
        return keep(t);
    }
    // Typed value of an integer literal, as the expression rules leave it.
    Token *int_const(int v, unsigned line = 1, unsigned col = 11)
    {
        Token t{};
        t.tclass = type_byte(type_intg, class_variable);
        // These flags make the value count as a constant; the type alone does not.
        // IntegerParameterNeedsAConstantValue clears them to get an integer that is no constant.
        t.subclass = const_value | constant_expr | literal_number;
        t.value.ival = v;
        t.line = line;
        t.col = (uint8_t)col;
        return keep(t);
    }

    // Looking up a name enters it in the hash table if it is new, so the helpers below also work
    // for names never declared and then give null.
    static int slot(const char *text) { return lookup_identifier(text); }
    // One slot carries separate pointers for the local, local common, global and global common
    // entries of a name. A test has to ask for the right one: a common block never shows up
    // through local() or global().
    static LocalSymbol *local(const char *text) { return hash_table[slot(text)].local; }
    static LocalSymbol *common(const char *text) { return hash_table[slot(text)].local_common; }
    static GlobalSymbol *global(const char *text) { return hash_table[slot(text)].global; }

    // Makes the entry directly instead of through declare_intrinsic, so a test can choose the row
    // and needs no intrinsic hash table built first.
    LocalSymbol *intrinsic_entry(const char *text, const IntrinsicEntry *row)
    {
        LocalSymbol *e = new_local(slot(text), type_undf, class_subprog);
        e->intrinsic = 1;
        e->info.intrinsic = row;
        return e;
    }
};

// Starts at the token it is given and counts it as an item. Pass the next of a list value or the
// tokens of a header, not the list value itself.
std::vector<std::string> names_of(const Token *head)
{
    std::vector<std::string> v;
    for (; head; head = head->next)
        v.push_back(slot_name(head->value.slot));
    return v;
}

// Counts the entries equivalenced with e, e included. A name in no EQUIVALENCE links to itself and
// gives 1. The walk ends only on coming back to e, so a null or broken link would crash or hang
// the test rather than fail it.
int ring_size(const LocalSymbol *e)
{
    int n = 1;
    for (const LocalSymbol *p = e->equiv_next; p != e; p = p->equiv_next)
        n++;
    return n;
}

using Names = std::vector<std::string>;

// ---- Type statements ----

TEST_F(Decl, FirstTypeStandsAndARedeclarationIsReported)
{
    declare_type(name("X", 2, 15), type_intg);
    declare_type(name("X", 3, 12), type_real);
    EXPECT_EQ(printed(), "\nError near line 3 col 12: Symbol redeclared:  X");
    EXPECT_EQ(file_error_count, 1u);
    EXPECT_EQ(local("X")->type, type_byte(type_intg, class_variable));
}

// EXTERNAL comes first and leaves an untyped subprogram. The type statement may fill in only the
// type half of the byte: resetting the class to variable would lose the procedure.
TEST_F(Decl, TypeOfAnUntypedEntryKeepsItsClass)
{
    declare_external(name("F"));
    declare_type(name("F"), type_dble);
    EXPECT_EQ(local("F")->type, type_byte(type_dble, class_subprog));
    EXPECT_EQ(printed(), "");
}

TEST_F(Decl, TypeOfAnIntrinsicMustFitItsResultOrArguments)
{
    struct Case {
        const char *name;
        const IntrinsicEntry *row;
        int type;
        const char *message;
    } cases[] = {
        {"SIN", &SIN_ROW, type_real, ""},
        {"SIN", &SIN_ROW, type_cplx, ""},
        {"SIN", &SIN_ROW, type_intg,
         "\nWarning near line 1 col 7: Declared type  intg  is invalid for intrinsic function:  SIN"},
        {"IABS", &IABS_ROW, type_intg, ""},
        {"IABS", &IABS_ROW, type_real,
         "\nWarning near line 1 col 7: Declared type  real  is invalid for intrinsic function:  IABS"},
    };
    for (const Case &c : cases) {
        // SIN and IABS come up more than once, so each case needs a fresh entry; otherwise the
        // type left by the case before would make the next one a redeclaration.
        clear_local_tables();
        LocalSymbol *e = intrinsic_entry(c.name, c.row);
        declare_type(name(c.name), c.type);
        EXPECT_EQ(printed(), c.message) << c.name << " " << c.type;
        // The declaration goes through either way.
        EXPECT_EQ(data_type(e->type), c.type) << c.name;
        // Giving the entry a type must leave its table row in place, since a later check has only
        // that row to go by.
        EXPECT_EQ(e->info.intrinsic, c.row);
    }
}

// ---- Dimensions ----

TEST_F(Decl, DimensionWordHoldsCountAndSize)
{
    declare_dimensions(name("A"), dims(2, 50));
    declare_dimensions(name("B"), dims(1, 0));  // adjustable
    EXPECT_TRUE(local("A")->array);
    // The count sits in the low four bits and the size above them: 50 shifted by 4 is 800, plus 2
    // dimensions makes 802. B, with size 0, is left with its count alone, 1.
    EXPECT_EQ(local("A")->info.dims, (50u << 4) | 2u);
    EXPECT_EQ(local("B")->info.dims, 1u);
    EXPECT_EQ(printed(), "");
}

TEST_F(Decl, SecondDimensioningIsReportedAndTheFirstStays)
{
    declare_type(name("A"), type_real);
    declare_dimensions(name("A"), dims(1, 10));
    declare_dimensions(name("A", 4, 18), dims(1, 20));
    // An adjustable array has size 0, so a second dimensioning must be noticed by something other
    // than a nonzero size. The word kept for B is still the first one, with count 1 and not 2.
    declare_dimensions(name("B"), dims(1, 0));
    declare_dimensions(name("B", 5, 9), dims(2, 0));
    EXPECT_EQ(printed(),
              "\nError near line 4 col 18: Array redimensioned"
              "\nError near line 5 col 9: Array redimensioned");
    EXPECT_EQ(local("A")->info.dims, make_dims(1, 10));
    EXPECT_EQ(local("B")->info.dims, make_dims(1, 0));
}

TEST_F(Decl, OnlyAVariableCanBeDimensioned)
{
    declare_external(name("F"));
    // Kept to show that the refused dimensioning leaves info alone. A dimension word stored there
    // would destroy the chain of headers that EXTERNAL began.
    TokenListRecord *chain = local("F")->info.toklist;
    declare_dimensions(name("F", 6, 20), dims(1, 10));
    EXPECT_EQ(printed(), "\nError near line 6 col 20: Entity cannot be dimensioned:  F");
    EXPECT_FALSE(local("F")->array);
    EXPECT_EQ(local("F")->info.toklist, chain);
}

TEST_F(Decl, DummyArgumentKeepsWhatItHad)
{
    declare_type(name("X"), type_logl);
    declare_argument(name("X"));
    declare_argument(name("Y"));
    EXPECT_TRUE(local("X")->dummy_arg);
    EXPECT_EQ(local("X")->type, type_byte(type_logl, class_variable));
    EXPECT_TRUE(local("Y")->dummy_arg);
    EXPECT_EQ(local("Y")->type, type_byte(type_undf, class_variable));
}

// ---- COMMON ----

TEST_F(Decl, CommonBlockGetsBothEntriesAndOneHeaderPerStatement)
{
    // Kept in variables so that the header can be compared with the very list passed in, not just
    // with its names.
    Token *first = list({"X", "Y"});
    Token *second = list({"Z"});
    declare_common_block(name("CB", 3, 14), first);
    declare_common_block(name("CB", 8, 14), second);
    declare_common_block(name("CB", 9, 14), nullptr);  // SAVE /CB/

    GlobalSymbol *g = hash_table[slot("CB")].global_common;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->type, type_byte(type_comm, class_common));
    // Three statements name the block, but it has one global entry, and that entry is reached only
    // through global_common.
    EXPECT_EQ(global_symbol_count, 1);
    EXPECT_EQ(global("CB"), nullptr);
    EXPECT_EQ(local("CB"), nullptr);

    LocalSymbol *c = common("CB");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->type, type_byte(type_comm, class_common));
    EXPECT_TRUE(c->used && c->set);
    TokenListRecord *h = c->info.toklist;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->line, 8u);
    EXPECT_EQ(h->tokens, second->next);
    ASSERT_NE(h->next, nullptr);
    EXPECT_EQ(h->next->line, 3u);
    EXPECT_EQ(names_of(h->next->tokens), (Names{"Y", "X"}));
    EXPECT_EQ(h->next->next, nullptr);
}

TEST_F(Decl, CommonBlockAndVariableShareASlotApart)
{
    // The case COMMON /X/ X: block and variable have the same name and so the same slot. Only the
    // variable may be marked in_common; the block's entry must stay untouched by it.
    declare_common_block(name("X"), list({"X"}));
    declare_in_common(name("X"));
    ASSERT_NE(local("X"), nullptr);
    EXPECT_NE(local("X"), common("X"));
    EXPECT_TRUE(local("X")->in_common);
    EXPECT_FALSE(common("X")->in_common);
}

TEST_F(Decl, WhatCannotGoInCommon)
{
    struct Case {
        const char *what;
        void (*prepare)(LocalSymbol *);
        const char *message;
    } cases[] = {
        {"plain", [](LocalSymbol *) {}, ""},
        {"already in common", [](LocalSymbol *e) { e->in_common = 1; },
         "\nError near line 2 col 30: Variable cannot be in two different common blocks"},
        {"dummy", [](LocalSymbol *e) { e->dummy_arg = 1; },
         "\nError near line 2 col 30: Item cannot be placed in common"},
        {"parameter", [](LocalSymbol *e) { e->parameter = 1; },
         "\nError near line 2 col 30: Item cannot be placed in common"},
        {"entry point", [](LocalSymbol *e) { e->entry_point = 1; },
         "\nError near line 2 col 30: Item cannot be placed in common"},
        {"external", [](LocalSymbol *e) { e->external = 1; },
         "\nError near line 2 col 30: Item cannot be placed in common"},
        {"intrinsic", [](LocalSymbol *e) { e->intrinsic = 1; },
         "\nError near line 2 col 30: Item cannot be placed in common"},
    };
    // V is made anew for each case, with a single flag set by hand, so a message can come only
    // from that flag. A name already in common gets a wording of its own; the other five share
    // one.
    for (const Case &c : cases) {
        clear_local_tables();
        LocalSymbol *e = new_local(slot("V"), type_undf, class_variable);
        c.prepare(e);
        declare_in_common(name("V", 2, 30));
        EXPECT_EQ(printed(), c.message) << c.what;
        EXPECT_TRUE(e->in_common) << c.what;  // marked all the same
    }
}

TEST_F(Decl, SameBlockNamingAVariableTwiceIsReported)
{
    declare_in_common(name("X", 1, 20));
    declare_in_common(name("X", 1, 23));
    // The items are declared before the block that holds them. The error has already come from the
    // second X, because the entry records only that it is in common and not in which block; adding
    // the block reports nothing more.
    declare_common_block(name("A"), list({"X", "X"}));
    EXPECT_EQ(printed(), "\nError near line 1 col 23: Variable cannot be in two different common blocks");
}

TEST_F(Decl, CommonMembershipCoversTheEquivalenceRing)
{
    // Here the ring exists before COMMON names one member, so the marking has to go round the
    // ring. PairsJoinRingsAndSpreadCommonMembership covers the opposite order, where joining
    // spreads the mark.
    equivalence_pair(name("A"), name("B"));
    declare_in_common(name("B"));
    EXPECT_TRUE(local("A")->in_common);
    EXPECT_TRUE(local("B")->in_common);
}

// ---- EQUIVALENCE ----

TEST_F(Decl, PairsJoinRingsAndSpreadCommonMembership)
{
    declare_in_common(name("D"));
    equivalence_pair(name("A"), name("B"));
    EXPECT_FALSE(local("A")->in_common);
    equivalence_pair(name("B"), name("D"));
    EXPECT_EQ(ring_size(local("A")), 3);
    for (const char *n : {"A", "B", "D"})
        EXPECT_TRUE(local(n)->in_common) << n;
    // The ring holds exactly these three.
    std::vector<const LocalSymbol *> seen;
    const LocalSymbol *p = local("A");
    // The test stands at the end because the walk starts on the entry that also ends it; with the
    // test on top nothing would be visited.
    do {
        seen.push_back(p);
        p = p->equiv_next;
    } while (p != local("A"));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), local("D")), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), local("B")), 1);
    EXPECT_EQ(printed(), "");
}

TEST_F(Decl, RepeatedPairLeavesTheRingWhole)
{
    equivalence_pair(name("A"), name("B"));
    equivalence_pair(name("A"), name("D"));
    // Both names already stand in one ring. Joining by swapping links would split it here: with A
    // to D to B and back to A, swapping the links of A and B leaves A alone and B with D. Pairs
    // within one ring must therefore change nothing.
    equivalence_pair(name("A"), name("B"));
    equivalence_pair(name("D"), name("B"));
    EXPECT_EQ(ring_size(local("A")), 3);
    EXPECT_EQ(ring_size(local("D")), 3);
}

TEST_F(Decl, IllegalEquivalences)
{
    struct Case {
        const char *what;
        void (*prepare)(LocalSymbol *);
    } cases[] = {
        {"parameter", [](LocalSymbol *e) { e->parameter = 1; }},
        {"entry point", [](LocalSymbol *e) { e->entry_point = 1; }},
        {"dummy", [](LocalSymbol *e) { e->dummy_arg = 1; }},
        {"external", [](LocalSymbol *e) { e->external = 1; }},
    };
    for (const Case &c : cases) {
        // The forbidden name is tried on either side of the pair. The message gives the position
        // of the first name, column 19, even when the second one is at fault, and W stays in a
        // ring of its own.
        for (bool on_first : {true, false}) {
            clear_local_tables();
            LocalSymbol *w = new_local(slot("W"), type_undf, class_variable);
            c.prepare(w);
            Token *first = on_first ? name("W", 4, 19) : name("V", 4, 19);
            Token *other = on_first ? name("V", 4, 22) : name("W", 4, 22);
            equivalence_pair(first, other);
            EXPECT_EQ(printed(), "\nError near line 4 col 19: illegal to equivalence these") << c.what;
            EXPECT_EQ(ring_size(w), 1) << c.what;
        }
    }
    clear_local_tables();
    // A name paired with itself is refused as well, though nothing else about it is wrong.
    equivalence_pair(name("X", 2, 19), name("X", 2, 22));
    EXPECT_EQ(printed(), "\nError near line 2 col 19: illegal to equivalence these");
    EXPECT_EQ(ring_size(local("X")), 1);
}

TEST_F(Decl, RejectedPairStillSpreadsCommonToTheFirstRing)
{
    // P is put in common first and made a parameter by hand afterwards, which makes the pair with
    // A illegal. The refusal stops the rings from joining, so A's ring stays at 2, but P's common
    // mark still reaches both A and B.
    declare_in_common(name("P"));
    local("P")->parameter = 1;
    equivalence_pair(name("A"), name("B"));
    equivalence_pair(name("A"), name("P"));
    EXPECT_TRUE(local("A")->in_common);
    EXPECT_TRUE(local("B")->in_common);
    EXPECT_EQ(ring_size(local("A")), 2);
}

// ---- EXTERNAL and INTRINSIC ----

TEST_F(Decl, ExternalMakesASubprogramWithAGlobalAndAHeader)
{
    declare_external(name("F", 7, 16));
    LocalSymbol *e = local("F");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, type_byte(type_undf, class_subprog));
    EXPECT_TRUE(e->external && e->declared_external);
    ASSERT_NE(global("F"), nullptr);
    EXPECT_EQ(global("F")->type, type_byte(type_undf, class_subprog));
    // The header records the declaration itself. Its null tokens mean that no argument list came
    // with it, and declared_external tells it from the header of a call.
    TokenListRecord *h = e->info.toklist;
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->declared_external);
    EXPECT_FALSE(h->passed_as_argument);
    EXPECT_EQ(h->tokens, nullptr);
    EXPECT_EQ(h->line, 7u);
    EXPECT_EQ(h->next, nullptr);
    EXPECT_EQ(printed(), "");
}

TEST_F(Decl, ExternalTurnsAVariableIntoATypedSubprogram)
{
    declare_type(name("G"), type_real);
    declare_dimensions(name("G"), dims(1, 5));
    // The name is a typed array by now. Only its type may survive: the class turns to subprogram,
    // and the new header must not take the old dimension word for the next header of the chain.
    declare_external(name("G"));
    LocalSymbol *e = local("G");
    EXPECT_EQ(e->type, type_byte(type_real, class_subprog));
    // The dimension word is gone; the chain holds the one EXTERNAL header.
    ASSERT_NE(e->info.toklist, nullptr);
    EXPECT_EQ(e->info.toklist->next, nullptr);
}

TEST_F(Decl, ExternalOfAnInvokedSubprogramAddsToItsChain)
{
    // Builds by hand what an earlier call would leave: a local subprogram with one header and a
    // global entry. EXTERNAL must reuse the global entry, keeping the count at 1, and put its
    // header in front of the call.
    LocalSymbol *e = new_local(slot("S"), type_undf, class_subprog);
    TokenListRecord *call = new_token_list_record(name("S"));
    e->info.toklist = call;
    new_global(slot("S"), type_undf, class_subprog);
    declare_external(name("S"));
    EXPECT_EQ(global_symbol_count, 1);
    ASSERT_NE(e->info.toklist, call);
    EXPECT_EQ(e->info.toklist->next, call);
}

TEST_F(Decl, DummyProcedureStaysOutOfTheGlobalTable)
{
    // A dummy procedure stands for whatever the caller passes, so its name says nothing about a
    // global of that name. The flags are set, but neither a global entry nor a header is made.
    declare_argument(name("P"));
    declare_external(name("P"));
    EXPECT_TRUE(local("P")->external && local("P")->declared_external);
    EXPECT_EQ(global("P"), nullptr);
    EXPECT_EQ(local("P")->info.toklist, nullptr);
}

TEST_F(Decl, ExternalAndIntrinsicExcludeEachOther)
{
    declare_external(name("F"));
    declare_intrinsic(name("F", 3, 17));
    EXPECT_EQ(printed(),
              "\nError near line 3 col 17: Cannot declare same subprogram both intrinsic and external: F");
    EXPECT_FALSE(local("F")->intrinsic);

    // The other order: an intrinsic later named in EXTERNAL. It keeps its row and gets no global
    // entry, yet declared_external is set in spite of the error.
    LocalSymbol *e = intrinsic_entry("SIN", &SIN_ROW);
    declare_external(name("SIN", 4, 16));
    EXPECT_EQ(printed(),
              "\nError near line 4 col 16: Cannot declare same subprogram both intrinsic and external: SIN");
    EXPECT_FALSE(e->external);
    EXPECT_TRUE(e->declared_external);
    EXPECT_EQ(e->info.intrinsic, &SIN_ROW);
    EXPECT_EQ(global("SIN"), nullptr);
}

TEST_F(Decl, UnknownIntrinsicIsTreatedAsExternal)
{
    declare_intrinsic(name("FOO", 2, 17));
    EXPECT_EQ(printed(), "\nWarning near line 2 col 17: Unknown intrinsic function:  FOO \nTreated as if user-defined");
    // An unknown name is a warning and not an error, because it can still be handled: from here on
    // it has the flags, global entry and header that an EXTERNAL statement would give it.
    EXPECT_EQ(file_warning_count, 1u);
    LocalSymbol *e = local("FOO");
    EXPECT_FALSE(e->intrinsic);
    EXPECT_TRUE(e->external && e->declared_external);
    EXPECT_EQ(e->type, type_byte(type_undf, class_subprog));
    ASSERT_NE(global("FOO"), nullptr);
    ASSERT_NE(e->info.toklist, nullptr);
    EXPECT_TRUE(e->info.toklist->declared_external);
}

TEST_F(Decl, KnownIntrinsicHoldsItsTableRow)
{
    // find_intrinsic searches the hash table, so that has to be built before the lookup here and
    // before declare_intrinsic.
    build_intrinsic_hash();
    const IntrinsicEntry *row = find_intrinsic("SIN");
    ASSERT_NE(row, nullptr);
    declare_type(name("SIN"), type_real);
    declare_intrinsic(name("SIN"));
    LocalSymbol *e = local("SIN");
    // declared_external is set by INTRINSIC too, so it alone does not make a name external; the
    // intrinsic and external flags tell the two apart.
    EXPECT_TRUE(e->intrinsic && e->declared_external);
    EXPECT_FALSE(e->external);
    EXPECT_EQ(e->info.intrinsic, row);
    EXPECT_EQ(e->type, type_byte(type_real, class_subprog));
    EXPECT_EQ(global("SIN"), nullptr);
    EXPECT_EQ(printed(), "");

    // A type statement after INTRINSIC is checked against the row.
    declare_intrinsic(name("IABS"));
    declare_type(name("IABS", 3, 12), type_real);
    EXPECT_EQ(printed(), "\nWarning near line 3 col 12: Declared type  real  is invalid for intrinsic function:  IABS");
}

// ---- IMPLICIT ----

TEST_F(Decl, ImplicitSetsLettersUntilTheModuleEnds)
{
    set_implicit(type_intg, 'A', 'C');
    set_implicit(type_logl, 'X', 'X');
    EXPECT_EQ(implicit_types['A' - 'A'], type_intg);
    EXPECT_EQ(implicit_types['C' - 'A'], type_intg);
    EXPECT_EQ(implicit_types['D' - 'A'], type_real);
    EXPECT_EQ(implicit_types['X' - 'A'], type_logl);
    // The dummy has no type of its own. effective_type finds it from the first letter, B, which
    // lies in the range A to C just set to integer.
    declare_argument(name("BETA"));
    EXPECT_EQ(effective_type(local("BETA")), type_intg);
    clear_local_tables();
    EXPECT_EQ(implicit_types['B' - 'A'], type_real);
}

TEST_F(Decl, BackwardImplicitRangeChangesNothing)
{
    // set_implicit gets letters and no token, so its message takes the position from the reader's
    // current line and column. They are set here to make that position known.
    curr_line = 4;
    curr_col = 22;
    set_implicit(type_dble, 'Z', 'A');
    EXPECT_EQ(printed(), "\nError near line 4 col 22: IMPLICIT range must be in alphabetical order");
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(implicit_types[i], (i >= 'I' - 'A' && i <= 'N' - 'A') ? type_intg : type_real) << i;
}

// ---- PARAMETER and DATA names ----

TEST_F(Decl, IntegerParameterKeepsItsValue)
{
    define_parameter(name("N"), int_const(10));
    define_parameter(name("X"), int_const(3));   // real by the implicit rule
    declare_type(name("K"), type_real);
    define_parameter(name("K"), int_const(7));   // real by declaration
    // The rule for Z has to come before its definition. Whether a value is kept is settled when
    // the parameter is defined, by its type at that moment: N and Z keep 10 and -4, X and K are
    // real and stay at 0.
    set_implicit(type_intg, 'Z', 'Z');
    define_parameter(name("Z"), int_const(-4));
    EXPECT_EQ(local("N")->info.value, 10);
    EXPECT_TRUE(local("N")->parameter && local("N")->set);
    EXPECT_EQ(local("X")->info.value, 0);
    EXPECT_TRUE(local("X")->parameter && local("X")->set);
    EXPECT_EQ(local("K")->info.value, 0);
    EXPECT_EQ(local("Z")->info.value, -4);
    // A later type statement does not revalue it.
    declare_type(name("N"), type_real);
    EXPECT_EQ(local("N")->info.value, 10);
}

TEST_F(Decl, IntegerParameterNeedsAConstantValue)
{
    Token *value = int_const(5, 3, 24);
    value->subclass = 0;  // an integer variable, say
    define_parameter(name("N"), value);
    // The position is that of the value, column 24, not of the name. N becomes a parameter all the
    // same, with the value 0, so code that reads a parameter's value cannot take 0 as proof of a
    // definition.
    EXPECT_EQ(printed(), "\nError near line 3 col 24: constant expression required");
    EXPECT_EQ(local("N")->info.value, 0);
    EXPECT_TRUE(local("N")->parameter);
}

TEST_F(Decl, DataNameMustBeAParameterAndIsReportedOnce)
{
    check_parameter_name(name("M", 6, 20));
    // The first call has reported M and marked it a parameter, which is what keeps this second one
    // silent. M was never given a value, so its use counts as before set; N below was defined
    // first and does not.
    check_parameter_name(name("M", 7, 20));
    EXPECT_EQ(printed(), "\nError near line 6 col 20: must be a parameter");
    EXPECT_TRUE(local("M")->parameter);
    EXPECT_TRUE(local("M")->used);
    EXPECT_TRUE(local("M")->used_before_set);

    define_parameter(name("N"), int_const(2));
    check_parameter_name(name("N"));
    EXPECT_EQ(printed(), "");
    EXPECT_TRUE(local("N")->used);
    EXPECT_FALSE(local("N")->used_before_set);
}

TEST_F(Decl, DataNameMarksOnlyItsOwnEntry)
{
    equivalence_pair(name("A"), name("B"));
    // Use marks stop at the named entry, unlike in_common, which covers the whole equivalence
    // ring.
    check_parameter_name(name("A"));
    EXPECT_TRUE(local("A")->used);
    EXPECT_FALSE(local("B")->used);
    EXPECT_FALSE(local("B")->used_before_set);
}

// ---- NAMELIST ----

TEST_F(Decl, NamelistGroupHoldsItsItems)
{
    Token *items = list({"A", "B"});
    define_namelist(name("G", 3, 18), items);
    LocalSymbol *e = local("G");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, type_byte(type_naml, class_namelist));
    ASSERT_NE(e->info.toklist, nullptr);
    EXPECT_EQ(e->info.toklist->tokens, items->next);
    // The group keeps its items as the parser listed them, last first. Statement functions differ:
    // their dummies are turned into source order.
    EXPECT_EQ(names_of(e->info.toklist->tokens), (Names{"B", "A"}));
    EXPECT_EQ(e->info.toklist->line, 3u);
    EXPECT_EQ(printed(), "");
}

TEST_F(Decl, NamelistNameInUseIsReported)
{
    declare_type(name("G"), type_intg);
    define_namelist(name("G", 5, 19), list({"A"}));
    EXPECT_EQ(printed(), "\nError near line 5 col 19: name is already in use");
    EXPECT_EQ(local("G")->type, type_byte(type_intg, class_variable));
    EXPECT_EQ(local("G")->info.toklist, nullptr);
}

// ---- Module headers and ENTRY ----

TEST_F(Decl, SubroutineHeaderMakesBothEntries)
{
    Token *dummies = list({"X", "Y"});
    define_module(type_subr, name("S", 1, 18), dummies);
    // define_module has to come first, and the slot returned here is what define_entry later takes
    // as its module.
    EXPECT_EQ(mark_module_name(name("S")), slot("S"));
    ASSERT_NE(global("S"), nullptr);
    EXPECT_EQ(global("S")->type, type_byte(type_subr, class_subprog));
    LocalSymbol *e = local("S");
    ASSERT_NE(e, nullptr);
    // Within its own module the name is of class variable, marked as an entry point; only the
    // global entry is a subprogram. Code that looks for the module's own name must go by
    // entry_point and not by the local class.
    EXPECT_EQ(e->type, type_byte(type_subr, class_variable));
    EXPECT_TRUE(e->entry_point);
    EXPECT_FALSE(e->used || e->library);
    ASSERT_NE(e->info.toklist, nullptr);
    EXPECT_EQ(e->info.toklist->tokens, dummies->next);
    EXPECT_EQ(e->info.toklist->line, 1u);
    EXPECT_EQ(e->info.toklist->next, nullptr);
}

TEST_F(Decl, DefinitionOverridesTheTypeOfAnEarlierInvocation)
{
    new_global(slot("F"), type_real, class_subprog);
    // Clears the local entries but keeps the global one, as between two modules. The definition
    // then finds F as real from the call and must overwrite that type in place, without a second
    // global entry.
    clear_local_tables();  // the next module
    define_module(type_intg, name("F"), list({"A"}));
    EXPECT_EQ(global_symbol_count, 1);
    EXPECT_EQ(global("F")->type, type_byte(type_intg, class_subprog));
    EXPECT_EQ(local("F")->type, type_byte(type_intg, class_variable));
}

TEST_F(Decl, MainProgramIsUsedAndLibraryIsMarked)
{
    define_module(type_prog, name("P"), nullptr);
    EXPECT_TRUE(local("P")->used);
    EXPECT_FALSE(local("P")->library);
    ASSERT_NE(local("P")->info.toklist, nullptr);
    EXPECT_EQ(local("P")->info.toklist->tokens, nullptr);

    clear_local_tables();
    // The option is read when the module is defined, so it must be set before define_module. The
    // main program above was defined without it and is not marked.
    opt_library = 1;
    define_module(type_data, name("BD"), nullptr);
    EXPECT_TRUE(local("BD")->library);
    EXPECT_FALSE(local("BD")->used);
}

TEST_F(Decl, HeaderReplacesTheInfoOfAnEarlierVariable)
{
    // Leaves a dimension word in info, here 3 shifted by 4 plus 1, which is 49. The module's
    // header must begin a new chain and not take that word as its next link.
    declare_dimensions(name("E"), dims(1, 3));
    define_module(type_subr, name("E"), nullptr);
    LocalSymbol *e = local("E");
    ASSERT_NE(e->info.toklist, nullptr);
    EXPECT_EQ(e->info.toklist->next, nullptr);
}

TEST_F(Decl, EntryInASubroutineIsASecondEntryPoint)
{
    define_module(type_subr, name("S"), list({"X"}));
    int module = mark_module_name(name("S"));
    Token *dummies = list({"Y", "Z"});
    define_entry(name("E", 9, 13), dummies, module);
    EXPECT_EQ(global("E")->type, type_byte(type_subr, class_subprog));
    LocalSymbol *e = local("E");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->entry_point);
    // The entry takes its type from the module whose slot is passed in: in a subroutine it is a
    // subroutine too. In a function it stays untyped, as EntryInAFunctionIsUntyped shows.
    EXPECT_EQ(e->type, type_byte(type_subr, class_variable));
    EXPECT_EQ(e->info.toklist->tokens, dummies->next);
    EXPECT_EQ(e->info.toklist->line, 9u);
    EXPECT_EQ(printed(), "");
}

TEST_F(Decl, EntryInAFunctionIsUntyped)
{
    for (int ftype : {type_undf, type_intg, type_char}) {
        // F and E are defined again for each type, so the global table has to be emptied as well;
        // clearing the local tables alone would keep both names from the round before.
        reset_global_names();
        clear_local_tables();
        define_module(ftype, name("F"), list({"X"}));
        define_entry(name("E"), nullptr, mark_module_name(name("F")));
        EXPECT_EQ(global("E")->type, type_byte(type_undf, class_subprog)) << ftype;
        EXPECT_EQ(local("E")->type, type_byte(type_undf, class_variable)) << ftype;
        EXPECT_TRUE(local("E")->entry_point);
        // Typed later by a type statement, like any name.
        declare_type(name("E"), type_real);
        EXPECT_EQ(data_type(local("E")->type), type_real);
    }
    EXPECT_EQ(printed(), "");
}

TEST_F(Decl, EntryOutsideASubprogramIsReportedWithoutColumn)
{
    define_module(type_prog, name("P"), nullptr);
    define_entry(name("E", 5, 13), list({"X"}), mark_module_name(name("P")));
    clear_local_tables();
    define_module(type_data, name("BD"), nullptr);
    define_entry(name("E", 6, 13), nullptr, mark_module_name(name("BD")));
    clear_local_tables();
    // A slot of -1 means that no module is open. It must be caught before it is used as an index
    // into the hash table.
    define_entry(name("E", 7, 13), nullptr, -1);
    EXPECT_EQ(printed(),
              "\nError near line 5: You cannot have an entry statement here"
              "\nError near line 6: You cannot have an entry statement here"
              "\nError near line 7: You cannot have an entry statement here");
    EXPECT_EQ(local("E"), nullptr);
    // The local tables were cleared between the cases, so the check on local("E") covers just the
    // last one. The global table was not, so this one covers all three.
    EXPECT_EQ(global("E"), nullptr);
}

TEST_F(Decl, SecondDefinitionOfTheSameNameAddsAHeader)
{
    define_module(type_subr, name("S"), list({"A"}));
    TokenListRecord *first = local("S")->info.toklist;
    define_module(type_subr, name("S"), list({"B"}));
    ASSERT_NE(local("S")->info.toklist, first);
    EXPECT_EQ(local("S")->info.toklist->next, first);
}

// ---- Statement functions ----

TEST_F(Decl, StatementFunctionHoldsItsDummiesInSourceOrder)
{
    Token *dummies = list({"X", "Y", "Z"});
    define_stmt_function(name("F", 4, 7), dummies);
    LocalSymbol *e = local("F");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, type_byte(type_undf, class_stmt_fun));
    EXPECT_TRUE(e->external);
    ASSERT_NE(e->info.toklist, nullptr);
    EXPECT_EQ(names_of(e->info.toklist->tokens), (Names{"X", "Y", "Z"}));
    // The list is reversed in place: it arrives as Z, Y, X and the list value itself now leads to
    // X. A caller that still holds the value sees the new order.
    EXPECT_EQ(dummies->next, e->info.toklist->tokens);
    EXPECT_EQ(e->info.toklist->line, 4u);
    EXPECT_EQ(global("F"), nullptr);
}

TEST_F(Decl, StatementFunctionKeepsADeclaredType)
{
    declare_type(name("F"), type_intg);
    define_stmt_function(name("F"), list({"X"}));
    EXPECT_EQ(local("F")->type, type_byte(type_intg, class_stmt_fun));
    // Defining F again adds a header in front and keeps the older one behind it, so the current
    // dummies are always those of the first header.
    define_stmt_function(name("F"), list({"A", "B"}));
    TokenListRecord *h = local("F")->info.toklist;
    EXPECT_EQ(names_of(h->tokens), (Names{"A", "B"}));
    ASSERT_NE(h->next, nullptr);
    EXPECT_EQ(names_of(h->next->tokens), (Names{"X"}));
}

TEST_F(Decl, ClearingUsedBeforeSetSparesParametersAndProcedures)
{
    check_parameter_name(name("M"));   // a parameter now, used before set
    declare_argument(name("X"));
    // The marks on X, G and F are set by hand; M has its own from the check above. That gives one
    // marked entry of each kind, and the sweep may clear only the plain variable X.
    local("X")->used_before_set = 1;
    declare_external(name("G"));
    local("G")->used_before_set = 1;
    define_stmt_function(name("F"), list({"X"}));
    local("F")->used_before_set = 1;
    clear_used_before_set();
    EXPECT_FALSE(local("X")->used_before_set);
    EXPECT_TRUE(local("M")->used_before_set);
    EXPECT_TRUE(local("G")->used_before_set);
    EXPECT_TRUE(local("F")->used_before_set);
}

}  // namespace
