// The intrinsic functions of Fortran 77 and the argument checks of
// function references whose definition the module itself holds.
#include "symtab/intrinsics.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "base/diag.h"
#include "base/messages.h"
#include "base/long_options.h"
#include "lexer/keywords.h"
#include "lexer/token.h"
#include "symtab/symtab.h"

// Masks of accepted argument types.
constexpr uint16_t I = 1u << type_intg, R = 1u << type_real, D = 1u << type_dble,
                   C = 1u << type_cplx, CH = 1u << type_char;
// Negative codes stand for ranges of argument counts, since a positive arg_count already means
// exactly that many; count_fits is where both are decoded.
constexpr int16_t ONE_TWO = ARGS_ONE_OR_TWO, MANY = ARGS_TWO_OR_MORE;

// The order is fixed: the hash table holds row indexes, and the clash
// count of the resource report depends on it.
const IntrinsicEntry intrinsic_table[INTRINSIC_COUNT] = {
    {"INT", 1, I | R | D | C, type_intg},    {"IFIX", 1, R, type_intg},
    {"IDINT", 1, D, type_intg},              {"REAL", 1, I | R | D | C, type_real},
    {"FLOAT", 1, I, type_real},              {"SNGL", 1, D, type_real},
    {"DBLE", 1, I | R | D | C, type_dble},   {"CMPLX", ONE_TWO, I | R | D | C, type_cplx},
    {"ICHAR", 1, CH, type_intg},             {"CHAR", 1, I, type_char},
    {"AINT", 1, R | D, type_genr},           {"DINT", 1, D, type_dble},
    {"ANINT", 1, R | D, type_genr},          {"DNINT", 1, D, type_dble},
    {"NINT", 1, R | D, type_intg},           {"IDNINT", 1, D, type_intg},
    {"ABS", 1, I | R | D | C, type_genr},    {"IABS", 1, I, type_intg},
    {"DABS", 1, D, type_dble},               {"CABS", 1, C, type_real},
    {"MOD", 2, I | R | D, type_genr},        {"AMOD", 2, R, type_real},
    {"DMOD", 2, D, type_dble},               {"SIGN", 2, I | R | D, type_genr},
    {"ISIGN", 2, I, type_intg},              {"DSIGN", 2, D, type_dble},
    {"DIM", 2, I | R | D, type_genr},        {"IDIM", 2, I, type_intg},
    {"DDIM", 2, D, type_dble},               {"DPROD", 2, R, type_dble},
    {"MAX", MANY, I | R | D, type_genr},     {"MAX0", MANY, I, type_intg},
    {"AMAX1", MANY, R, type_real},           {"DMAX1", MANY, D, type_dble},
    {"AMAX0", MANY, I, type_real},           {"MAX1", MANY, R, type_intg},
    {"MIN", MANY, I | R | D, type_genr},     {"MIN0", MANY, I, type_intg},
    {"AMIN1", MANY, R, type_real},           {"DMIN1", MANY, D, type_dble},
    {"AMIN0", MANY, I, type_real},           {"MIN1", MANY, R, type_intg},
    {"LEN", 1, CH, type_intg},               {"INDEX", 2, CH, type_intg},
    {"AIMAG", 1, C, type_real},              {"CONJG", 1, C, type_cplx},
    {"SQRT", 1, R | D | C, type_genr},       {"DSQRT", 1, D, type_dble},
    {"CSQRT", 1, C, type_cplx},              {"EXP", 1, R | D | C, type_genr},
    {"DEXP", 1, D, type_dble},               {"CEXP", 1, C, type_cplx},
    {"LOG", 1, R | D | C, type_genr},        {"ALOG", 1, R, type_real},
    {"DLOG", 1, D, type_dble},               {"CLOG", 1, C, type_cplx},
    {"LOG10", 1, R | D, type_genr},          {"ALOG10", 1, R, type_real},
    {"DLOG10", 1, D, type_dble},             {"SIN", 1, R | D | C, type_genr},
    {"DSIN", 1, D, type_dble},               {"CSIN", 1, C, type_cplx},
    {"COS", 1, R | D | C, type_genr},        {"DCOS", 1, D, type_dble},
    {"CCOS", 1, C, type_cplx},               {"TAN", 1, R | D, type_genr},
    {"DTAN", 1, D, type_dble},               {"ASIN", 1, R | D, type_genr},
    {"DASIN", 1, D, type_dble},              {"ACOS", 1, R | D, type_genr},
    {"DACOS", 1, D, type_dble},              {"ATAN", 1, R | D, type_genr},
    {"DATAN", 1, D, type_dble},              {"ATAN2", 2, R | D, type_genr},
    {"DATAN2", 2, D, type_dble},             {"SINH", 1, R | D, type_genr},
    {"DSINH", 1, D, type_dble},              {"COSH", 1, R | D, type_genr},
    {"DCOSH", 1, D, type_dble},              {"TANH", 1, R | D, type_genr},
    {"DTANH", 1, D, type_dble},              {"LGE", 2, CH, type_logl},
    {"LGT", 2, CH, type_logl},               {"LLE", 2, CH, type_logl},
    {"LLT", 2, CH, type_logl},
};

