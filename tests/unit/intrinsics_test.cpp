// The intrinsic function table, its hash table, and the argument checks of
// intrinsic and statement function references.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/run.h"
#include "base/options.h"
#include "lexer/keywords.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "symtab/symtab.h"
#include "symtab/intrinsics.h"

#include "test_support.h"

namespace {

// One expected entry. A positive arg_count is exact, while the negative ones are ranges: CMPLX
// with -1 takes one or two arguments but not three, MAX with -2 takes three but not one. arg_types
// is a mask of accepted types, so ICHAR's 0x40 admits type_char and refuses type_intg.
struct Row {
    const char *name;
    int arg_count, arg_types, result_type;
};

// Written out from the table of the checker's documentation, in its order.
const Row expected_rows[] = {
    {"INT", 1, 0x1E, 1},     {"IFIX", 1, 0x04, 1},    {"IDINT", 1, 0x08, 1},
    {"REAL", 1, 0x1E, 2},    {"FLOAT", 1, 0x02, 2},   {"SNGL", 1, 0x08, 2},
    {"DBLE", 1, 0x1E, 3},    {"CMPLX", -1, 0x1E, 4},  {"ICHAR", 1, 0x40, 1},
    {"CHAR", 1, 0x02, 6},    {"AINT", 1, 0x0C, 8},    {"DINT", 1, 0x08, 3},
    {"ANINT", 1, 0x0C, 8},   {"DNINT", 1, 0x08, 3},   {"NINT", 1, 0x0C, 1},
    {"IDNINT", 1, 0x08, 1},  {"ABS", 1, 0x1E, 8},     {"IABS", 1, 0x02, 1},
    {"DABS", 1, 0x08, 3},    {"CABS", 1, 0x10, 2},    {"MOD", 2, 0x0E, 8},
    {"AMOD", 2, 0x04, 2},    {"DMOD", 2, 0x08, 3},    {"SIGN", 2, 0x0E, 8},
    {"ISIGN", 2, 0x02, 1},   {"DSIGN", 2, 0x08, 3},   {"DIM", 2, 0x0E, 8},
    {"IDIM", 2, 0x02, 1},    {"DDIM", 2, 0x08, 3},    {"DPROD", 2, 0x04, 3},
    {"MAX", -2, 0x0E, 8},    {"MAX0", -2, 0x02, 1},   {"AMAX1", -2, 0x04, 2},
    {"DMAX1", -2, 0x08, 3},  {"AMAX0", -2, 0x02, 2},  {"MAX1", -2, 0x04, 1},
    {"MIN", -2, 0x0E, 8},    {"MIN0", -2, 0x02, 1},   {"AMIN1", -2, 0x04, 2},
    {"DMIN1", -2, 0x08, 3},  {"AMIN0", -2, 0x02, 2},  {"MIN1", -2, 0x04, 1},
    {"LEN", 1, 0x40, 1},     {"INDEX", 2, 0x40, 1},   {"AIMAG", 1, 0x10, 2},
    {"CONJG", 1, 0x10, 4},   {"SQRT", 1, 0x1C, 8},    {"DSQRT", 1, 0x08, 3},
    {"CSQRT", 1, 0x10, 4},   {"EXP", 1, 0x1C, 8},     {"DEXP", 1, 0x08, 3},
    {"CEXP", 1, 0x10, 4},    {"LOG", 1, 0x1C, 8},     {"ALOG", 1, 0x04, 2},
    {"DLOG", 1, 0x08, 3},    {"CLOG", 1, 0x10, 4},    {"LOG10", 1, 0x0C, 8},
    {"ALOG10", 1, 0x04, 2},  {"DLOG10", 1, 0x08, 3},  {"SIN", 1, 0x1C, 8},
    {"DSIN", 1, 0x08, 3},    {"CSIN", 1, 0x10, 4},    {"COS", 1, 0x1C, 8},
    {"DCOS", 1, 0x08, 3},    {"CCOS", 1, 0x10, 4},    {"TAN", 1, 0x0C, 8},
    {"DTAN", 1, 0x08, 3},    {"ASIN", 1, 0x0C, 8},    {"DASIN", 1, 0x08, 3},
    {"ACOS", 1, 0x0C, 8},    {"DACOS", 1, 0x08, 3},   {"ATAN", 1, 0x0C, 8},
    {"DATAN", 1, 0x08, 3},   {"ATAN2", 2, 0x0C, 8},   {"DATAN2", 2, 0x08, 3},
    {"SINH", 1, 0x0C, 8},    {"DSINH", 1, 0x08, 3},   {"COSH", 1, 0x0C, 8},
    {"DCOSH", 1, 0x08, 3},   {"TANH", 1, 0x0C, 8},    {"DTANH", 1, 0x08, 3},
    {"LGE", 2, 0x40, 5},     {"LGT", 2, 0x40, 5},     {"LLE", 2, 0x40, 5},
    {"LLT", 2, 0x40, 5},
};

// Entries are compared by address, so the test fixes the order of intrinsic_table as well as its
// contents. A row inserted in the middle makes each later index fail.
TEST(IntrinsicTable, EveryRowIsFoundWithItsFields)
{
    // Must come before the loop, which indexes expected_rows by INTRINSIC_COUNT and would read
    // past its end if the real table were longer.
    ASSERT_EQ(sizeof expected_rows / sizeof expected_rows[0], size_t(INTRINSIC_COUNT));
    // Built here so that the lookups do not depend on another test having run first.
    build_intrinsic_hash();
    for (int i = 0; i < INTRINSIC_COUNT; i++) {
        const Row &row = expected_rows[i];
        const IntrinsicEntry *e = find_intrinsic(row.name);
        // An ASSERT, since the lines below read through e and a failed lookup gives a null
        // pointer.
        ASSERT_EQ(e, &intrinsic_table[i]) << row.name;
        EXPECT_STREQ(e->name, row.name);
        EXPECT_EQ(e->arg_count, row.arg_count) << row.name;
        EXPECT_EQ(e->arg_types, row.arg_types) << row.name;
        EXPECT_EQ(e->result_type, row.result_type) << row.name;
    }
}

// The builder returns how many names found their home slot taken. The test counts the displaced
// names a second time from the slots themselves, so the returned number and the real layout must
// agree.
TEST(IntrinsicTable, NineClashesAndAtMostOneExtraProbe)
{
    EXPECT_EQ(build_intrinsic_hash(), 9ul);
    EXPECT_EQ(build_intrinsic_hash(), 9ul);  // a rebuild starts from empty slots
    int filled = 0;
    // Five slots past the end are asked for too. They have to answer with a negative index, or
    // filled would come out larger than the table.
    for (unsigned long s = 0; s < INTRHASHSZ + 5; s++)
        filled += intrinsic_in_slot(s) >= 0;
    EXPECT_EQ(filled, INTRINSIC_COUNT);
    int probed = 0;
    for (int i = 0; i < INTRINSIC_COUNT; i++) {
        // The home slot is the name's hash modulo INTRHASHSZ, and an entry standing there needs no
        // probe.
        uint32_t h = name_hash(intrinsic_table[i].name);
        if (intrinsic_in_slot(h % INTRHASHSZ) == i)
            continue;
        // A displaced entry must be in the very next slot. The modulo takes the slot after the
        // last one back to 0.
        EXPECT_EQ(intrinsic_in_slot((h + 1) % INTRHASHSZ), i) << intrinsic_table[i].name;
        probed++;
    }
    EXPECT_EQ(probed, 9);
}

// The lookup has to compare whole names and their case: SQR is a beginning of SQRT, SQRTS runs
// past it, and the lower-case spelling is a different name.
TEST(IntrinsicTable, OtherNamesAreNotIntrinsic)
{
    build_intrinsic_hash();
    for (const char *name : {"DFLOAT", "sqrt", "SQR", "SQRTS", "MAX2", "", "%MAIN", "INTEGER"})
        EXPECT_EQ(find_intrinsic(name), nullptr) << name;
}

// ---- Reference checks ----

class IntrinsicCheck : public test_support::MessageCapture {
protected:
    // Owns the tokens that list.next points into. The next call of arguments() refills it, so a
    // chain is good for one check only.
    std::vector<Token> args;  // source order
    // The two tokens a count message can be placed at. Their columns differ, 11 for the list and 7
    // for the name, so the column in a message shows which one was used.
    Token list{}, name{};

