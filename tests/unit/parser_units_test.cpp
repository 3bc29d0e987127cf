// The parser's own tables and module bookkeeping, driven directly: the
// token list space, the -grammar list printout, the control keyword table
// and the names of unnamed block data units.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "driver/driver.h"
#include "driver/options.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "parser/actions.h"
#include "parser/parser.h"
#include "symtab/symtab.h"
#include "typing/typing.h"

namespace {

class ParserUnits : public testing::Test {
protected:
    FILE *out = nullptr;

    void SetUp() override
    {
        reset_options_to_defaults();
        reset_global_names();
        clear_local_tables();
        out = tmpfile();
        report_stream = out;
        source_stream = tmpfile();
        reading_file_name = source_file_name = "t.f";
        start_source_reader();
        scan_line->listed = previous_line->listed = true;
        scan_line->number = previous_line->number = 0;
        file_error_count = file_warning_count = 0;
    }
    void TearDown() override
    {
        fclose(source_stream);
        source_stream = nullptr;
        report_stream = stdout;
        fclose(out);
        current_module = NO_MODULE;
        order_state = exec_count = 0;
        reset_options_to_defaults();
        reset_global_names();
        clear_local_tables();
    }
    std::string printed()
    {
        fflush(out);
        rewind(out);
        std::string s;
        for (int c; (c = fgetc(out)) != EOF;)
            s += (char)c;
        return s;
    }
    static Token name_token(const char *text)
    {
        Token t{};
        t.tclass = IDENT;
        t.value.slot = lookup_identifier(text);
        t.line = 1;
        t.col = 7;
        return t;
    }
};

TEST_F(ParserUnits, ListsRunFromLastItemToFirstAndHoldCopies)
{
    Token a = name_token("A"), b = name_token("B");
    Token list{};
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
    token_space_used = TOKENSPACESZ - 1;
    EXPECT_NE(new_list_token(nullptr, &a), nullptr);
    curr_line = 42;
    EXPECT_EXIT(new_list_token(nullptr, &a), testing::ExitedWithCode(1),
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
        module_kind = type_data;
        EXPECT_STREQ(slot_name(current_module), want);
        end_module(nullptr);
        EXPECT_EQ(current_module, NO_MODULE);
    }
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
    EXPECT_EQ(order_state, 1);
    EXPECT_EQ(printed(), "");
    Token s = name_token("S");
    s.line = 3;
    subroutine_header(&s, nullptr);
    module_kind = type_subr;
    order_state = 3;
    Token kw = name_token("SUBROUTINE");
    kw.line = 9;
    check_missing_end(&kw);
    EXPECT_EQ(current_module, NO_MODULE);
    EXPECT_EQ(order_state, 1);
    EXPECT_EQ(printed(),
              "\nError near line 9: missing END statement inserted prior to statement"
              "\nWarning near line 9: Module contains no executable statements");
}

}  // namespace
