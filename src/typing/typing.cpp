// Expression typing: result types by table, the messages about type
// combinations and integer truncation, and integer constant folding.
#include "typing/typing.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "base/messages.h"
#include "base/long_options.h"
#include "base/run.h"
#include "base/options.h"
#include "lexer/token.h"
#include "symtab/references.h"
#include "symtab/symtab.h"
#include "symtab/intrinsics.h"

// ---- Result tables ----

constexpr int U = 0, I = type_intg, R = type_real, D = type_dble, C = type_cplx, L = type_logl,
              CH = type_char;
// Adding 10 keeps the type recoverable: type 4 becomes 14, and result_of turns 14 back into 4.
// This works as long as the plain type codes in the tables stay below the mark.
constexpr int nonstd(int t) { return t + NONSTANDARD_MARK; }

// Type mixes settle on the wider operand, so integer with real gives real. type_unary reads the
// diagonal for a sign, which is why a signed logical or character operand is a mismatch.
// check_int_quotient also uses this table to find the type in which a comparison is made.
const int arith_table[TABLE_TYPES][TABLE_TYPES] = {
    //       undf intg real dble cplx       logl char holl
    /*undf*/ {U, U, U, U, U, U, U, U},
    /*intg*/ {U, I, R, D, C, U, U, U},
    /*real*/ {U, R, R, D, C, U, U, U},
    /*dble*/ {U, D, D, D, nonstd(C), U, U, U},
    /*cplx*/ {U, C, C, nonstd(C), C, U, U, U},
    /*logl*/ {U, U, U, U, U, U, U, U},
    /*char*/ {U, U, U, U, U, U, U, U},
    /*holl*/ {U, U, U, U, U, U, U, U},
};

// Each accepted pair gives logical, so an entry tells only whether the comparison is allowed and
// whether it is standard. Character compares with character alone.
const int relop_table[TABLE_TYPES][TABLE_TYPES] = {
    //       undf intg       real dble cplx       logl       char holl
    /*undf*/ {U, U, U, U, U, U, U, U},
    /*intg*/ {U, L, L, L, L, U, U, nonstd(L)},
    /*real*/ {U, L, L, L, L, U, U, U},
    /*dble*/ {U, L, L, L, nonstd(L), U, U, U},
    /*cplx*/ {U, L, L, nonstd(L), L, U, U, U},
    /*logl*/ {U, U, U, U, U, nonstd(L), U, nonstd(L)},
    /*char*/ {U, U, U, U, U, U, L, U},
    /*holl*/ {U, nonstd(L), U, U, U, nonstd(L), U, nonstd(L)},
};

// Unlike the other two tables this one is not symmetric: the row is the target and fixes the
// result type, while the column only decides whether the value is accepted. The holl row is all
// mismatches, since nothing can be assigned to that type.
const int assign_table[TABLE_TYPES][TABLE_TYPES] = {
    //       undf intg real dble cplx       logl char holl
    /*undf*/ {U, U, U, U, U, U, U, U},
    /*intg*/ {U, I, I, I, I, U, U, nonstd(I)},
    /*real*/ {U, R, R, R, R, U, U, U},
    /*dble*/ {U, D, D, D, nonstd(D), U, U, U},
    /*cplx*/ {U, C, C, nonstd(C), C, U, U, U},
    /*logl*/ {U, U, U, U, U, L, U, nonstd(L)},
    /*char*/ {U, U, U, U, U, U, CH, U},
    /*holl*/ {U, U, U, U, U, U, U, U},
};

// The test is strictly greater, so neither a plain type nor the mark with U added counts as
// nonstandard.
static bool is_nonstandard(int code) { return code > NONSTANDARD_MARK; }
static int result_of(int code) { return is_nonstandard(code) ? code - NONSTANDARD_MARK : code; }
// Types from TABLE_TYPES upward have no row or column. Callers test this before they index a
// result table, or the read would run outside the array.
static bool is_noncomputational(int type) { return type >= TABLE_TYPES; }
// Complex counts as a real kind here, because an integer quotient converted to complex has lost
// its fraction just the same.
static bool is_real_kind(int type) { return type == type_real || type == type_dble || type == type_cplx; }
static bool has(const Token *t, uint32_t bits) { return (t->subclass & bits) != 0; }
static int type_of(const Token *t) { return data_type(t->tclass); }


