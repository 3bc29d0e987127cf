// The pieces of the end-of-module report on hand-made local tables: the
// name sort, the column layouts, the usage list filters, the six-character
// clash search, the common layout check and the resource peaks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "report/module_report.h"
#include "base/run.h"
#include "base/options.h"
#include "symtab/symtab.h"

#include "test_support.h"

namespace {

// Gives each test empty tables and a captured output. Symbols are made by hand and passed to the
// report's functions in plain arrays, so a test decides both their order and their flags.
class Report : public test_support::MessageCapture {
protected:
    void SetUp() override
    {
        test_support::reset_run_state();
        MessageCapture::SetUp();
        // The tests compare this counter with absolute numbers, so it has to start from zero.
        file_warning_count = 0;
    }
    void TearDown() override
    {
        MessageCapture::TearDown();
        test_support::reset_run_state();
    }

    // A local entry as the declarations make it.
    static LocalSymbol *sym(const char *name, int type = type_undf, int cls = class_variable)
    {
        // Each call makes a new entry, even for a name already in use. That is how a variable and
        // a common block of the same name come about in the tests below.
        return new_local(lookup_identifier(name), type, cls);
    }
    static LocalSymbol *array(const char *name, int type, unsigned dims)
    {
        LocalSymbol *s = sym(name, type);
        s->array = 1;
        // Only the number of dimensions shows up in the variable table, so the size given here
        // does not matter to the expected text.
        s->info.dims = make_dims(dims, 10);
        return s;
    }
};

// Copies the names out so that a whole list can be compared, and printed on failure, in one step.
std::vector<std::string> names(LocalSymbol *const *symbols, int count)
{
    std::vector<std::string> v;
    for (int i = 0; i < count; ++i)
        v.push_back(symbols[i]->name);
    return v;
}

// ---- Sorting and names ----

TEST_F(Report, SortIsByBytesAndKeepsEqualNamesInOrder)
{
    // A variable and a common block may share a name; they must stay in
    // the order given.
    LocalSymbol *var_b = sym("B");
    LocalSymbol *common_b = sym("B", type_comm, class_common);
    std::vector<LocalSymbol *> v = {sym("D"), var_b, sym("A_"), common_b, sym("AB"),
                                    sym("%BLANK", type_comm, class_common), sym("B1")};
    sort_by_name(v.data(), (int)v.size());
    // Byte order puts % before the letters and the underscore after the capitals, so AB comes
    // before A_. A name that is the beginning of another comes first, as B before B1.
    EXPECT_EQ(names(v.data(), (int)v.size()),
              (std::vector<std::string>{"%BLANK", "AB", "A_", "B", "B", "B1", "D"}));
    // The two entries called B look alike in the list of names, so only their addresses show that
    // they kept their order.
    EXPECT_EQ(v[3], var_b);
    EXPECT_EQ(v[4], common_b);

    // The array is full but the count is zero: the count alone decides how much is sorted.
    sort_by_name(v.data(), 0);  // nothing to do, nothing touched
    LocalSymbol *one[] = {var_b};
    sort_by_name(one, 1);
    EXPECT_EQ(one[0], var_b);
}

// Letters of either case and digits are standard. Anything else makes a name odd, including a
// blank or the percent sign of %BLANK, and the empty name is not odd.
TEST_F(Report, NonstandardCharacters)
{
    struct Case {
        const char *name;
        bool odd;
    } cases[] = {{"", false},     {"ABC123", false}, {"abc", false}, {"A_B", true},
                 {"%BLANK", true}, {"X$", true},      {"A B", true}};
    for (const Case &c : cases)
        EXPECT_EQ(has_nonstandard_char(c.name), c.odd) << c.name;
}

// ---- Name lists ----

TEST_F(Report, NameListPutsFourShortNamesToALine)
{
    LocalSymbol *v[] = {sym("A"), sym("B"), sym("C"), sym("D"), sym("E")};
    // A short name is set to the right in 10 columns and followed by 9 blanks, 19 in all. Four of
    // them take 76 columns and a fifth would need 95. Without types there is nothing to mark,
    // hence the result 0.
    EXPECT_EQ(print_name_list(out, v, 5, false), 0);
    EXPECT_EQ(printed(), "\n"
                         "         A                  B                  C                  D         "
                         "\n"
                         "         E         "
                         "\n");
}

TEST_F(Report, NameListBreaksBeforePassingColumn78)
{
    // 19 + 19 + 19 + 20 = 77 still fits; the next short name does not.  A
    // name of 69 characters takes exactly 78 columns on a line of its own.
    std::string n69(69, 'L');
    // D would bring the first line from 77 to 96 columns, so it starts a new one. The long name
    // then finds 19 columns taken and moves down, and E finds the line full at 78.
    LocalSymbol *v[] = {sym("A"), sym("B"), sym("C"), sym("ELEVENCHARS"), sym("D"),
                        sym(n69.c_str()), sym("E")};
    print_name_list(out, v, 7, false);
    EXPECT_EQ(printed(), "\n"
                         "         A                  B                  C"
                         "         ELEVENCHARS         "
                         "\n"
                         "         D         "
                         "\n" +
                             n69 +
                             "         "
                             "\n"
                             "         E         "
                             "\n");

    // 70 characters pass column 78 by themselves: a break even before the
    // first entry.
    std::string n70(70, 'M');
    LocalSymbol *w[] = {sym(n70.c_str())};
    print_name_list(out, w, 1, false);
    // The first line break opens every list. The second is the break before the entry, because 70
    // + 9 = 79 is already too wide for an empty line.
    EXPECT_EQ(printed(), "\n\n" + n70 + "         \n");
}

// The star marks a type that was not declared but worked out: G is invoked as a function and gets
// real from its first letter, X is never invoked and is shown as a subroutine. SQRT has no type
// either, but as an intrinsic it goes unmarked.
TEST_F(Report, NameListWithTypesMarksUndeclaredOnes)
{
    LocalSymbol *sqrt_ = sym("SQRT", type_undf, class_subprog);
    sqrt_->intrinsic = 1;
    sqrt_->invoked_as_function = 1;
    LocalSymbol *f = sym("F", type_intg, class_subprog);
    LocalSymbol *g = sym("G", type_undf, class_subprog);
    g->invoked_as_function = 1;
    LocalSymbol *s = sym("S", type_subr, class_subprog);
    LocalSymbol *x = sym("X", type_undf, class_subprog);  // only declared EXTERNAL
    LocalSymbol *v[] = {sqrt_, f, g, s, x};
    // The result counts the starred entries, here G and X.
    EXPECT_EQ(print_name_list(out, v, 5, true), 2);
    EXPECT_EQ(printed(), "\n"
                         "      SQRT: intrns          F: intg            G: real*           S: subr   "
                         "\n"
                         "         X: subr*  "
                         "\n");
}

TEST_F(Report, VariableTableColumns)
{
    LocalSymbol *a = array("A", type_real, 2);
    LocalSymbol *i = sym("I");
    LocalSymbol *l = sym("LONGNAME12", type_char);
    LocalSymbol *x = array("X", type_undf, 1);
    LocalSymbol *z = sym("Z", type_dble);
    LocalSymbol *v[] = {a, i, l, x, z};
    EXPECT_EQ(print_variable_table(v, 5), 2);
    EXPECT_EQ(printed(), "\n"
                         "      Name Type Dims     Name Type Dims     Name Type Dims     Name Type Dims"
                         "\n"
                         "         A real  2          I intg*   LONGNAME12 char             X real* 1"
                         "\n"
                         "         Z dble   "
                         "\n");
}

// ---- Usage lists ----

// How one variable's flags meet each of the four lists.
TEST_F(Report, UsageListFilters)
{
    // Bits of this test only, used to write a symbol's state as one number. They are turned into
    // the symbol's own fields below.
    enum Flag { USED = 1, SET = 2, UBS = 4, DUMMY = 8, COMMON = 16, INCLUDE = 32, PARAM = 64,
                ENTRY = 128 };
    // The three numbers used, set and ubs are the pattern passed to print_usage_list. For a plain
    // variable all three flags must equal it: USED | UBS is listed for 1, 0, 1 but not for 1, 1,
    // 1.
    struct Case {
        int flags;
        int used, set, ubs;  // the list asked for
        bool listed;
    } cases[] = {
        {0, 0, 0, 0, true},
        {SET, 0, 1, 0, true},
        {USED | UBS, 1, 0, 1, true},
        {USED | SET | UBS, 1, 1, 1, true},
        {USED | SET, 0, 1, 0, false},           // a normal variable is in no list
        {USED | SET, 1, 1, 1, false},
        {USED | UBS, 1, 1, 1, false},           // the pattern must match exactly
        {DUMMY, 0, 0, 0, true},                 // an untouched dummy is listed
        {DUMMY | SET, 0, 1, 0, false},          // but not one that is only set
        {DUMMY | USED | UBS, 1, 0, 1, false},
        {COMMON, 0, 0, 0, false},
        {COMMON | SET, 0, 1, 0, false},
        {INCLUDE, 0, 0, 0, false},
        {INCLUDE | SET, 0, 1, 0, true},
        {INCLUDE | PARAM | SET, 0, 1, 0, false},
        {PARAM | SET, 0, 1, 0, true},           // the same parameter in the source
        {INCLUDE | USED | UBS, 1, 0, 1, true},
        {ENTRY | SET, 0, 1, 0, false},          // a function's result name
        {ENTRY | USED | UBS, 1, 0, 1, true},
    };
    for (const Case &c : cases) {
        // Each case starts from empty tables, so its V is the only entry and carries no flags from
        // the case before.
        clear_local_tables();
        LocalSymbol *v = sym("V");
        // The comparison makes each value 0 or 1. Assigning the masked bit itself, such as 128,
        // would depend on how wide the field is.
        v->used = (c.flags & USED) != 0;
        v->set = (c.flags & SET) != 0;
        v->used_before_set = (c.flags & UBS) != 0;
        v->dummy_arg = (c.flags & DUMMY) != 0;
        v->in_common = (c.flags & COMMON) != 0;
        v->in_include_file = (c.flags & INCLUDE) != 0;
        v->parameter = (c.flags & PARAM) != 0;
        v->entry_point = (c.flags & ENTRY) != 0;
        LocalSymbol *list[] = {v};
        // The same message is passed in every case, since the pattern and not the message decides
        // what is listed.
        print_usage_list(list, 1, c.used, c.set, c.ubs, Msg::set_but_unused, "M");
        // Stays empty for a variable that is not listed, as the header is then left out too. A
        // listed dummy adds the star and the footnote.
        std::string want;
        if (c.listed)
            want = (c.flags & DUMMY)
                       ? "\nVariables set but never used in module M:\n         V*        \n  * Dummy argument\n"
                       : "\nVariables set but never used in module M:\n         V         \n";
        EXPECT_EQ(printed(), want) << "flags " << c.flags << " list " << c.used << c.set << c.ubs;
    }
}

// The star takes the place of one of the blanks after the name, so the columns stay in line.
TEST_F(Report, UsageListLayoutAndDummyFootnote)
{
    LocalSymbol *b = sym("B");
    b->dummy_arg = 1;
    LocalSymbol *used = sym("U");
    used->used = used->set = 1;
    LocalSymbol *v[] = {sym("A"), b, used, sym("C"), sym("D"), sym("ELEVENCHARS")};
    // The pattern of three zeros asks for untouched variables, which leaves out U. ELEVENCHARS
    // needs 20 columns after the 76 of the first four, so it goes to the next line.
    print_usage_list(v, 6, 0, 0, 0, Msg::unused_variables, "SUB");
    EXPECT_EQ(printed(), "\nVariables declared but never referenced in module SUB:\n"
                         "         A                  B*                 C                  D         "
                         "\n"
                         "ELEVENCHARS         "
                         "\n  * Dummy argument"
                         "\n");

    // Nothing matches: not even the header.
    print_usage_list(v, 6, 1, 0, 1, Msg::used_before_set, "SUB");
    // printed() gives only what was written since it was last called, so the empty string belongs
    // to the second list alone.
    EXPECT_EQ(printed(), "");
}

// ---- Six-character clashes ----

TEST_F(Report, SixcharClashesAreFoundWithinOneKind)
{
    // Must be set before the names are entered, because it changes how the tables place them.
    opt_sixchar = 1;
    clear_local_tables();  // place names by their first six characters
    sym("ABCDEF1");
    sym("XYZ");
    sym("ABCDEF2");
    sym("ABCDE");
    sym("ABCDEF");
    sym("ABCDEFX", type_comm, class_common);  // a block, not a variable
    sym("TOTALS1");
    sym("TOTALS2", type_comm, class_common);
    sym("COMBLK1", type_comm, class_common);
    sym("COMBLK2", type_comm, class_common);
    // Room for every local symbol, as all of them could clash at once.
    std::vector<LocalSymbol *> found(LOCALSYMSZ);
    int n = collect_sixchar_clashes(found.data());
    // ABCDE is only five characters long and clashes with nothing, while ABCDEF equals the first
    // six of both longer names. TOTALS1 and TOTALS2 agree in six characters but are a variable and
    // a block. Within a group the names keep the order in which they were made.
    EXPECT_EQ(names(found.data(), n),
              (std::vector<std::string>{"ABCDEF1", "ABCDEF2", "ABCDEF", "COMBLK1", "COMBLK2"}));
}

// ---- Common block layouts ----

TEST_F(Report, CommonPortabilityMessages)
{
    // Expected when a variable of a long type comes after one of a short type. A block that starts
    // with its long types, such as dble, dble, real, gets no message.
    const std::string LONG = "\nCommon block B1 line 12 module SUB has long data type"
                             "\n  following short data type (may not be portable)";
    const std::string MIXED = "\nCommon block B1 line 12 module SUB has mixed"
                              "\n  character and non-character variables (may not be portable)";
    struct Case {
        // The variables are looked at in order and the first one that breaks a rule settles the
        // message. In real, dble, char that is dble, so the character variable after it is not
        // reported.
        std::vector<int> types;
        std::string message;
    } cases[] = {
        {{type_intg, type_dble}, LONG},
        {{type_dble, type_intg}, ""},
        {{type_char, type_intg}, MIXED},
        {{type_intg, type_char}, MIXED},
        {{type_char, type_dble}, MIXED},  // mixed is looked at first
        {{type_char, type_char}, ""},
        {{type_real, type_logl, type_intg, type_cplx}, LONG},
        {{type_real, type_dble, type_char}, LONG},  // one message per block
        {{type_dble, type_dble, type_real, type_holl}, ""},
        {{}, ""},
    };
    GlobalSymbol *module = new_global(lookup_identifier("SUB"), type_subr, class_subprog);
    // One block entry serves all cases, and each case hangs its own layout on it.
    LocalSymbol *block = sym("B1", type_comm, class_common);
    for (const Case &c : cases) {
        // The layout only points at these items, so they must be complete before data() is taken
        // and stay alive until the check is done.
        std::vector<ComListItem> items;
        for (int t : c.types)
            items.push_back({DIMS_SCALAR, (uint8_t)t});
        ComList list{};
        list.var_count = (int16_t)items.size();
        // An empty block is given a null pointer, as data() of an empty vector need not be null.
        list.vars = items.empty() ? nullptr : items.data();
        list.line = 12;
        list.module = module;
        block->info.comlist = &list;
        LocalSymbol *blocks[] = {block};
        check_common_portability(out, blocks, 1);
        EXPECT_EQ(printed(), c.message) << c.types.size() << " variables";
    }
}

// A block without a layout in the middle must neither stop the walk nor print anything, so A and C
// are both reported, each with its own line.
TEST_F(Report, CommonPortabilityWalksEveryBlockAndSkipsUndeclaredOnes)
{
    GlobalSymbol *module = new_global(lookup_identifier("P"), type_prog, class_subprog);
    // An array counts by the type of its elements: the dble array after an integer gives the same
    // message as a dble scalar.
    ComListItem first[] = {{DIMS_SCALAR, type_intg}, {make_dims(1, 4), type_dble}};
    ComListItem second[] = {{DIMS_SCALAR, type_char}, {DIMS_SCALAR, type_real}};
    ComList a{2, 0, 3, first, module, "a.f", "a.f", nullptr, nullptr};
    ComList c{2, 0, 7, second, module, "a.f", "a.f", nullptr, nullptr};
    LocalSymbol *la = sym("A", type_comm, class_common);
    LocalSymbol *lb = sym("B", type_comm, class_common);  // named only in SAVE /B/
    LocalSymbol *lc = sym("C", type_comm, class_common);
    la->info.comlist = &a;
    // Clears the layout pointer, which is how the check knows a block that was never declared.
    lb->info = {};
    lc->info.comlist = &c;
    LocalSymbol *blocks[] = {la, lb, lc};
    check_common_portability(out, blocks, 3);
    EXPECT_EQ(printed(), "\nCommon block A line 3 module P has long data type"
                         "\n  following short data type (may not be portable)"
                         "\nCommon block C line 7 module P has mixed"
                         "\n  character and non-character variables (may not be portable)");
}

// ---- The report itself ----

TEST_F(Report, PeaksAreRaisedAndNeverLowered)
{
    // With the usage lists off the report prints nothing here, and the peaks are its only visible
    // effect.
    opt_usage = 0;
    // The peaks outlive a single module, so they are cleared before they can be compared with
    // exact numbers.
    max_local_symbols_used = max_local_names_used = max_token_space_used = 0;
    sym("SUB", type_subr)->entry_point = 1;
    sym("X");
    sym("LONGER");
    token_space_used = 7;
    module_report(lookup_identifier("SUB"));
    EXPECT_EQ(max_local_symbols_used, 3u);
    // Each name takes its length and one more: 4 + 2 + 7 = 13.
    EXPECT_EQ(max_local_names_used, 13u);  // SUB, X, LONGER and their zeros
    EXPECT_EQ(max_token_space_used, 7u);

    // The second module is smaller in all three measures: one symbol, a name of two characters
    // with its zero, and two tokens. If the peaks were simply overwritten, they would drop here.
    clear_local_tables();
    sym("T", type_subr)->entry_point = 1;
    token_space_used = 2;
    module_report(lookup_identifier("T"));
    EXPECT_EQ(max_local_symbols_used, 3u);
    EXPECT_EQ(max_local_names_used, 13u);
    EXPECT_EQ(max_token_space_used, 7u);
    EXPECT_EQ(printed(), "");
}

// The same module is reported twice. First it holds only names that pass, then three offending
// names are added to the same tables.
TEST_F(Report, F77NameListsCountOneWarningEach)
{
    opt_usage = 0;
    opt_f77 = 1;
    sym("SUB", type_subr)->entry_point = 1;
    // This name contains a nonstandard character but must not be listed, since the blank common
    // block has no name in the source.
    sym("%BLANK", type_comm, class_common);
    sym("SHORT");
    module_report(lookup_identifier("SUB"));
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(file_warning_count, 0u);

    sym("LONGNAME1");
    sym("LONGNAME2");
    sym("A_B");
    module_report(lookup_identifier("SUB"));
    // The nine-character names are set to the right in ten columns, which leaves one blank before
    // them. A_B is short enough and appears only in the second list.
    EXPECT_EQ(printed(), "\nNames longer than 6 chars in module SUB (nonstandard):"
                         "\n LONGNAME1          LONGNAME2         \n"
                         "\nNames containing nonstandard characters in module SUB:"
                         "\n       A_B         \n");
    // One warning for each list and not for each name: three names, two lists.
    EXPECT_EQ(file_warning_count, 2u);
}

}  // namespace
