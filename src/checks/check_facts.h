// What the --check checks share: which of them are on, the statement count
// of the module being read, and the calls kept for the cross-module checks.
// Internal to src/checks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct GlobalSymbol;
struct Token;

extern bool labels_check_on, do_check_on, recursion_check_on, aliasing_check_on;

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

// ---- label_checks.cpp ----
void label_statement_end(const Token *label, bool format_statement, bool failed);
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
};
const ActiveLoop *active_loop_of(int slot);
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
    Extent range = EXTENT_WHOLE;    // substring range: none, constant, other
    int64_t lower = 1, upper = INT64_MAX;
    GlobalSymbol *common = nullptr;  // its common block, if any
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
};

// Calls of every module read so far, in source order.
extern std::vector<CallFact> run_calls;
// The calls of the module being read, resolved and moved to run_calls at
// its end.
void record_call(const Token *name, const Token *args);
void resolve_module_calls();
void reset_call_facts();  // the per-statement expression facts

// ---- Cross-module facts (modified.cpp) ----

// The one definition of a subprogram, or nullptr when it has none or more
// than one.
struct ArgList;
const ArgList *only_definition(const GlobalSymbol *g);
// Whether the subprogram modifies its dummy at position (from 0), directly
// or through what it passes on; false when unknown.
void compute_modified_dummies();
bool modifies_dummy(const GlobalSymbol *g, int position);

void check_recursion();
void check_aliasing();
void check_do_arguments();