// Goes through ensure_local for the slot, whereas int_const_value reads the slot's local entry
// directly and tests it for null.
static LocalSymbol *local_of(const Token *name) { return hash_table[ensure_local(name->value.slot)].local; }

// .AND., .OR., .EQV., .NEQV.: on integers they act bitwise, an extension.
static int logical_rule(int dl, int dr)
{
    if (dl == type_logl && dr == type_logl)
        return type_logl;
    // The result is integer, not logical, so type_operation can fold such an expression when both
    // operands are constant.
    if (dl == type_intg && dr == type_intg)
        return nonstd(type_intg);
    return U;
}

static int concat_rule(int dl, int dr) { return dl == type_char && dr == type_char ? type_char : U; }

static int not_rule(int d)
{
    if (d == type_logl)
        return type_logl;
    if (d == type_intg)
        return nonstd(type_intg);
    return U;
}

// ---- Integer folding: 32-bit two's complement that wraps ----

static int32_t wrap(uint32_t v) { return int32_t(v); }

// Works by repeated squaring, so the recursion is about 30 levels deep at most. For 3**5 it forms
// c = 3**2 = 9, squares it to 81, and multiplies by 3 for the odd exponent, giving 243. The
// products are unsigned because signed overflow is undefined in C++.
int32_t int_power(int32_t a, int32_t b)
{
    if (b > 1) {
        uint32_t c = uint32_t(int_power(a, b / 2));
        uint32_t square = c * c;
        return wrap(b % 2 ? square * uint32_t(a) : square);
    }
    if (b == 1)
        return a;
    if (b < 0) {
        // 1 / a**(-b), where a**(-b) is the wrapped power, which may itself
        // be 1 or -1 (3**(2**30)) or 0 (2**32).  -b overflows for the most
        // negative exponent, so a**(2**31) is formed as a square.
        uint32_t p;
        if (b == INT32_MIN) {
            uint32_t c = uint32_t(int_power(a, INT32_C(1) << 30));
            p = c * c;
        } else {
            p = uint32_t(int_power(a, -b));
        }
        if (p == 0)
            return 0;  // no division by zero
        // The division must be signed. For (-1)**(-3) the power is -1 and 1 / -1 gives -1; taken
        // as unsigned, the same bits would be 4294967295 and the quotient 0. For 2**(-1) it is 1 /
        // 2, which is 0.
        return 1 / wrap(p);
    }
    // Only b = 0 gets here, so any base gives 1, zero included.
    return 1;
}

static void invalid_operator() { fprintf(stderr, "Oops--invalid int expr operator"); }

static int32_t fold_operation(const Token *left, const Token *op, const Token *right)
{
    int32_t l = int_const_value(left), r = int_const_value(right);
    uint32_t ul = uint32_t(l), ur = uint32_t(r);
    switch (op->tclass) {
    case '+': return wrap(ul + ur);
    case '-': return wrap(ul - ur);
    case '*': return wrap(ul * ur);
    case '/':
        if (r == 0) {
            report(Msg::division_by_zero, right->line, right->col);
            return 0;
        }
        if (r == -1)  // the most negative value over -1 wraps to itself
            return wrap(0u - ul);
        return l / r;
    case POWER:
        if (l == 0 && r < 0)
            report(Msg::zero_to_negative_power, right->line, right->col);
        return int_power(l, r);
    case AND: return wrap(ul & ur);
    case OR: return wrap(ul | ur);
    case EQV: return wrap(~(ul ^ ur));
    case NEQV: return wrap(ul ^ ur);
    default: invalid_operator(); return 0;
    }
}

// ---- Sizes of results ----

// Bytes of one real or imaginary part (of the value itself for integer and
// logical), 0 for the types without a size of their own.
static int32_t part_bytes(int type, int32_t size)
{
    int32_t bytes = item_bytes(type, size);
    return type == type_cplx ? bytes / 2 : bytes;
}