// ---- The legacy rows ----

constexpr uint16_t L = 1u << type_logl, Z = ARG_SIZED_COMPLEX, ANY = 0xFFFF;
// A complex argument sets either C or Z, never both, so a row that takes complex of every size
// must name the two together. LOGICAL and CHARACTER stay outside this mask.
constexpr uint16_t NUM = I | R | D | C | Z;
// Short names for the remaining range codes, so that the columns of the rows below stay narrow.
// ARGS_ANY is written out in full where it is used.
constexpr int16_t NONE = ARGS_NONE, TWO_THREE = ARGS_TWO_OR_THREE, ONE_THREE = ARGS_ONE_TO_THREE;

// The columns are name, argument count, accepted types, result type, result bytes and rule. A
// result size of 0 means the default size of the type, and -1 a length that the row cannot give,
// as for TRIM. Where a name is also in the classic table, this row hides that one in a legacy run,
// so it has to accept whatever the classic row accepts. Rows may be added freely: the classic hash
// table and its clash count do not involve them.
const IntrinsicEntry legacy_intrinsic_table[] = {
    // The generic functions of the classic table, on complex of any size.
    {"INT", 1, NUM, type_intg, 0, rule_plain},
    {"REAL", 1, NUM, type_real, 0, rule_part},
    {"DBLE", 1, NUM, type_dble, 0, rule_plain},
    {"CMPLX", ONE_TWO, NUM, type_cplx, 0, rule_plain},
    {"ABS", 1, NUM, type_genr, 0, rule_plain},
    {"AIMAG", 1, C | Z, type_real, 0, rule_part},
    {"CONJG", 1, C | Z, type_genr, 0, rule_plain},
    {"SQRT", 1, R | D | C | Z, type_genr, 0, rule_plain},
    {"EXP", 1, R | D | C | Z, type_genr, 0, rule_plain},
    {"LOG", 1, R | D | C | Z, type_genr, 0, rule_plain},
    {"SIN", 1, R | D | C | Z, type_genr, 0, rule_plain},
    {"COS", 1, R | D | C | Z, type_genr, 0, rule_plain},
    // Double complex.
    {"DCMPLX", ONE_TWO, NUM, type_cplx, 16, rule_plain},
    {"DCONJG", 1, Z, type_cplx, 16, rule_plain},
    {"DIMAG", 1, Z, type_real, 8, rule_plain},
    {"DREAL", 1, Z, type_real, 8, rule_plain},
    {"ZABS", 1, Z, type_real, 8, rule_plain},
    {"CDABS", 1, Z, type_real, 8, rule_plain},
    {"ZEXP", 1, Z, type_cplx, 16, rule_plain},
    {"CDEXP", 1, Z, type_cplx, 16, rule_plain},
    {"ZLOG", 1, Z, type_cplx, 16, rule_plain},
    {"CDLOG", 1, Z, type_cplx, 16, rule_plain},
    {"ZSQRT", 1, Z, type_cplx, 16, rule_plain},
    {"CDSQRT", 1, Z, type_cplx, 16, rule_plain},
    {"ZSIN", 1, Z, type_cplx, 16, rule_plain},
    {"CDSIN", 1, Z, type_cplx, 16, rule_plain},
    {"ZCOS", 1, Z, type_cplx, 16, rule_plain},
    {"CDCOS", 1, Z, type_cplx, 16, rule_plain},
    // MIL-STD-1753.
    {"IAND", 2, I, type_genr, 0, rule_plain},
    {"IOR", 2, I, type_genr, 0, rule_plain},
    {"IEOR", 2, I, type_genr, 0, rule_plain},
    {"NOT", 1, I, type_genr, 0, rule_plain},
    {"ISHFT", 2, I, type_genr, 0, rule_first_arg},
    {"ISHFTC", TWO_THREE, I, type_genr, 0, rule_first_arg},
    {"IBITS", 3, I, type_genr, 0, rule_first_arg},
    {"BTEST", 2, I, type_logl, 0, rule_plain},
    {"IBSET", 2, I, type_genr, 0, rule_first_arg},
    {"IBCLR", 2, I, type_genr, 0, rule_first_arg},
    {"MVBITS", 5, I, type_subr, 0, rule_plain},
    // Fortran 90 intrinsics found in fixed-form code.
    {"LEN_TRIM", 1, CH, type_intg, 0, rule_plain},
    {"TRIM", 1, CH, type_char, -1, rule_plain},
    {"ADJUSTL", 1, CH, type_genr, 0, rule_plain},
    {"ADJUSTR", 1, CH, type_genr, 0, rule_plain},
    {"REPEAT", 2, CH | I, type_char, -1, rule_mixed},
    {"SCAN", TWO_THREE, CH | L, type_intg, 0, rule_mixed},
    {"VERIFY", TWO_THREE, CH | L, type_intg, 0, rule_mixed},
    {"ACHAR", 1, I, type_char, 0, rule_plain},
    {"IACHAR", 1, CH, type_intg, 0, rule_plain},
    {"CEILING", ONE_TWO, R | D | I, type_intg, 0, rule_mixed},
    {"FLOOR", ONE_TWO, R | D | I, type_intg, 0, rule_mixed},
    {"MODULO", 2, I | R | D, type_genr, 0, rule_plain},
    {"EPSILON", 1, R | D, type_genr, 0, rule_plain},
    {"HUGE", 1, I | R | D, type_genr, 0, rule_plain},
    {"TINY", 1, R | D, type_genr, 0, rule_plain},
    {"RADIX", 1, I | R | D, type_intg, 0, rule_plain},
    {"DIGITS", 1, I | R | D, type_intg, 0, rule_plain},
    {"PRECISION", 1, R | D | C | Z, type_intg, 0, rule_plain},
    {"RANGE", 1, NUM, type_intg, 0, rule_plain},
    {"MINEXPONENT", 1, R | D, type_intg, 0, rule_plain},
    {"MAXEXPONENT", 1, R | D, type_intg, 0, rule_plain},
    {"KIND", 1, ANY, type_intg, 0, rule_plain},
    {"SELECTED_INT_KIND", 1, I, type_intg, 0, rule_plain},
    {"SELECTED_REAL_KIND", ONE_THREE, I, type_intg, 0, rule_plain},
    {"SIZE", ONE_TWO, ANY, type_intg, 0, rule_mixed},
    {"MAXVAL", ONE_THREE, ANY, type_genr, 0, rule_mixed},
    {"MINVAL", ONE_THREE, ANY, type_genr, 0, rule_mixed},
    {"SUM", ONE_THREE, ANY, type_genr, 0, rule_mixed},
    {"PRODUCT", ONE_THREE, ANY, type_genr, 0, rule_mixed},
    {"MAXLOC", ONE_THREE, ANY, type_intg, 0, rule_mixed},
    {"MINLOC", ONE_THREE, ANY, type_intg, 0, rule_mixed},
    {"DOT_PRODUCT", 2, NUM | L, type_genr, 0, rule_mixed},
    {"MATMUL", 2, NUM | L, type_genr, 0, rule_mixed},
    {"TRANSPOSE", 1, ANY, type_genr, 0, rule_plain},
    {"PRESENT", 1, ANY, type_logl, 0, rule_plain},
    {"EXPONENT", 1, R | D, type_intg, 0, rule_plain},
    {"FRACTION", 1, R | D, type_genr, 0, rule_plain},
    {"SPACING", 1, R | D, type_genr, 0, rule_plain},
    {"RRSPACING", 1, R | D, type_genr, 0, rule_plain},
    {"NEAREST", 2, R | D, type_genr, 0, rule_mixed},
    {"SCALE", 2, R | D | I, type_genr, 0, rule_mixed},
    {"SET_EXPONENT", 2, R | D | I, type_genr, 0, rule_mixed},
    {"BIT_SIZE", 1, I, type_genr, 0, rule_plain},
    {"LBOUND", ONE_TWO, ANY, type_intg, 0, rule_mixed},
    {"UBOUND", ONE_TWO, ANY, type_intg, 0, rule_mixed},
    {"SHAPE", 1, ANY, type_intg, 0, rule_plain},
    {"ANY", ONE_TWO, L | I, type_logl, 0, rule_mixed},
    {"ALL", ONE_TWO, L | I, type_logl, 0, rule_mixed},
    {"COUNT", ONE_TWO, L | I, type_intg, 0, rule_mixed},
    {"MERGE", 3, ANY, type_genr, 0, rule_mixed},
    {"LOGICAL", ONE_TWO, L | I, type_logl, 0, rule_mixed},
    {"TRANSFER", TWO_THREE, ANY, type_genr, 0, rule_mold},
    // Extensions that gfortran documents.
    {"DFLOAT", 1, I, type_dble, 0, rule_plain},
    {"IMAG", 1, C | Z, type_real, 0, rule_part},
    {"IARGC", NONE, 0, type_intg, 0, rule_plain},
    {"GETARG", 2, I | CH, type_subr, 0, rule_mixed},
    {"ETIME", ONE_TWO, R, type_real, 0, rule_mixed},
    {"DTIME", ONE_TWO, R, type_real, 0, rule_mixed},
    // Intrinsic subroutines of Fortran 90 that such code calls.
    {"CPU_TIME", 1, R | D, type_subr, 0, rule_plain},
    {"SYSTEM_CLOCK", ONE_THREE, I | R | D, type_subr, 0, rule_mixed},
    {"DATE_AND_TIME", ARGS_ANY, ANY, type_subr, 0, rule_mixed},
    {"RANDOM_NUMBER", 1, R | D, type_subr, 0, rule_plain},
    {"RANDOM_SEED", ARGS_ANY, ANY, type_subr, 0, rule_mixed},
};
// The header declares the array without a bound, so its length can be computed only here, where
// the initializer has completed the type.
const int legacy_intrinsic_count = sizeof legacy_intrinsic_table / sizeof legacy_intrinsic_table[0];

