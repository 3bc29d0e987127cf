// The layout of generated declarations: type names with their lengths, and
// statements folded at column 72.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "declgen/declgen.h"
#include "symtab/symtab.h"

namespace {

TEST(DeclarationLayout, TypeNames)
{
    struct Case {
        int type, length;
        const char *expected;
    } cases[] = {
        {type_intg, TYPE_LENGTH_DEFAULT, "INTEGER"},
        {type_intg, 2, "INTEGER*2"},
        {type_real, 8, "REAL*8"},
        // REAL*8 is read as DOUBLE PRECISION; the length adds nothing.
        {type_dble, 8, "DOUBLE PRECISION"},
        {type_cplx, 16, "COMPLEX*16"},
        {type_logl, 1, "LOGICAL*1"},
        {type_char, TYPE_LENGTH_DEFAULT, "CHARACTER"},
        {type_char, 12, "CHARACTER*12"},
        {type_char, TYPE_LENGTH_ASSUMED, "CHARACTER*(*)"},
        // No declaration can be written for these.
        {type_real, TYPE_LENGTH_ASSUMED, ""},
        {type_char, TYPE_LENGTH_UNKNOWN, ""},
        {type_subr, TYPE_LENGTH_DEFAULT, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(declaration_type_name(c.type, c.length), c.expected)
            << "type " << c.type << " length " << c.length;
}

TEST(DeclarationLayout, NamesLongerThanALine)
{
    // A name that does not fit after the type starts the continuation
    // line; one longer than a continuation line goes on in the next one.
    std::string long_name(70, 'A');
    long_name[69] = 'Z';
    std::string expected = "      REAL\n"
                           "     + " + long_name.substr(0, 65) + "\n"
                           "     +" + long_name.substr(65) + "\n";
    EXPECT_EQ(fold_statement("REAL", {long_name}), expected);

    std::string name63(63, 'B');
    EXPECT_EQ(fold_statement("DOUBLE PRECISION", {"X", name63}),
              "      DOUBLE PRECISION X,\n     + " + name63 + "\n");
}

}  // namespace