// The size of a result of the given type made from two operands: the
// larger of the sizes of the operands of its own kind, a complex twice the
// larger real part; for concatenation the sum of the lengths.  Default in a
// classic run.
static int32_t result_size(int type, const Token &l, const Token &r, int op)
{
    if (!legacy_dialect() || type == type_undf)
        return SIZE_DEFAULT;
    int dl = data_type(l.tclass), dr = data_type(r.tclass);
    if (op == CONCAT) {
        int32_t a = item_bytes(dl, l.size), b = item_bytes(dr, r.size);
        if (a <= 0 || b <= 0 || a > INT32_MAX - b)
            return SIZE_UNKNOWN;
        int t = type_char;
        return sized_type(t, a + b);
    }
    if (type == type_logl && op == RELOP)
        return SIZE_DEFAULT;
    auto counts = [type](int d) {
        bool real_kind = d == type_real || d == type_dble || d == type_cplx;
        return type == type_intg || type == type_logl ? d == type : real_kind;
    };
    int32_t part = 0;
    if (counts(dl))
        part = part_bytes(dl, l.size);
    if (counts(dr) && part_bytes(dr, r.size) > part)
        part = part_bytes(dr, r.size);
    if (part <= 0)
        return SIZE_DEFAULT;
    int t = type;
    int32_t size = sized_type(t, type == type_cplx ? 2 * part : part);
    return t == type ? size : SIZE_DEFAULT;
}

// The type a real result of the given part size stands for: REAL*8 is dble.
static void real_of_part(int &type, int32_t &size, int32_t part)
{
    type = type_real;
    size = sized_type(type, part);
}

// ---- Typing ----

void primary_from_symbol(const Token *name, Token *result)
{
    const LocalSymbol *s = local_of(name);
    int sclass = storage_class(s->type);
    uint32_t bits = name_value;
    if (sclass == class_variable) {
        if (s->parameter)
            bits = name_value | const_value | constant_expr;
        else
            bits |= lvalue;
        if (s->array)
            bits |= whole_array;
        if (s->set || s->in_common || s->parameter || s->dummy_arg)
            bits |= var_set;
        if (s->assigned)
            bits |= var_assigned;
        if (s->used_before_set)
            bits |= var_used_before_set;
    } else if (sclass == class_stmt_fun) {
        bits |= stmt_function;
    }
    result->tclass = type_byte(effective_type(s), sclass);
    result->size = effective_size(s);
    result->subclass = bits;
    if (opt_grammar)
        fprintf(report_stream, "\nprimary %s: class=0x%x subclass=0x%x", s->name,
                unsigned(result->tclass), unsigned(result->subclass));
}

// The integer quotient checks of a two-operand operation.
static void check_int_quotient(const Token &l, const Token *op, const Token &r, int type, Token *result)
{
    if (!has(&l, int_quotient) && !has(&r, int_quotient))
        return;
    int f = type;
    if (type == type_logl && !is_noncomputational(type_of(&l)) && !is_noncomputational(type_of(&r)))
        f = result_of(arith_table[type_of(&l)][type_of(&r)]);  // the comparison's own type
    if (op->tclass == POWER && has(&r, int_quotient)) {
        if (opt_truncation)
            report(Msg::int_quotient_in_exponent, op->line, op->col);
        if (!has(&l, int_quotient))
            result->subclass &= ~int_quotient;
    } else if (is_real_kind(f) && opt_truncation) {
        report(Msg::int_quotient_to_real, op->line, op->col);
    }
}

void type_operation(const Token *left, const Token *op, const Token *right, Token *result)
{
    // The result may be one of the operands.
    Token l = *left, r = *right;
    int dl = type_of(&l), dr = type_of(&r);
    int type = type_undf;
    if (is_noncomputational(dl)) {
        report(Msg::noncomputational_operand, l.line, l.col);
    } else if (is_noncomputational(dr)) {
        report(Msg::noncomputational_operand, r.line, r.col);
    } else {
        int code;
        switch (op->tclass) {
        case '+': case '-': case '*': case '/': case POWER: code = arith_table[dl][dr]; break;
        case RELOP: code = relop_table[dl][dr]; break;
        case AND: case OR: case EQV: case NEQV: code = logical_rule(dl, dr); break;
        case CONCAT: code = concat_rule(dl, dr); break;
        default:
            report(Msg::operator_not_typed, op->line, op->col);
            code = dl;
        }
        if (dl != type_undf && dr != type_undf) {
            if (code == U)
                report(Msg::type_mismatch_in_expression, op->line, op->col);
            else if (is_nonstandard(code) && opt_f77)
                report(Msg::nonstandard_type_combination, op->line, op->col);
            type = result_of(code);
        }
    }

    result->tclass = type;
    result->size = result_size(type, l, r, op->tclass);
    uint32_t bits = 0;
    if (has(&l, const_value) && has(&r, const_value) && (op->tclass != POWER || dr == type_intg))
        bits |= const_value;
    if (has(&l, constant_expr) && has(&r, constant_expr))
        bits |= constant_expr;
    if (type == type_intg && (op->tclass == '/' || has(&l, int_quotient) || has(&r, int_quotient)))
        bits |= int_quotient;
    result->subclass = bits;
    check_int_quotient(l, op, r, type, result);

    if (has(&l, name_value))
        mark_used(&l);
    if (has(&r, name_value))
        mark_used(&r);

    if (has(result, const_value) && type == type_intg) {
        int32_t v = fold_operation(&l, op, &r);
        result->value.ival = v;
        if (opt_truncation && v == 0 && (op->tclass == '/' || op->tclass == POWER))
            report(Msg::int_constant_zero, op->line, op->col);
    } else if (opt_truncation && type == type_intg && op->tclass == POWER && has(&r, const_value) &&
               int_const_value(&r) < 0) {
        report(Msg::int_negative_power, op->line, op->col);
    }
}