    // The run state and the empty source are set up before the capture starts, and TearDown undoes
    // the last two in the opposite order.
    void SetUp() override
    {
        test_support::reset_run_state();
        test_support::start_empty_source();
        MessageCapture::SetUp();
        build_intrinsic_hash();
        name.line = list.line = 3;
        name.col = 7;
        list.col = 11;
    }
    void TearDown() override
    {
        MessageCapture::TearDown();
        test_support::end_empty_source();
    }
    // The arguments by type, in source order at columns 12, 16, 20...; the
    // list is chained last first, as the parser builds it.
    Token *arguments(std::initializer_list<int> types)
    {
        // Fresh zeroed tokens for each call, so no link or type is left from the case before.
        args.assign(types.size(), Token{});
        int i = 0;
        for (int t : types) {
            args[i].tclass = t;
            args[i].line = 3;
            // The third argument gets 12 + 4 * 2 = 20. The cast to uint8_t holds for up to 61
            // arguments, the last of them at column 252.
            args[i].col = uint8_t(12 + 4 * i);
            i++;
        }
        // The list token is shared by all cases of a test, so the old chain must be cut before the
        // new one is built.
        list.next = nullptr;
        // Each token is pushed in front of the ones before it. Two arguments at columns 12 and 16
        // end up as list, 16, 12.
        for (Token &a : args) {
            a.next = list.next;
            list.next = &a;
        }
        return &list;
    }
};

// Messages are expected in a fixed order: the count first, then the types. The column is that of
// the offending argument for a type and that of the list for a count.
TEST_F(IntrinsicCheck, ArgumentCountAndTypes)
{
    // The types member is only a view of its values. They live as long as cases does, because the
    // list is initialized directly from braces in the declaration.
    struct Case {
        const char *function;
        std::initializer_list<int> types;
        const char *report;
    } cases[] = {
        {"SQRT", {type_real}, ""},
        {"SQRT", {type_intg}, "\nError near line 3 col 12: illegal argument data type for intrinsic function"},
        {"ICHAR", {type_char}, ""},
        {"ICHAR", {type_intg}, "\nError near line 3 col 12: illegal argument data type for intrinsic function"},
        // Compared with the last argument, so the first one is reported.
        {"MOD", {type_intg, type_real}, "\nError near line 3 col 12: intrinsic function argument data types differ"},
        {"MAX", {type_intg, type_intg, type_intg}, ""},
        {"MAX", {type_intg}, "\nError near line 3 col 11: intrinsic function used with wrong number of arguments:  MAX"},
        {"MIN", {type_real}, "\nError near line 3 col 11: intrinsic function used with wrong number of arguments:  MIN"},
        {"CMPLX", {type_real}, ""},
        {"CMPLX", {type_real, type_real}, ""},
        {"CMPLX", {type_real, type_real, type_real},
         "\nError near line 3 col 11: intrinsic function used with wrong number of arguments:  CMPLX"},
        {"SIN", {}, "\nError near line 3 col 11: intrinsic function used with wrong number of arguments:  SIN"},
        {"ATAN2", {type_dble}, "\nError near line 3 col 11: intrinsic function used with wrong number of arguments:  ATAN2"},
        // A wrong count does not stop the type checks; both type messages
        // can fall on one argument.
        {"AMAX1", {type_real, type_intg, type_real},
         "\nError near line 3 col 16: illegal argument data type for intrinsic function"
         "\nError near line 3 col 16: intrinsic function argument data types differ"},
        {"IABS", {type_real, type_intg},
         "\nError near line 3 col 11: intrinsic function used with wrong number of arguments:  IABS"
         "\nError near line 3 col 12: illegal argument data type for intrinsic function"
         "\nError near line 3 col 12: intrinsic function argument data types differ"},
        // Only the data type bits count.
        {"ABS", {type_byte(type_real, class_subprog)}, ""},
        {"CHAR", {type_logl}, "\nError near line 3 col 12: illegal argument data type for intrinsic function"},
    };
    for (const Case &c : cases) {
        // Both the write position and the recorded size go back to zero, so that each case is
        // compared with its own text alone.
        rewind(report_stream);
        size = 0;
        check_intrinsic_call(arguments(c.types), find_intrinsic(c.function), &name);
        EXPECT_EQ(report(), c.report) << c.function << " with " << c.types.size() << " arguments";
    }
}

// A null list is not the same as an empty one. SIN with an empty list is reported at the list,
// column 11, but here there is no list token to point at and the name's column 7 is used.
TEST_F(IntrinsicCheck, CallWithoutListIsCountedAtTheName)
{
    // The count is compared with its value before the call, so the test needs no particular
    // starting value.
    unsigned errors = file_error_count;
    check_intrinsic_call(nullptr, find_intrinsic("SIN"), &name);
    EXPECT_EQ(report(), "\nError near line 3 col 7: intrinsic function used with wrong number of arguments:  SIN");
    EXPECT_EQ(file_error_count, errors + 1);
}

// The dummies are chained first to last but the arguments last to first, so the check has to bring
// the two into the same order before it can compare positions.
TEST_F(IntrinsicCheck, StatementFunctionArguments)
{
    // F(X, Y) with X and Y real: the dummies in source order.
    Token dummies[2] = {};
    dummies[0].tclass = dummies[1].tclass = type_real;
    dummies[0].next = &dummies[1];
    TokenListRecord definition{};
    definition.tokens = dummies;
    LocalSymbol f{};
    f.type = type_byte(type_real, class_stmt_fun);
    // The symbol only points at the local definition, which must stay alive through all the checks
    // below.
    f.info.toklist = &definition;

    struct Case {
        std::initializer_list<int> types;
        const char *report;
    } cases[] = {
        {{type_real, type_real}, ""},
        {{type_real}, "\nError near line 3 col 7: function invoked with incorrect number of arguments"},
        {{type_intg, type_real}, "\nError near line 3 col 12: function argument is of incorrect datatype"},
        // The storage class is part of the comparison.
        {{type_real, type_byte(type_real, class_subprog)},
         "\nError near line 3 col 16: function argument is of incorrect datatype"},
        // Extra arguments: the count message, then the positions both
        // lists have, left to right.
        {{type_intg, type_dble, type_real},
         "\nError near line 3 col 7: function invoked with incorrect number of arguments"
         "\nError near line 3 col 12: function argument is of incorrect datatype"
         "\nError near line 3 col 16: function argument is of incorrect datatype"},
        {{}, "\nError near line 3 col 7: function invoked with incorrect number of arguments"},
    };
    for (const Case &c : cases) {
        rewind(report_stream);
        size = 0;
        Token *a = arguments(c.types);
        // Kept to notice a chain left reversed. With two arguments the head is the token at column
        // 16, and an unrestored reversal would leave the one at column 12 there.
        Token *head = a->next;
        check_stmt_function_call(&f, &name, a);
        EXPECT_EQ(report(), c.report) << c.types.size() << " arguments";
        EXPECT_EQ(a->next, head);  // the caller's list is left as it was
    }
}

}  // namespace
