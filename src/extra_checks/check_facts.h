// What the --check checks share: which of them are on, the statement count
// of the module being read, and the calls kept for the cross-module checks.
// Internal to src/extra_checks.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/messages.h"

struct GlobalSymbol;
struct Token;
struct LocalSymbol;

// The switch of each check of base/checks.def: labels_check_on, ...
#define CHECK(name, ...) extern bool name##_check_on;
#include "base/checks.def"
#undef CHECK

// The facts a check needs gathered while modules are read: the labels and
// blocks of each statement, the calls of each module, and (after the last
// file) which dummies each subprogram modifies.
enum FactsNeeded : unsigned {
    FACTS_LABELS = 1u << 0,
    FACTS_CALLS = 1u << 1,
    FACTS_MODIFIED_DUMMIES = 1u << 2,
};
// The facts the checks that are on need.
extern unsigned facts_needed;

// Statements completed so far in the module; facts recorded inside a
// statement carry its number.
extern int statement_number;
// The statement being read had a syntax error; the module had one; the
// parse of the file was given up (the rest of the module was never read).
extern bool statement_failed, module_syntax_error, module_parse_abandoned;

// The file a fact stands in, for messages: the include file, or nullptr
// for the file named on the command line.
const char *fact_file();

// A value that is an integer constant: a literal, a folded expression or an
// integer parameter.
bool integer_constant(const Token *value, int64_t *result);

// The statement being read is an ELSE IF (1) or an ELSE (2), else 0.
extern int statement_else;

// The label facts are kept for the label, flow and save checks.
inline bool label_facts_on() { return (facts_needed & FACTS_LABELS) != 0; }
// Any module of the run had a syntax error or a parse given up.
extern bool run_syntax_error;

// ---- label_checks.cpp ----
// A branch of the module may go back to a statement at or before it (an
// assigned GO TO may go anywhere).
bool module_branches_back();
void label_statement_end(const Token *label, bool format_statement, bool failed);
// The messages judged when the module ends (labels, flow): printed in the
// order of the statements they are about.
// The text is the row's, made by message_text.
void add_module_end_message(unsigned line, unsigned col, const char *file, int statement, Msg row,
                            const std::string &text);
void report_label_checks();
void reset_label_facts();

// ---- do_checks.cpp ----
// The DO loop that has the variable in the hash slot as its index and is
// active now, or nullptr.
struct ActiveLoop {
    int slot;        // the index variable, -1 for DO WHILE and block IF
    int32_t label;   // terminal label, 0 for END DO
    unsigned line;
    const char *file;
    bool if_block = false;  // a block IF (up to its END IF), not a loop
    int id = 0;             // the block: a loop, or one part of an IF construct
    int statement = 0;      // the statement that opened it
};
const ActiveLoop *active_loop_of(int slot);
// The loops and blocks active now, outermost first.
const std::vector<ActiveLoop> &active_blocks();
// What a block of active_blocks is: a DO loop, the IF, ELSE IF or ELSE part
// of an IF construct.
enum BlockKind : uint8_t { BLOCK_DO, BLOCK_IF, BLOCK_ELSE_IF, BLOCK_ELSE };
BlockKind block_kind(int id);
// The blocks that a statement of the module stands in (by its number),
// outermost first: a DO statement and a block IF stand outside the block
// they open, a DO loop's terminal inside its loop, END IF outside its block.
const std::vector<int> *statement_blocks(int statement);
// A loop or block was not properly nested in the module: where the blocks
// are is not known for sure.
extern bool nesting_broken;
void do_statement_end(const Token *label);
void reset_do_facts();

// ---- Calls, kept for the cross-module checks (call_facts.cpp) ----

// How much of a variable an actual argument stands for.
enum Extent : uint8_t { EXTENT_WHOLE, EXTENT_CONSTANT, EXTENT_UNKNOWN };

struct ActualFact {
    bool variable = false;        // a variable (or element, substring) of the caller
    int slot = -1;                // its hash slot while the module is read
    std::string name;
    Extent element = EXTENT_WHOLE;  // subscripts: none, all constant, other
    std::vector<int64_t> subscripts;
    // Subscripts that are not all constant but each a constant or a scalar
    // variable: (is a variable, its slot or the value); empty otherwise.
    // Two such elements of one call with equal lists are the same element.
    std::vector<std::pair<bool, int64_t>> symbolic;
    std::string element_text;  // "A(I,2)" for the symbolic subscripts
    // Subscripts not all constant, as written ("I+1,J"), when that text
    // names nothing that could change between them; empty otherwise.
    std::string written;
    // A scalar that an EQUIVALENCE of bare names puts at the same place as
    // others: the slot that stands for them all; -1 otherwise.
    int equivalence_root = -1;
    bool whole_scalar = false;  // a scalar variable, no substring
    Extent range = EXTENT_WHOLE;    // substring range: none, constant, other
    int64_t lower = 1, upper = INT64_MAX;
    GlobalSymbol *common = nullptr;  // its common block, if any
    // Where it lies in its block, in bytes (-1: not known), and how many
    // bytes it spans, the whole variable (-1: not known).
    int64_t common_offset = -1, common_size = -1;
    // The caller's definitions that have it as a dummy: (entry, position).
    std::vector<std::pair<GlobalSymbol *, int>> dummy_of;
    // The active DO loop it is the index of, when the call was made.
    bool do_index = false;
    unsigned do_line = 0;
    const char *do_file = nullptr;
};

