// The values of integer constants, read off expression values and the
// parameters of the local table.
#include "symtab/constants.h"

#include <cmath>
#include <cstdint>

#include "base/diag.h"
#include "base/messages.h"
#include "lexer/token.h"
#include "symtab/symtab.h"
#include "symtab/value_bits.h"

static bool has(const Token *t, uint32_t bits) { return (t->subclass & bits) != 0; }

// Truncation toward zero, held to the 32-bit range (NaN gives 0), so no
// double is converted out of range.
static int32_t truncate_to_int(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return INT32_MAX;
    if (x <= -2147483648.0)
        return INT32_MIN;
    return int32_t(x);
}

int32_t int_const_value(const Token *v)
{
    if (!has(v, const_value)) {
        report(Msg::constant_expression_required, v->line, v->col);
        return 0;
    }
    if (has(v, name_value)) {
        const LocalSymbol *s = hash_table[v->value.slot].local;
        if (s && s->parameter)
            return s->info.value;
        report(Msg::constant_expression_required, v->line, v->col);
        return 0;
    }
    int t = data_type(v->tclass);
    if (t == type_intg)
        return v->value.ival;
    // Only a literal still holds its own number; other values of these
    // types carry whatever their first token held.
    if ((t == type_real || t == type_dble || t == type_cplx) && has(v, literal_number))
        return truncate_to_int(v->value.dval);
    return 0;
}