// Every name a legacy run meets as a function is looked up here first.
static const IntrinsicEntry *find_legacy_intrinsic(const char *name)
{
    // Built once, on the first call. The keys are views of the string literals in the table and
    // the values point at its rows, both of which last as long as the program, so nothing is
    // copied or freed.
    static const std::unordered_map<std::string_view, const IntrinsicEntry *> rows = [] {
        std::unordered_map<std::string_view, const IntrinsicEntry *> m;
        // emplace leaves an existing key alone, so if a name were listed twice the earlier row
        // would win.
        for (int i = 0; i < legacy_intrinsic_count; i++)
            m.emplace(legacy_intrinsic_table[i].name, &legacy_intrinsic_table[i]);
        return m;
    }();
    // The name is turned into a string_view, which measures it up to its terminating zero, so it
    // must not be null. The comparison is exact, including case.
    auto it = rows.find(name);
    return it == rows.end() ? nullptr : it->second;
}

// Narrows the legacy lookup to rows whose result type is type_subr. MVBITS gives its row, while
// ABS gives nullptr although it has a row, because that one is a function.
const IntrinsicEntry *find_intrinsic_subroutine(const char *name)
{
    // The map holds the subroutine rows whatever the dialect, so this test is what keeps them out
    // of a classic run.
    if (!legacy_dialect())
        return nullptr;
    // find_intrinsic does not filter by result type, so in a legacy run it returns these
    // subroutine rows too; a caller tells them apart by result_type.
    const IntrinsicEntry *e = find_legacy_intrinsic(name);
    return e && e->result_type == type_subr ? e : nullptr;
}