void type_unary(const Token *op, const Token *operand, Token *result)
{
    Token x = *operand;
    int d = type_of(&x);
    int type = type_undf;
    if (is_noncomputational(d)) {
        report(Msg::noncomputational_operand, x.line, x.col);
    } else {
        int code;
        switch (op->tclass) {
        case '+': case '-': code = arith_table[d][d]; break;
        case NOT: code = not_rule(d); break;
        default:
            report(Msg::unary_operator_not_typed, op->line, op->col);
            code = d;
        }
        if (d != type_undf) {
            if (code == U)
                report(Msg::type_mismatch_in_expression, op->line, op->col);
            else if (is_nonstandard(code) && opt_f77)
                report(Msg::nonstandard_type_usage, op->line, op->col);
            type = result_of(code);
        }
    }

    result->tclass = type;
    result->size = result_size(type, x, x, op->tclass);
    result->subclass = x.subclass & (const_value | constant_expr);
    if (type == type_intg)
        result->subclass |= x.subclass & int_quotient;

    if (has(&x, name_value))
        mark_used(&x);

    if (has(result, const_value) && type == type_intg) {
        uint32_t v = uint32_t(int_const_value(&x));
        switch (op->tclass) {
        case '+': break;
        case '-': v = 0u - v; break;
        case NOT: v = ~v; break;
        default: invalid_operator(); v = 0;
        }
        result->value.ival = wrap(v);
    }
}

// An assignment of a value of type dr to a variable of type dl loses part
// of it: by the order of the types, and under the legacy dialect also
// within a kind by size (COMPLEX*16 to COMPLEX, INTEGER to INTEGER*2).  A
// constant is not said to lose anything by size (INTEGER*2 I2 = 0), nor is
// a logical value.
static bool truncates(int dl, int32_t sl, const Token *right)
{
    int dr = type_of(right);
    if (!legacy_dialect())
        return dl < dr;
    auto kind = [](int d) { return d == type_dble ? type_real : d; };
    if (kind(dl) != kind(dr))
        return dl < dr;
    if (dl == type_char || dl == type_logl || has(right, constant_expr))
        return false;
    int32_t bl = part_bytes(dl, sl), br = part_bytes(dr, right->size);
    return bl > 0 && br > 0 && bl < br;
}

void type_assignment(const Token *left, const Token *eq, const Token *right)
{
    int dl = type_of(left), dr = type_of(right);
    int type = type_undf;
    if (is_noncomputational(dl)) {
        report(Msg::noncomputational_operand, left->line, left->col);
    } else if (is_noncomputational(dr)) {
        report(Msg::noncomputational_operand, right->line, right->col);
    } else {
        int code = assign_table[dl][dr];
        type = result_of(code);
        if (dl != type_undf && dr != type_undf) {
            if (code == U) {
                report(Msg::type_mismatch_in_assignment, eq->line, eq->col);
            } else if (is_nonstandard(code)) {
                if (opt_f77)
                    report(Msg::nonstandard_assignment, eq->line, eq->col);
            } else if (opt_truncation && truncates(type, left->size, right)) {
                report(Msg::truncated, eq->line, eq->col, sized_type_name(dr, right->size),
                       sized_type_name(type, left->size));
            }
        }
    }
    if (opt_truncation && has(right, int_quotient) && is_real_kind(type))
        report(Msg::int_quotient_to_real, eq->line, eq->col);

    if (has(right, name_value))
        mark_used(right);
    if (has(left, name_value))
        mark_set(left);
}

