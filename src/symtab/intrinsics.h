// The table of intrinsic functions: what each takes and gives, a small
// hash table to find a name in it, and the argument checks of references
// to intrinsic and statement functions.
#pragma once
#include <cstdint>

struct Token;
struct LocalSymbol;

constexpr unsigned long INTRHASHSZ = 261;
constexpr int INTRINSIC_COUNT = 85;

// arg_count values below 1.
constexpr int16_t ARGS_ONE_OR_TWO = -1;
constexpr int16_t ARGS_TWO_OR_MORE = -2;
constexpr int16_t ARGS_NONE = -3;
constexpr int16_t ARGS_TWO_OR_THREE = -4;
constexpr int16_t ARGS_ONE_TO_THREE = -5;
constexpr int16_t ARGS_ANY = -6;

// The argument type bit of a complex of other than the default size (the
// DataType codes stop below it).
constexpr uint16_t ARG_SIZED_COMPLEX = 1u << 15;

// What the result of a legacy row is made from (`rule`).
enum IntrinsicRule : uint8_t {
    rule_plain = 0,       // result_type (and result_size), or the arguments' type
    rule_part,            // REAL, AIMAG: a complex argument gives its part's size
    rule_first_arg,       // type_genr from the first argument, not the last
    rule_mixed,           // like rule_first_arg; the arguments may differ in type
    rule_mold,            // type_genr from the second argument (TRANSFER's MOLD);
                          // the arguments may differ in type
};

struct IntrinsicEntry {
    const char *name;     // upper case
    int16_t arg_count;    // n > 0 exactly n; ARGS_ONE_OR_TWO; ARGS_TWO_OR_MORE ...
    uint16_t arg_types;   // bit k set when DataType k is accepted
    int16_t result_type;  // a DataType; type_genr: the type of the arguments;
                          // type_subr: an intrinsic subroutine
    // The rows of the legacy dialect only: bytes of the result (0 the
    // default size of its type) and how it is made.
    int16_t result_size = 0;
    uint8_t rule = rule_plain;
};

// Under --std=legacy these rows are found before the classic ones of the
// same name: the double complex family, the bit functions, the Fortran 90
// intrinsics of fixed-form code, the common extensions.
extern const IntrinsicEntry legacy_intrinsic_table[];
extern const int legacy_intrinsic_count;

extern const IntrinsicEntry intrinsic_table[INTRINSIC_COUNT];

// Fills the intrinsic hash table; returns the number of clashes.
unsigned long build_intrinsic_hash();
// The row of the intrinsic function of that name, or nullptr.  Names are
// compared exactly (upper case).
const IntrinsicEntry *find_intrinsic(const char *name);
// The intrinsic subroutine of that name under the legacy dialect, or
// nullptr (always in a classic run).
const IntrinsicEntry *find_intrinsic_subroutine(const char *name);
// Row index held in a slot of the hash table, or -1 for an empty slot.
int intrinsic_in_slot(unsigned long slot);
// The type and size of the result of a row whose result does not follow
// its arguments (not type_genr, nor REAL or AIMAG of a complex).
void intrinsic_fixed_result(const IntrinsicEntry *entry, int &type, int32_t &size);

// A reference to an intrinsic function: the count and the types of the
// arguments.  `args` is the list value (its `next` heads the arguments,
// last first) or nullptr for a CALL without a list.
void check_intrinsic_call(const Token *args, const IntrinsicEntry *entry, const Token *name);
// A reference to a statement function: count and class words of the
// actual arguments against the dummies of the latest definition.
void check_stmt_function_call(const LocalSymbol *entry, const Token *name, const Token *args);