// ---- The hash table ----

constexpr uint8_t EMPTY_SLOT = 255;

// Wrapping the array in a struct lets a whole table be returned by value and assigned in one
// statement. Each slot holds a row index of intrinsic_table in one byte, so the row count must
// stay below 255, the value kept for an empty slot.
struct IntrinsicSlots {
    uint8_t row[INTRHASHSZ];
};

// Empty before the build, so a lookup then finds nothing rather than
// taking every slot for row 0.
static constexpr IntrinsicSlots empty_slots()
{
    // The braces zero the array first because a constexpr function could not leave a variable
    // uninitialized before C++20. Zero is a real row index, hence the loop that follows.
    IntrinsicSlots s{};
    for (unsigned long i = 0; i < INTRHASHSZ; i++)
        s.row[i] = EMPTY_SLOT;
    return s;
}

// Shared by the build, which writes it, and the two lookups, which read it. The initializer is a
// constant expression, so the slots are already marked empty before any dynamic initialization
// runs.
static IntrinsicSlots intrinsic_slots = empty_slots();

// Must run before find_intrinsic can find a classic name. It enters the rows in table order, and
// both the slot a name ends in and the clash count follow from that order.
unsigned long build_intrinsic_hash()
{
    // Starting afresh makes the build repeatable. Without this a second call would add all 85 rows
    // again beside the old ones, raising the clash count and using up the free slots that searches
    // rely on to stop.
    intrinsic_slots = empty_slots();
    unsigned long clashes = 0;
    for (int i = 0; i < INTRINSIC_COUNT; i++) {
        // The full 32-bit hash is kept apart from the slot, because next_probe steps from the hash
        // and not from its remainder.
        uint32_t h = name_hash(intrinsic_table[i].name);
        unsigned long s = h % INTRHASHSZ;
        // Counts every occupied slot that is stepped over, so one name can add more than one
        // clash. The loop ends only if probing reaches a free slot; 85 rows in 261 slots leave 176
        // free.
        while (intrinsic_slots.row[s] != EMPTY_SLOT) {
            h = next_probe(h);
            s = h % INTRHASHSZ;
            clashes++;
        }
        intrinsic_slots.row[s] = uint8_t(i);
    }
    return clashes;
}

