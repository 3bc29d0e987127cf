// Expression typing: result tables, attribute bits, the type and truncation
// messages with their switches, and integer constant folding.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/run.h"
#include "base/options.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "symtab/symtab.h"
#include "symtab/intrinsics.h"
#include "typing/typing.h"

#include "test_support.h"

namespace {

// The bits a literal in the source carries. Operators drop literal_number from their result, so an
// expected result in the tests below spells out const_value and constant_expr instead of using
// this name.
constexpr uint32_t LITERAL = const_value | literal_number | constant_expr;

// An expression value of a type with attribute bits, on line 40 (the
// reader holds no line there, so messages show no caret).
Token value(int type, uint32_t bits, int col)
{
    // Value-initialising clears the value and the next link, so a token built here also ends an
    // argument list without further work. The column is narrowed to eight bits, so tests must keep
    // it below 256.
    Token t{};
    t.tclass = type;
    t.subclass = bits;
    t.line = 40;
    t.col = uint8_t(col);
    return t;
}

// The default column 9 places the literal on the right of an operator. Tests pass a column near 3
// for a left operand, so that the column in a message tells which side was blamed.
Token int_literal(int32_t v, int col = 9)
{
    Token t = value(type_intg, LITERAL, col);
    t.value.ival = v;
    return t;
}

// An intg expression that is not a constant (a variable's value, say).
Token int_variable(int col = 9) { return value(type_intg, 0, col); }

// Column 5 lies between the operand columns 3 and 9, which is how the tests tell a message about
// the operator from one about an operand. The attribute bits stay zero.
Token op(int code, int col = 5)
{
    Token t{};
    t.tclass = code;
    t.line = 40;
    t.col = uint8_t(col);
    return t;
}

// Each test runs with an empty source, captured messages and a filled intrinsic table. Operands
// are built by hand, passed to the typing functions, and judged by the returned token and the
// exact message text.
class TypingTest : public test_support::MessageCapture {
protected:
    void SetUp() override
    {
        test_support::reset_run_state();
        test_support::start_empty_source();
        MessageCapture::SetUp();
        build_intrinsic_hash();
    }
    // Capture ends before the source is closed, the reverse of SetUp. Resetting the options last
    // keeps a switch set by one test, such as opt_f77 or opt_truncation, from changing the
    // messages of the next.
    void TearDown() override
    {
        MessageCapture::TearDown();
        test_support::end_empty_source();
        reset_options_to_defaults();
    }
    // Lets one test check several reports in turn. Pending text is flushed before the rewind and
    // the size is zeroed last, so that the next message starts an empty report.
    void clear_report()
    {
        fflush(report_stream);
        rewind(report_stream);
        size = 0;
    }
    // A name with a local entry of the given type and class, as the
    // tokenizer hands it over.
    Token name(const char *text, int type = type_undf, int sclass = class_variable, int col = 9)
    {
        // The token keeps only the slot of the name; type, class and flags live in the symbol
        // table entry made by new_local. Tests can therefore change the entry after the token
        // exists and still see the effect in primary().
        Token t = op(IDENT, col);
        t.value.slot = lookup_identifier(text);
        new_local(t.value.slot, type, sclass);
        return t;
    }
    LocalSymbol *local(const Token &name) { return hash_table[name.value.slot].local; }
    // The value of a name used in an expression.
    Token primary(const Token &n)
    {
        // The copy gives the result the line, column and slot of the name before the type and bits
        // are worked out. PrimaryFromSymbol checks that the slot is still there afterwards.
        Token v = n;
        primary_from_symbol(&n, &v);
        return v;
    }
    Token operation(Token l, int code, Token r)
    {
        // The operands are copies, so a test can use the same token in several operations. The
        // result starts as the left operand, so a field that type_operation does not write shows
        // the left operand's value.
        Token result = l, o = op(code);
        type_operation(&l, &o, &r, &result);
        return result;
    }
};

// ---- Result types ----

TEST_F(TypingTest, TwoOperandResultTypes)
{
    // The nonstandard combinations are reported only with this switch on; the next test runs some
    // of them with it off and expects silence.
    opt_f77 = 1;
    const char *mismatch = "\nError near line 40 col 5: type mismatch in expression";
    const char *nonstd = "\nWarning near line 40 col 5: nonstandard type combination in expression";
    // The report is the whole expected text with its leading newline, so an extra message fails a
    // case just as a missing one does. An empty string demands silence.
    struct Case {
        int code, left, right, result;
        const char *report;
    } cases[] = {
        {'+', type_intg, type_real, type_real, ""},
        {'-', type_real, type_dble, type_dble, ""},
        {'*', type_intg, type_cplx, type_cplx, ""},
        {'/', type_dble, type_intg, type_dble, ""},
        {POWER, type_intg, type_intg, type_intg, ""},
        {'+', type_dble, type_cplx, type_cplx, nonstd},
        {'*', type_cplx, type_dble, type_cplx, nonstd},
        {'+', type_logl, type_logl, type_undf, mismatch},
        {'+', type_char, type_intg, type_undf, mismatch},
        {'-', type_holl, type_holl, type_undf, mismatch},
        {RELOP, type_intg, type_dble, type_logl, ""},
        {RELOP, type_char, type_char, type_logl, ""},
        {RELOP, type_char, type_intg, type_undf, mismatch},
        {RELOP, type_cplx, type_dble, type_logl, nonstd},
        {RELOP, type_logl, type_logl, type_logl, nonstd},
        {RELOP, type_intg, type_holl, type_logl, nonstd},
        {RELOP, type_holl, type_intg, type_logl, nonstd},
        {RELOP, type_real, type_holl, type_undf, mismatch},  // not symmetric with intg
        {RELOP, type_holl, type_logl, type_logl, nonstd},
        {AND, type_logl, type_logl, type_logl, ""},
        {OR, type_intg, type_intg, type_intg, nonstd},
        {EQV, type_logl, type_intg, type_undf, mismatch},
        {NEQV, type_real, type_real, type_undf, mismatch},
        {CONCAT, type_char, type_char, type_char, ""},
        {CONCAT, type_char, type_intg, type_undf, mismatch},
        // An undf operand follows an earlier error: nothing more is said.
        {'+', type_undf, type_intg, type_undf, ""},
        {AND, type_logl, type_undf, type_undf, ""},
        {CONCAT, type_undf, type_undf, type_undf, ""},
    };
    // The operands carry no attribute bits, so neither folding nor quotient warnings can add text,
    // and the report depends on the two types and the operator alone.
    for (const Case &c : cases) {
        clear_report();
        Token result = operation(value(c.left, 0, 3), c.code, value(c.right, 0, 9));
        EXPECT_EQ(result.tclass, c.result) << c.code << " " << c.left << " " << c.right;
        EXPECT_EQ(report(), c.report) << c.code << " " << c.left << " " << c.right;
    }
}

TEST_F(TypingTest, NonstandardCombinationsAreQuietWithoutF77)
{
    // The switch affects the messages and not the types: dble with cplx still gives cplx, and
    // logical operators on integers still give intg.
    opt_f77 = 0;
    EXPECT_EQ(operation(value(type_dble, 0, 3), '+', value(type_cplx, 0, 9)).tclass, type_cplx);
    EXPECT_EQ(operation(value(type_intg, 0, 3), AND, value(type_intg, 0, 9)).tclass, type_intg);
    Token n = op(NOT), x = value(type_intg, 0, 9), result = n;
    type_unary(&n, &x, &result);
    EXPECT_EQ(result.tclass, type_intg);
    EXPECT_EQ(report(), "");
}

TEST_F(TypingTest, NoncomputationalOperands)
{
    // The entry has no type and is not marked as invoked as a function, so it is taken for a
    // subroutine. The token class then holds type and storage class together, and type_operation
    // has to look at the type part to reject it.
    Token s = primary(name("SUB", type_undf, class_subprog, 3));  // only CALLed: subr
    EXPECT_EQ(s.tclass, type_byte(type_subr, class_subprog));
    Token result = operation(s, '+', value(type_intg, 0, 9));
    EXPECT_EQ(result.tclass, type_undf);
    // The left side is tested first; a bad right side is not reported then.
    Token label = value(type_byte(type_labl, class_label), 0, 9);
    // Both sides are bad here, but only column 3 is reported. The next call has a good left side,
    // so the label at column 9 is reached. With the SUB case above, that makes three messages for
    // three operations.
    operation(value(type_genr, 0, 3), RELOP, label);
    operation(value(type_intg, 0, 3), '*', label);
    EXPECT_EQ(report(), "\nError near line 40 col 3: noncomputational primary in expression"
                        "\nError near line 40 col 3: noncomputational primary in expression"
                        "\nError near line 40 col 9: noncomputational primary in expression");
}

TEST_F(TypingTest, UnaryResultTypes)
{
    // Needed for the warning about NOT on an integer; the mismatch errors are errors of type and
    // stand apart from it.
    opt_f77 = 1;
    const char *mismatch = "\nError near line 40 col 5: type mismatch in expression";
    struct Case {
        int code, operand, result;
        const char *report;
    } cases[] = {
        {'-', type_intg, type_intg, ""},
        {'+', type_real, type_real, ""},
        {'-', type_dble, type_dble, ""},
        {'-', type_cplx, type_cplx, ""},
        {'-', type_logl, type_undf, mismatch},
        {'+', type_char, type_undf, mismatch},
        {'-', type_holl, type_undf, mismatch},
        {NOT, type_logl, type_logl, ""},
        {NOT, type_intg, type_intg, "\nWarning near line 40 col 5: nonstandard type usage in expression"},
        {NOT, type_real, type_undf, mismatch},
        {'-', type_undf, type_undf, ""},
        {NOT, type_subr, type_undf, "\nError near line 40 col 9: noncomputational primary in expression"},
    };
    // A type that does not suit the operator is reported at the operator, column 5, while an
    // operand that is no value at all is reported at its own column 9.
    for (const Case &c : cases) {
        clear_report();
        // The result starts as a copy of the operator token, so its class is an operator code
        // until type_unary stores a type. A path that forgot to store one would fail the
        // comparison.
        Token o = op(c.code), x = value(c.operand, 0, 9), result = o;
        type_unary(&o, &x, &result);
        EXPECT_EQ(result.tclass, c.result) << c.code << " " << c.operand;
        EXPECT_EQ(report(), c.report) << c.code << " " << c.operand;
    }
}

TEST_F(TypingTest, UnknownOperatorsKeepTheLeftType)
{
    // An operator outside the tables is reported, yet the result still gets a type, so typing can
    // go on. In the unary case the result began as the '%' token, so dble can only have come from
    // the operand.
    Token result = operation(value(type_real, 0, 3), '%', value(type_real, 0, 9));
    EXPECT_EQ(result.tclass, type_real);
    Token o = op('%'), x = value(type_dble, 0, 9), r = o;
    type_unary(&o, &x, &r);
    EXPECT_EQ(r.tclass, type_dble);
    EXPECT_EQ(report(), "\nError near line 40 col 5: oops--operator unknown: type not propagated"
                        "\nError near line 40 col 5: oops: unary operator type not propagated");
}

// ---- Attribute bits ----

TEST_F(TypingTest, ResultAttributes)
{
    Token real_literal = value(type_real, LITERAL, 9);
    // Has the constant bits without the literal one, as the value of a PARAMETER name does.
    Token param_like = value(type_intg, const_value | constant_expr, 9);
    // The bits are compared as a whole, so a stray bit fails too. Constancy needs both sides: 2 +
    // 3 stays constant and 2 times a variable has no bits. The quotient bit arises from dividing
    // integers, as in 7 / 2, and survives a later integer addition; dividing two reals does not
    // set it.
    struct Case {
        Token left;
        int code;
        Token right;
        uint32_t bits;
    } cases[] = {
        {int_literal(2), '+', int_literal(3), const_value | constant_expr},
        {int_literal(2), '*', int_variable(), 0},
        // A real exponent leaves a constant expression without a value.
        {int_literal(2), POWER, real_literal, constant_expr},
        {real_literal, POWER, int_literal(2), const_value | constant_expr},
        {int_literal(7), '/', int_literal(2), const_value | constant_expr | int_quotient},
        {int_variable(), '/', int_variable(), int_quotient},
        {value(type_intg, int_quotient, 3), '+', int_variable(), int_quotient},
        {value(type_real, 0, 3), '/', value(type_real, 0, 9), 0},
        // The literal bit is not passed on.
        {param_like, '-', int_literal(1), const_value | constant_expr},
        {value(type_logl, const_value | constant_expr, 3), AND, value(type_logl, const_value | constant_expr, 9),
         const_value | constant_expr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(operation(c.left, c.code, c.right).subclass, c.bits) << c.code;

    // A sign keeps the constant bits, and an integer quotient on integers.
    Token o = op('-'), x = value(type_intg, LITERAL | int_quotient, 9), r = o;
    // Of the four bits on the operand, only literal_number is lost.
    type_unary(&o, &x, &r);
    EXPECT_EQ(r.subclass, const_value | constant_expr | int_quotient);
    o = op('-');
    // The result token still holds the quotient bit from the call before, so the next check also
    // shows that type_unary replaces old bits instead of adding to them.
    x = value(type_real, LITERAL, 9);
    type_unary(&o, &x, &r);
    EXPECT_EQ(r.subclass, const_value | constant_expr);
}

TEST_F(TypingTest, PrimaryFromSymbol)
{
    Token x = name("X"), n = name("N", type_intg), a = name("A", type_real), d = name("D"), f = name("F");
    Token i = name("I"), p = name("P", type_undf, class_subprog), q = name("Q", type_undf, class_subprog);
    Token u = name("U", type_logl);
    // Several flags lead to var_set: an assignment to X, membership in a common block for A, being
    // a dummy argument for D, and being a PARAMETER for N. U has none of them and so gets no
    // var_set.
    local(x)->set = 1;
    local(n)->parameter = 1;
    local(a)->array = 1;
    local(a)->in_common = 1;
    local(d)->dummy_arg = 1;
    local(d)->assigned = 1;
    local(i)->used_before_set = 1;
    // This flag is the only difference between P and Q. Without it P is typed as a subroutine;
    // with it Q takes the real type of its letter.
    local(q)->invoked_as_function = 1;
    // A statement function stores its type and class packed in the one type field, and the class
    // must survive into the token, where it also replaces lvalue by stmt_function.
    local(f)->type = uint8_t(type_byte(type_real, class_stmt_fun));
    struct Case {
        Token name;
        int tclass;
        uint32_t bits;
    } cases[] = {
        {x, type_real, name_value | lvalue | var_set},
        {n, type_intg, name_value | const_value | constant_expr | var_set},
        {a, type_real, name_value | lvalue | whole_array | var_set},
        {d, type_real, name_value | lvalue | var_set | var_assigned},
        {i, type_intg, name_value | lvalue | var_used_before_set},
        {u, type_logl, name_value | lvalue},
        {f, type_byte(type_real, class_stmt_fun), name_value | stmt_function},
        {p, type_byte(type_subr, class_subprog), name_value},
        {q, type_byte(type_real, class_subprog), name_value},
    };
    for (const Case &c : cases) {
        Token v = primary(c.name);
        EXPECT_EQ(v.tclass, c.tclass) << local(c.name)->name;
        EXPECT_EQ(v.subclass, c.bits) << local(c.name)->name;
        EXPECT_EQ(v.value.slot, c.name.value.slot);
    }
    EXPECT_EQ(report(), "");
    // The trace switch is set only after the silent cases are checked. The subclass 0x185 has four
    // bits set, matching the four flags listed for N in the table.
    opt_grammar = 1;
    primary(n);
    EXPECT_EQ(report(), "\nprimary N: class=0x1 subclass=0x185");
}

// ---- Integer quotients and truncation ----

TEST_F(TypingTest, IntegerQuotientWarnings)
{
    // The division only marks its result. The warning waits until the quotient is converted or
    // used as an exponent, because an integer quotient that stays integer may be what was meant.
    Token quotient = operation(int_variable(3), '/', int_variable(9));  // I / J
    EXPECT_EQ(report(), "");  // an integer result: nothing to say yet

    // The conversion to real gives the warning and clears the mark, so an outer expression does
    // not repeat it for the same quotient.
    Token result = operation(quotient, '*', value(type_real, 0, 9));  // I / J * 2.0
    EXPECT_EQ(result.tclass, type_real);
    EXPECT_EQ(result.subclass & int_quotient, 0u);
    EXPECT_EQ(report(), "\nWarning near line 40 col 5: integer quotient expr converted to real");

    clear_report();
    // As an exponent the quotient is reported even though both sides are integers. The result
    // again loses the mark.
    result = operation(int_literal(2, 3), POWER, quotient);  // 2 ** (I / J)
    EXPECT_EQ(result.subclass & int_quotient, 0u);
    EXPECT_EQ(report(), "\nWarning near line 40 col 5: integer quotient expr used in exponent");

    clear_report();
    // As the base, the quotient stays an integer and keeps its mark, so a later conversion can
    // still be reported.
    result = operation(quotient, POWER, int_literal(2));  // (I / J) ** 2
    EXPECT_EQ(result.subclass & int_quotient, int_quotient);
    EXPECT_EQ(report(), "");

    // A comparison is made in the type of the arithmetic between its sides.
    result = operation(quotient, RELOP, value(type_real, 0, 9));
    // The result type logl says nothing about the conversion: comparing intg with real converts
    // the quotient to real, and that is what is reported. Compared with another integer, it stays
    // quiet.
    EXPECT_EQ(result.tclass, type_logl);
    EXPECT_EQ(report(), "\nWarning near line 40 col 5: integer quotient expr converted to real");
    clear_report();
    operation(quotient, RELOP, int_variable());
    EXPECT_EQ(report(), "");

    // One switch silences both the conversion and the exponent warning. The report was cleared
    // above and must stay empty after the two operations.
    opt_truncation = 0;
    operation(quotient, '*', value(type_real, 0, 9));
    operation(int_literal(2, 3), POWER, quotient);
    EXPECT_EQ(report(), "");
}

TEST_F(TypingTest, AssignmentTypesAndTruncation)
{
    // Only the nonstandard warnings need this; the truncation warnings have their own switch,
    // which is on by default.
    opt_f77 = 1;
    const char *nonstd = "\nWarning near line 40 col 5: nonstandard type combination in assignment statement";
    const char *mismatch = "\nError near line 40 col 5: type mismatch in assignment statement";
    // Direction matters: real = dble loses precision and warns, dble = real is quiet. Between dble
    // and cplx both directions are nonstandard rather than truncating. An undf side stays quiet,
    // and so an earlier error is not reported twice.
    struct Case {
        int left, right;
        const char *report;
    } cases[] = {
        {type_intg, type_real, "\nWarning near line 40 col 5: real truncated to intg"},
        {type_intg, type_dble, "\nWarning near line 40 col 5: dble truncated to intg"},
        {type_intg, type_cplx, "\nWarning near line 40 col 5: cplx truncated to intg"},
        {type_real, type_dble, "\nWarning near line 40 col 5: dble truncated to real"},
        {type_real, type_cplx, "\nWarning near line 40 col 5: cplx truncated to real"},
        {type_dble, type_cplx, nonstd},
        {type_cplx, type_dble, nonstd},
        {type_intg, type_holl, nonstd},
        {type_logl, type_holl, nonstd},
        {type_real, type_intg, ""},
        {type_dble, type_real, ""},
        {type_cplx, type_intg, ""},
        {type_char, type_char, ""},
        {type_intg, type_char, mismatch},
        {type_logl, type_intg, mismatch},
        {type_holl, type_holl, mismatch},
        {type_real, type_undf, ""},
        {type_subr, type_real, "\nError near line 40 col 1: noncomputational primary in expression"},
        {type_real, type_genr, "\nError near line 40 col 9: noncomputational primary in expression"},
    };
    // Columns 1, 5 and 9 separate the left side, the equal sign and the right side. Type messages
    // point at the equal sign, while an unusable operand is reported at its own place.
    for (const Case &c : cases) {
        clear_report();
        Token l = value(c.left, 0, 1), eq = op('='), r = value(c.right, 0, 9);
        type_assignment(&l, &eq, &r);
        EXPECT_EQ(report(), c.report) << c.left << " = " << c.right;
    }
}

TEST_F(TypingTest, AssignmentSwitches)
{
    Token eq = op('='), i = value(type_intg, 0, 1), x = value(type_real, 0, 1);
    Token real = value(type_real, 0, 9), quotient = value(type_intg, int_quotient, 9);
    Token holl = value(type_holl, const_value | constant_expr, 9);
    // Only this assignment changes the type of the quotient, from intg to real. The next keeps it
    // integer, and the Hollerith one would warn only with opt_f77, so a single message is expected
    // for the three.
    type_assignment(&x, &eq, &quotient);  // X = 7 / 2
    type_assignment(&i, &eq, &quotient);  // N = 7 / 2
    type_assignment(&i, &eq, &holl);      // quiet without -f77
    EXPECT_EQ(report(), "\nWarning near line 40 col 5: integer quotient expr converted to real");
    clear_report();
    // Turns off both the real to intg truncation warning and the quotient conversion warning,
    // though they have different texts.
    opt_truncation = 0;
    type_assignment(&i, &eq, &real);
    type_assignment(&x, &eq, &quotient);
    EXPECT_EQ(report(), "");
}

// ---- Folding ----

TEST_F(TypingTest, FoldsWrappingArithmetic)
{
    // Some cases fold nonzero operands to 0, such as 2 ** (-1), which would give a warning. With
    // the switch off, the check for an empty report at the end covers the whole table.
    opt_truncation = 0;
    // Results are held to 32 bits, so INT_MAX + 1 wraps to INT_MIN and INT_MIN / -1 gives INT_MIN,
    // a division that C++ leaves undefined. Quotients are cut toward zero: -7 / 2 is -3. Logical
    // operators work on bits: 12 NEQV 10 is 1100 xor 1010 = 0110, or 6, and EQV is its complement,
    // -7.
    struct Case {
        int32_t l;
        int code;
        int32_t r, result;
    } cases[] = {
        {2, '+', 3, 5},
        {INT_MAX, '+', 1, INT_MIN},
        {INT_MIN, '-', 1, INT_MAX},
        {65536, '*', 65536, 0},
        {-65537, '*', 65537, -131073},  // 65537 squared is 2**32 + 2**17 + 1
        {7, '/', 2, 3},
        {-7, '/', 2, -3},
        {7, '/', -2, -3},
        {INT_MIN, '/', -1, INT_MIN},
        {INT_MIN, '/', 1, INT_MIN},
        {2, POWER, 10, 1024},
        {2, POWER, 31, INT_MIN},
        {2, POWER, 32, 0},
        {-2, POWER, 3, -8},
        {3, POWER, 0, 1},
        {0, POWER, 0, 1},
        {2, POWER, -1, 0},
        {-1, POWER, -3, -1},
        {12, AND, 10, 8},
        {12, OR, 10, 14},
        {12, EQV, 10, -7},
        {12, NEQV, 10, 6},
    };
    for (const Case &c : cases) {
        Token result = operation(int_literal(c.l, 3), c.code, int_literal(c.r));
        EXPECT_EQ(result.value.ival, c.result) << c.l << " " << c.code << " " << c.r;
    }
    EXPECT_EQ(report(), "");
}

TEST_F(TypingTest, IntPower)
{
    // Positive powers wrap modulo 2**32: 10 ** 10 less twice 2**32 is 1410065408. A negative
    // exponent means a reciprocal cut to an integer: 1 for base 1, 1 or -1 by the parity of the
    // exponent for base -1, and 0 for larger bases. Base 0 also gives 0 here; the error for it is
    // checked in the next test.
    struct Case {
        int32_t a, b, result;
    } cases[] = {
        {3, 4, 81},        {-3, 3, -27},      {10, 9, 1000000000}, {10, 10, 1410065408},
        {7, 1, 7},         {0, 5, 0},         {0, 0, 1},           {5, 0, 1},
        {2, -1, 0},        {1, -7, 1},        {-1, -7, -1},        {-1, -8, 1},
        // The wrapped power 2**32 is 0: no division by it.
        {2, -32, 0},       {-2, -31, 0},
        // The most negative exponent cannot be negated.
        {2, INT_MIN, 0},   {1, INT_MIN, 1},   {-1, INT_MIN, 1},    {0, INT_MIN, 0},
        {0, -1, 0},        {-1, INT_MAX, -1}, {3, INT_MAX, -1431655765},  // 0xAAAAAAAB, the inverse of 3 modulo 2**32
    };
    for (const Case &c : cases)
        EXPECT_EQ(int_power(c.a, c.b), c.result) << c.a << " ** " << c.b;
}

TEST_F(TypingTest, DivisionByZeroAndZeroToANegativePower)
{
    // The fold goes on with 0 after the error, and as the left side is not zero, the warning about
    // a zero result follows. The error points at the divisor and the warning at the operator.
    Token result = operation(int_literal(10, 3), '/', int_literal(0, 9));
    EXPECT_EQ(result.value.ival, 0);
    EXPECT_EQ(report(), "\nError near line 40 col 9: division by zero attempted"
                        "\nWarning near line 40 col 5: integer const expr yields result of 0");
    clear_report();
    // The exponent is folded from a sign and a literal, as in source text, instead of being made
    // as a negative literal. This also shows that the value -1 reaches the next operation.
    Token minus = op('-', 8), one = int_literal(1, 10), neg = minus;
    type_unary(&minus, &one, &neg);
    // Fixes the column of the exponent at its sign, so the expected error column does not depend
    // on what type_unary leaves in the token.
    neg.col = 8;
    result = operation(int_literal(0, 3), POWER, neg);  // 0 ** (-1)
    EXPECT_EQ(result.value.ival, 0);
    EXPECT_EQ(report(), "\nError near line 40 col 8: zero to a negative power attempted"
                        "\nWarning near line 40 col 5: integer const expr yields result of 0");
    clear_report();
    // The switch removes the warning about the zero result but not the error about the division.
    opt_truncation = 0;
    operation(int_literal(10, 3), '/', int_literal(0, 9));
    EXPECT_EQ(report(), "\nError near line 40 col 9: division by zero attempted");
}

TEST_F(TypingTest, ZeroResultAndNegativePowerWarnings)
{
    // A zero is reported when it comes from division or a negative power of nonzero values, as in
    // 3 / 4 and 2 ** (-1). Zeros from 0 * 5 and 3 - 3 are exact and stay quiet. With a variable
    // integer base the result is unknown, so the wording is only that it usually yields 0; a real
    // base or an unknown exponent says nothing.
    struct Case {
        Token left;
        int code;
        Token right;
        const char *report;
    } cases[] = {
        {int_literal(3, 3), '/', int_literal(4), "\nWarning near line 40 col 5: integer const expr yields result of 0"},
        {int_literal(2, 3), POWER, int_literal(-1), "\nWarning near line 40 col 5: integer const expr yields result of 0"},
        {int_literal(4, 3), '/', int_literal(2), ""},
        {int_literal(0, 3), '*', int_literal(5), ""},
        {int_literal(3, 3), '-', int_literal(3), ""},
        {int_variable(3), POWER, int_literal(-1),
         "\nWarning near line 40 col 5: integer to negative power usually yields 0"},
        {int_variable(3), POWER, int_literal(2), ""},
        {int_variable(3), POWER, int_variable(), ""},
        {value(type_real, 0, 3), POWER, int_literal(-1), ""},
    };
    for (const Case &c : cases) {
        clear_report();
        operation(c.left, c.code, c.right);
        EXPECT_EQ(report(), c.report) << c.code;
    }
    clear_report();
    // Both kinds of warning, for a folded zero and for a variable base, depend on this switch.
    opt_truncation = 0;
    operation(int_literal(3, 3), '/', int_literal(4));
    operation(int_variable(3), POWER, int_literal(-1));
    EXPECT_EQ(report(), "");
}

TEST_F(TypingTest, FoldsUnaryOperators)
{
    // Negating INT_MIN has no 32-bit answer and wraps back to INT_MIN. NOT on an integer is the
    // bit complement, -v - 1, so 12 gives -13.
    struct Case {
        int code;
        int32_t v, result;
    } cases[] = {
        {'-', 5, -5}, {'-', INT_MIN, INT_MIN}, {'+', 7, 7}, {NOT, 0, -1}, {NOT, 12, -13},
    };
    for (const Case &c : cases) {
        Token o = op(c.code), x = int_literal(c.v), r = o;
        type_unary(&o, &x, &r);
        EXPECT_EQ(r.value.ival, c.result) << c.code << " " << c.v;
    }
}

TEST_F(TypingTest, ParametersFold)
{
    // PARAMETER (N = 2 ** 10), then N / 3.
    Token n = name("N", type_intg, class_variable, 3);
    // The flag is what makes primary() give N the constant bits, so it must be set before N is
    // used in the expression below.
    local(n)->parameter = 1;
    // The folded value is stored in the symbol entry, not in the token. The token of N holds a
    // slot, so int_const_value has to follow that slot to find 1024.
    local(n)->info.value = operation(int_literal(2, 3), POWER, int_literal(10)).value.ival;
    EXPECT_EQ(local(n)->info.value, 1024);
    Token nv = primary(n);
    EXPECT_EQ(int_const_value(&nv), 1024);
    // The operation starts from a name and ends with a plain value: 1024 / 3 is cut to 341 and
    // kept in the token itself, and int_const_value must read it from there rather than take it
    // for a slot.
    Token m = operation(nv, '/', int_literal(3));
    EXPECT_EQ(m.subclass & const_value, const_value);
    EXPECT_EQ(m.value.ival, 341);
    EXPECT_EQ(int_const_value(&m), 341);
    EXPECT_EQ(report(), "");
}

TEST_F(TypingTest, IntConstValue)
{
    Token x = name("X", type_real, class_variable, 4);
    Token xv = primary(x);
    // Sets the bit by hand to reach the case where a name claims a value but its entry is not a
    // PARAMETER. That gives 0 and the error, at the column of the name.
    xv.subclass |= const_value;  // a name with a value that is no parameter
    // A missing constant is an error at the token's own column. A logical constant is accepted
    // without a message but has no integer value, so it gives 0.
    struct Case {
        Token v;
        int32_t result;
        const char *report;
    } cases[] = {
        {int_literal(-42), -42, ""},
        {value(type_real, 0, 7), 0, "\nError near line 40 col 7: constant expression required"},
        {xv, 0, "\nError near line 40 col 4: constant expression required"},
        {value(type_logl, const_value | constant_expr, 7), 0, ""},
    };
    for (const Case &c : cases) {
        clear_report();
        EXPECT_EQ(int_const_value(&c.v), c.result);
        EXPECT_EQ(report(), c.report);
    }
    // Real literals are truncated toward zero and held to 32 bits.
    struct Real {
        double d;
        int32_t result;
    } reals[] = {
        {2.7, 2}, {-2.7, -2}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {2147483647.9, INT_MAX},
        {-2147483648.9, INT_MIN}, {INFINITY, INT_MAX}, {-INFINITY, INT_MIN}, {NAN, 0},
    };
    // The three types keep their literal value in the same double field, so one table serves them.
    for (int type : {type_real, type_dble, type_cplx})
        for (const Real &r : reals) {
            Token v = value(type, LITERAL, 7);
            v.value.dval = r.d;
            EXPECT_EQ(int_const_value(&v), r.result) << r.d;
        }
}

// ---- Function references ----

TEST_F(TypingTest, FunctionResults)
{
    // The type applies to both arguments, but the bits only to the last one. The result is a
    // constant expression only if both arguments are: MIN with a plain last argument gets no bits
    // although its first is a literal. const_value is not expected even for literals, as calls are
    // typed but not folded.
    struct Case {
        const char *function;
        int arg_type;
        uint32_t arg_bits;
        int result;
        uint32_t bits;
    } cases[] = {
        {"ABS", type_cplx, 0, type_real, 0},
        {"ABS", type_dble, 0, type_dble, 0},
        {"ABS", type_intg, LITERAL, type_intg, constant_expr},
        {"SQRT", type_cplx, 0, type_cplx, 0},
        {"CABS", type_cplx, 0, type_real, 0},
        {"MAX", type_intg, LITERAL, type_intg, constant_expr},
        {"LGE", type_char, constant_expr, type_logl, constant_expr},
        {"MIN", type_intg, 0, type_intg, 0},
    };
    for (const Case &c : cases) {
        Token f = name(c.function, type_undf, class_subprog, 3);
        // The flag and the table entry go together: the flag marks the name as an intrinsic, and
        // the entry tells which function's result rule applies.
        local(f)->intrinsic = 1;
        local(f)->info.intrinsic = find_intrinsic(c.function);
        // Two arguments, last first; the first argument is a literal.
        Token list{}, first = int_literal(1), last = value(c.arg_type, c.arg_bits, 12);
        first.tclass = c.arg_type;
        // The list is a header whose next leads to the last argument and from there back to the
        // first. The first has a null next from its construction, which ends the walk.
        list.next = &last;
        last.next = &first;
        Token result = f;
        type_function_result(&f, &list, &result);
        EXPECT_EQ(result.tclass, c.result) << c.function;
        EXPECT_EQ(result.subclass, c.bits) << c.function;
        // ABS appears more than once in the table, so its local entry is cleared to let each case
        // declare the name afresh.
        clear_local_tables();
    }

    // No arguments: a generic function has no type to take, and is constant.
    Token f = name("SIN", type_undf, class_subprog, 3), empty{}, result = f;
    local(f)->intrinsic = 1;
    local(f)->info.intrinsic = find_intrinsic("SIN");
    // The header's next is null here. With no argument to supply a type the result is undf, and
    // with none to spoil constancy the constant bit stays on.
    type_function_result(&f, &empty, &result);
    EXPECT_EQ(result.tclass, type_undf);
    EXPECT_EQ(result.subclass, constant_expr);

    // A user function: its own type, never constant.
    Token g = name("G", type_undf, class_subprog, 3), list{}, one = int_literal(1);
    local(g)->invoked_as_function = 1;
    list.next = &one;
    // The result token still has constant_expr from the call above, and the argument is a literal,
    // so zero bits show that a user function clears the mark in both respects.
    type_function_result(&g, &list, &result);
    EXPECT_EQ(result.tclass, type_real);
    EXPECT_EQ(result.subclass, 0u);
    // The explicit dble wins over the letter K, which would give intg by default.
    Token k = name("K", type_dble, class_subprog, 3);
    type_function_result(&k, &list, &result);
    EXPECT_EQ(result.tclass, type_dble);
    EXPECT_EQ(report(), "");
}

}  // namespace