// The argument a generic result follows: the last of the list (the first
// to hand), or under rule_first_arg and rule_mixed the first in the source.
// Under rule_mold the second in the source.  Otherwise, under the legacy
// dialect, the widest argument of the model's type: gfortran lets
// MAX(I8, I4) and MOD(I8, I4) mix sizes, and gives the wider.
static const Token *model_argument(const IntrinsicEntry *e, const Token *args)
{
    const Token *a = args ? args->next : nullptr;
    if (e->rule == rule_first_arg || e->rule == rule_mixed) {
        while (a && a->next)
            a = a->next;
    } else if (e->rule == rule_mold) {
        int n = list_length(a);
        for (int i = 0; a && i < n - 2; i++)
            a = a->next;
    } else if (a && legacy_dialect()) {
        int t = data_type(a->tclass);
        for (const Token *b = a->next; b; b = b->next)
            if (data_type(b->tclass) == t && item_bytes(t, b->size) > item_bytes(t, a->size))
                a = b;
    }
    return a;
}

void intrinsic_result(const IntrinsicEntry *e, const Token *args, int &type, int32_t &size)
{
    const Token *model = model_argument(e, args);
    type = e->result_type;
    size = SIZE_DEFAULT;
    if (type == type_genr) {
        // The arguments of a generic function agree in type.
        type = model ? model->tclass : type_undf;
        size = model ? model->size : SIZE_DEFAULT;
        if (type == type_cplx && strcmp(e->name, "ABS") == 0) {
            type = type_real;
            if (legacy_dialect())
                real_of_part(type, size, part_bytes(type_cplx, model->size));
        }
    } else if (e->rule == rule_part && model && data_type(model->tclass) == type_cplx) {
        // REAL and AIMAG of a complex: its part, REAL*8 of COMPLEX*16.
        real_of_part(type, size, part_bytes(type_cplx, model->size));
    } else {
        intrinsic_fixed_result(e, type, size);
        return;
    }
    if (!legacy_dialect())
        size = SIZE_DEFAULT;
}

// The kind inquiries of legacy code have a known value where the kind is
// the size in bytes, so that "INTEGER, PARAMETER :: DP = KIND(1.0D0)" can
// stand in REAL(KIND=DP): KIND of a value of one argument, and
// SELECTED_INT_KIND and SELECTED_REAL_KIND of a constant one.
static void fold_kind_inquiry(const IntrinsicEntry *e, const Token *arg, Token *result)
{
    int32_t value = 0;
    if (strcmp(e->name, "KIND") == 0 && !arg->next) {
        int t = type_of(arg);
        int bytes = item_bytes(t, arg->size);
        value = t == type_cplx ? bytes / 2 : bytes;
    } else if (arg->next || type_of(arg) != type_intg || !has(arg, const_value)) {
        return;
    } else if (strcmp(e->name, "SELECTED_INT_KIND") == 0) {
        int32_t r = int_const_value(arg);
        value = r <= 2 ? 1 : r <= 4 ? 2 : r <= 9 ? 4 : r <= 18 ? 8 : -1;
    } else if (strcmp(e->name, "SELECTED_REAL_KIND") == 0) {
        int32_t p = int_const_value(arg);
        value = p <= 6 ? 4 : p <= 15 ? 8 : p <= 33 ? 16 : -1;
    } else {
        return;
    }
    if (value == 0)
        return;
    result->value.ival = value;
    result->subclass |= const_value;
}

void type_function_result(const Token *name, const Token *args, Token *result)
{
    const LocalSymbol *s = local_of(name);
    const Token *first = args ? args->next : nullptr;  // the last argument
    const IntrinsicEntry *e = s->intrinsic ? s->info.intrinsic : nullptr;
    int type;
    int32_t size = SIZE_DEFAULT;
    if (e) {
        intrinsic_result(e, args, type, size);
    } else {
        type = effective_type(s);
        size = effective_size(s);
    }
    bool constant = e != nullptr;
    for (const Token *a = first; a && constant; a = a->next)
        constant = has(a, constant_expr);
    result->tclass = type;
    result->size = size;
    result->subclass = constant ? constant_expr : 0;
    if (constant && first && legacy_dialect())
        fold_kind_inquiry(e, first, result);
}