const IntrinsicEntry *find_intrinsic(const char *name)
{
    // A legacy run tries its own rows first: ABS then gives the row that also accepts complex of
    // other sizes. MOD has no legacy row and falls through to the hash table.
    if (legacy_dialect())
        if (const IntrinsicEntry *e = find_legacy_intrinsic(name))
            return e;
    uint32_t h = name_hash(name);
    unsigned long s = h % INTRHASHSZ;
    // The table is never full, so an empty slot ends every search.
    while (intrinsic_slots.row[s] != EMPTY_SLOT &&
           strcmp(intrinsic_table[intrinsic_slots.row[s]].name, name) != 0) {
        // The steps have to match those of build_intrinsic_hash exactly, or a name moved by a
        // clash would be missed. Rows are never removed singly, so meeting an empty slot proves
        // that the name is absent.
        h = next_probe(h);
        s = h % INTRHASHSZ;
    }
    if (intrinsic_slots.row[s] == EMPTY_SLOT)
        return nullptr;
    // Points into the static table, so the row stays valid for the whole run and is not the
    // caller's to free.
    return &intrinsic_table[intrinsic_slots.row[s]];
}

// The index refers to intrinsic_table only; legacy rows have no slot here.
int intrinsic_in_slot(unsigned long slot)
{
    // The bound is tested first so that a slot number past the end gives -1 without reading the
    // array.
    if (slot >= INTRHASHSZ || intrinsic_slots.row[slot] == EMPTY_SLOT)
        return -1;
    return intrinsic_slots.row[slot];
}

void intrinsic_fixed_result(const IntrinsicEntry *e, int &type, int32_t &size)
{
    // type_genr would be passed on unchanged here, which is why rows that follow their arguments
    // have to be resolved by the caller.
    type = e->result_type;
    size = SIZE_DEFAULT;
    // DCMPLX is listed with 16 bytes: with an 8-byte DOUBLE PRECISION that gives 16 * 8 / 8 = 16,
    // and with a 16-byte one 16 * 16 / 8 = 32. Multiplying before dividing keeps the integer
    // arithmetic exact.
    if (e->result_size > 0) {
        // The rows give the double complex family at the usual 8 bytes of
        // double precision; a build whose DOUBLE PRECISION is wider
        // (--default-real=8) widens them with it, as gfortran does.
        size = sized_type(type, e->result_size * default_size(type_dble) / 8);
    } else if (e->result_size < 0) {
        // TRIM and REPEAT come here: the length of their result depends on the values of the
        // arguments, not just on their types.
        size = SIZE_UNKNOWN;
    }
    // Sizes belong to the legacy dialect, so a classic run gets the default whatever the row says.
    if (!legacy_dialect())
        size = SIZE_DEFAULT;
}

