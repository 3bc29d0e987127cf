// The parser's own tables and module bookkeeping, driven directly: the
// token list space, the -grammar list printout, the control keyword table
// and the names of unnamed block data units.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/run.h"
#include "base/options.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "parser/actions.h"
#include "parser/parser.h"
#include "symtab/symtab.h"
#include "typing/typing.h"

#include "test_support.h"

namespace {

// Drives the parser's helper functions by hand, with no source text parsed. Tokens are made from
// names and handed to the list, header and module-end functions, and the results are read back
// from slot names, global state and the captured printout. The tests share globals such as the
// current module, the order state and the token space count, so they set what they need and the
// fixture puts the module state back afterwards.
class ParserUnits : public test_support::ModuleFixture {
protected:
    void TearDown() override
    {
        // A module left open here would make check_missing_end in a later test insert an END.
        current_module = NO_MODULE;
        order_state = ORDER_NO_MODULE;
        exec_count = 0;
        ModuleFixture::TearDown();
    }
    static Token name_token(const char *text) { return test_support::ident_token(text); }
};

TEST_F(ParserUnits, ListsRunFromLastItemToFirstAndHoldCopies)
{
    Token a = name_token("A"), b = name_token("B");
    Token list{};
    // The old head goes in and the new item comes back as head, so after A and B the chain is B,
    // A, null.
    list.next = new_list_token(nullptr, &a);
    list.next = new_list_token(list.next, &b);
    a.value.slot = -1;  // the list keeps its own copy
    ASSERT_NE(list.next, nullptr);
    EXPECT_STREQ(slot_name(list.next->value.slot), "B");
    ASSERT_NE(list.next->next, nullptr);
    EXPECT_STREQ(slot_name(list.next->next->value.slot), "A");
    EXPECT_EQ(list.next->next->next, nullptr);
    EXPECT_EQ(token_space_used, 2);
    clear_local_tables();
    EXPECT_EQ(token_space_used, 0);
}

TEST_F(ParserUnits, FullTokenSpaceEndsTheRun)
{
    Token a = name_token("A");
    // One place is left: the first call takes it and the second ends the run with status 1.
    token_space_used = TOKENSPACESZ - 1;
    EXPECT_NE(new_list_token(nullptr, &a), nullptr);
    curr_line = 42;
    EXPECT_RUN_END(new_list_token(nullptr, &a), 1,
                "^Oops--Out of token space at line 42\nRecompile me with larger TOKENSPACESZ "
                "value\n$");
}

TEST_F(ParserUnits, ArglistPrintsTypesAndNamesFromTheHead)
{
    Token n = name_token("N"), label{}, value{};
    n.tclass = type_intg;
    n.subclass = name_value;
    label.tclass = LABEL_CLASS;
    value.tclass = type_dble;  // an expression: no name
    Token list{};
    // Pushed as N, value, label, so printing from the head gives labl, dble, intg (N).
    list.next = new_list_token(nullptr, &n);
    list.next = new_list_token(list.next, &value);
    list.next = new_list_token(list.next, &label);
    print_arglist("call stmt", &list);
    Token empty{};
    print_varlist("blank common", &empty);
    EXPECT_EQ(printed(), "\ncall stmt arglist: labl dble intg (N) \nblank common varlist: ");
}

TEST_F(ParserUnits, ControlKeywordsAreFoundByExactText)
{
    // The last entry is the answer for unmatched text, so the loop stops before it.
    int last = io_keyword_count - 1;
    for (int i = 0; i < last; i++)
        EXPECT_EQ(find_io_keyword(io_keywords[i].name), i) << io_keywords[i].name;
    EXPECT_EQ(find_io_keyword("UNITS"), last);
    EXPECT_EQ(find_io_keyword("UNI"), last);
    EXPECT_EQ(find_io_keyword("unit"), last);
    EXPECT_EQ(find_io_keyword("CARRIAGECONTROL"), last);
    EXPECT_EQ(io_keywords[last].flags & IO_NONSTANDARD, IO_NONSTANDARD);
}

// The count runs over the whole run; every hundredth name wraps to 00.
TEST_F(ParserUnits, UnnamedBlockDataUnitsAreNumberedModuloHundred)
{
    unnamed_block_data_count = 0;
    const char *expect[] = {"%DAT01", "%DAT02"};
    for (const char *want : expect) {
        check_missing_end(nullptr);
        Token data = name_token("DATA");
        block_data_header(&data, nullptr);
        // Set by hand, because the test calls only the header action.
        module_kind = type_data;
        EXPECT_STREQ(slot_name(current_module), want);
        end_module(nullptr);
        EXPECT_EQ(current_module, NO_MODULE);
    }
    // The next unit is number 100, and 100 modulo 100 gives the digits 00.
    unnamed_block_data_count = 99;
    Token data = name_token("DATA");
    block_data_header(&data, nullptr);
    module_kind = type_data;
    EXPECT_STREQ(slot_name(current_module), "%DAT00");
    end_module(nullptr);
    EXPECT_EQ(printed(), "");  // block data never lacks executable statements
}

TEST_F(ParserUnits, MissingEndClosesTheOpenModuleOnlyWhenOneIsOpen)
{
    check_missing_end(nullptr);
    EXPECT_EQ(order_state, ORDER_HEADER);
    EXPECT_EQ(printed(), "");
    Token s = name_token("S");
    s.line = 3;
    subroutine_header(&s, nullptr);
    module_kind = type_subr;
    // The module is past its header but has counted no executable statement, so closing it adds
    // the warning after the missing END error.
    order_state = ORDER_DECLARATIVE;
    Token kw = name_token("SUBROUTINE");
    kw.line = 9;
    check_missing_end(&kw);
    EXPECT_EQ(current_module, NO_MODULE);
    EXPECT_EQ(order_state, ORDER_HEADER);
    EXPECT_EQ(printed(),
              "\nError near line 9: missing END statement inserted prior to statement"
              "\nWarning near line 9: Module contains no executable statements");
}

}  // namespace