struct CallFact {
    int callee_slot;
    GlobalSymbol *callee = nullptr;  // resolved at the end of the module
    GlobalSymbol *module = nullptr;
    unsigned line;
    const char *file;                // file being read (source or include)
    std::vector<ActualFact> actuals;
    // The variables of the DO loops active at the call that are in a
    // common block at a known place.
    struct LoopInCommon {
        int slot;
        std::string name;
        unsigned do_line;
        const char *do_file;
        GlobalSymbol *block = nullptr;
        int64_t offset = -1, size = -1;
    };
    std::vector<LoopInCommon> loops_in_common;
};

// The variables of one common block as one module declares it, in storage
// order, with what the module does to them.
struct CommonItemFact {
    std::string name;
    int slot;
    int64_t offset, size;  // in bytes; -1 when not known (and for all after)
    bool assigned, used;   // given a value for certain; used
    bool set;              // maybe given a value (passed as an argument too)
    bool array;
};
struct ModuleCommonFact {
    GlobalSymbol *module;
    GlobalSymbol *block;
    unsigned line;
    const char *file;
    std::vector<CommonItemFact> items;
    int64_t extent;  // bytes, -1 when not known
    bool saved;      // named in SAVE by the module (or all saved)
};
extern std::vector<ModuleCommonFact> run_commons;
// The facts of each block, in the order read, when every declaration of
// the block is one read in this run (none read from a project file).
std::unordered_map<const GlobalSymbol *, std::vector<const ModuleCommonFact *>>
complete_commons_by_block();
// Byte ranges [start, end), sorted and joined, of the items of a fact that
// pass the test; and whether two such lists share a byte.
using ByteRanges = std::vector<std::pair<int64_t, int64_t>>;
template <typename Test>
ByteRanges byte_ranges(const ModuleCommonFact &f, Test test);
bool ranges_meet(const ByteRanges &a, const ByteRanges &b);
// "common block NAME", or "blank common", for messages.
std::string block_phrase(const GlobalSymbol *block);
// Bytes of a variable of the data type and dimension word; -1 when not
// known (a character length, a bound that is not constant).
int64_t storage_size(int data_type, uint32_t dims);
// Whether two byte ranges share a byte, certainly (both known).
inline bool ranges_overlap(int64_t a, int64_t a_size, int64_t b, int64_t b_size)
{
    return a >= 0 && b >= 0 && a_size > 0 && b_size > 0 && a < b + b_size && b < a + a_size;
}

// Calls of every module read so far, in source order.
extern std::vector<CallFact> run_calls;
// The calls of the module being read (on_call records them), resolved
// and moved to run_calls at its end.
void resolve_module_calls();
void reset_call_facts();  // the per-statement expression facts

// ---- Cross-module facts (modified_dummies.cpp) ----

// The one definition of a subprogram, or nullptr when it has none or more
// than one.
struct ArgList;
const ArgList *only_definition(const GlobalSymbol *g);
// The definitions seen so far may change (before the cross-module checks).
void forget_definitions();
// Whether the subprogram modifies its dummy at position (from 0), directly
// or through what it passes on; false when unknown.
void compute_modified_dummies();
bool modifies_dummy(const GlobalSymbol *g, int position);

// ---- storage_checks.cpp ----
// The slot standing for the scalars that EQUIVALENCE of bare names puts at
// the same place as the variable of `slot`, or -1.
int equivalence_root(int slot);
void reset_storage_facts();
void check_storage();

// ---- save_checks.cpp, usage_checks.cpp ----
void note_used_before_set(const LocalSymbol *entry, const Token *value);
void note_save_variable_set(const Token *value);
void note_save_arguments(const Token *args);
void save_statement_end();
void save_module_end();
void reset_save_facts();
// The module being read names the common block (by its slot) in SAVE, or
// saves everything.
bool common_saved(int block_slot);
void check_saved_commons();
void check_usage();

// ---- flow_checks.cpp ----
void note_continuation_label(unsigned line, unsigned col);
void flow_module_end();
void check_alternate_returns();
void reset_flow_facts();

void check_recursion();
void check_aliasing();
void check_do_arguments();

template <typename Test>
ByteRanges byte_ranges(const ModuleCommonFact &f, Test test)
{
    ByteRanges r;
    for (const CommonItemFact &item : f.items)
        if (item.offset >= 0 && item.size > 0 && test(item))
            r.push_back({item.offset, item.offset + item.size});
    std::sort(r.begin(), r.end());
    ByteRanges joined;
    for (const auto &range : r)
        if (!joined.empty() && range.first <= joined.back().second)
            joined.back().second = std::max(joined.back().second, range.second);
        else
            joined.push_back(range);
    return joined;
}