// ---- Reference checks ----

static bool count_fits(int arg_count, int n)
{
    // Positive counts are settled here, so the tests below see only the special codes.
    if (arg_count > 0)
        return n == arg_count;
    if (arg_count == ARGS_ONE_OR_TWO)
        return n == 1 || n == 2;
    if (arg_count == ARGS_TWO_OR_MORE)
        return n >= 2;
    if (arg_count == ARGS_NONE)
        return n == 0;
    if (arg_count == ARGS_TWO_OR_THREE)
        return n == 2 || n == 3;
    if (arg_count == ARGS_ONE_TO_THREE)
        return n >= 1 && n <= 3;
    // ARGS_ANY ends here, and so would any code not tested above; a new range code therefore needs
    // its own test before this line.
    return true;  // any number
}

// The type bit an argument stands for in a row's arg_types.
static unsigned arg_type_bit(const Token *a)
{
    int d = data_type(a->tclass);
    // Only a legacy run separates complex by size. There a complex of explicit, non-default size
    // gives the sized bit alone, so DCONJG, which lists only that bit, rejects a default COMPLEX,
    // while CABS in the classic table rejects the sized one.
    if (d == type_cplx && a->size != SIZE_DEFAULT && legacy_dialect())
        return ARG_SIZED_COMPLEX;
    return 1u << d;
}

// Reports and carries on: a wrong count does not stop the type checks, and one argument can draw
// both type messages. Only types are compared between arguments, so two complex arguments of
// different sizes do not count as differing.
void check_intrinsic_call(const Token *args, const IntrinsicEntry *entry, const Token *name)
{
    const Token *first = args ? args->next : nullptr;
    if (!count_fits(entry->arg_count, list_length(first))) {
        // Without a list there is no list position to point at, so the message goes to the
        // function name.
        const Token *at = args ? args : name;
        report(Msg::intrinsic_arg_count, at->line, at->col, entry->name);
    }
    // Every argument is compared with the last one, which heads the list.
    for (const Token *a = first; a; a = a->next) {
        int d = data_type(a->tclass);
        // The mask serves the row's arguments alike, whatever their position. SQRT of an integer
        // is reported here, because its row lacks the integer bit; REPEAT lists both character and
        // integer since it takes one of each.
        if (!(entry->arg_types & arg_type_bit(a)))
            report(Msg::intrinsic_arg_type, a->line, a->col);
        if (d != data_type(first->tclass) && entry->rule != rule_mixed && entry->rule != rule_mold)
            report(Msg::intrinsic_arg_types_differ, a->line, a->col);
    }
}

// The i-th record of a token list, counting from 0; nullptr past the end.
static const Token *list_item(const Token *list, int i)
{
    // The list is tested before the counter, so an index past the end, or an empty list, yields
    // nullptr rather than following a null link.
    while (list && i-- > 0)
        list = list->next;
    return list;
}

void check_stmt_function_call(const LocalSymbol *entry, const Token *name, const Token *args)
{
    // A definition may have no token list at all, which is treated as having no dummies.
    const Token *dummies = entry->info.toklist ? entry->info.toklist->tokens : nullptr;
    const Token *actuals = args ? args->next : nullptr;  // last first
    int nd = list_length(dummies), na = list_length(actuals);
    // A wrong count is reported once, at the function name; the positions that both lists have are
    // still compared below.
    if (nd != na)
        report(Msg::stmt_function_arg_count, name->line, name->col);
    // Positions in source order, so the messages come out left to right.
    for (int i = 0; i < nd && i < na; i++) {
        // The dummies are in source order but the actuals run backwards, so the index is mirrored.
        // With three actuals, i = 0 takes item 2, the last in the list and the first written.
        const Token *actual = list_item(actuals, na - 1 - i);
        const Token *dummy = list_item(dummies, i);
        // Character lengths are left out, so an actual of another length than its dummy is
        // accepted.
        bool sizes_differ = legacy_dialect() && data_type(actual->tclass) != type_char &&
                            actual->size != dummy->size;
        // The whole class word is compared, not just the data type in it, so the two must agree in
        // everything it records. A position gets one message even when both class word and size
        // differ.
        if (actual->tclass != dummy->tclass || sizes_differ)
            report(Msg::stmt_function_arg_type, actual->line, actual->col);
    }
}
