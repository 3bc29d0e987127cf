// The report at the end of every module: the resource peaks, then what the
// switches ask for about the module just parsed (symbol table listing,
// side effects of functions, usage lists, undeclared names, nonstandard
// and clashing names, nonportable common layouts and equivalences).
// It runs after the module's transfer to the global table and before the
// local tables are cleared; it reads the local table and changes nothing.
#pragma once
#include <cstdio>

#include "base/messages.h"

struct LocalSymbol;

// `module` is the hash slot of the module's name.
void module_report(int module);
// Between runs, when the records of the tables are given back.
void reset_module_report();

// Names in columns of 19 (longer names take 9 plus their length), a new
// line before a name that would pass column 78.  With types each name is
// followed by its type, "*" marking an undeclared one; returns the marks.
int print_name_list(FILE *stream, LocalSymbol *const *symbols, int count, bool with_types);
// The -symtab variables table, four to a line; returns the "*" marks.
int print_variable_table(LocalSymbol *const *symbols, int count);
// One usage list: the variables whose used, set and used-before-set flags
// are exactly the ones given (0 or 1 each), after the list's exclusions.
// The header row names the list and the module (its "%s").
using UsageListHeader = MessageFor<message_format::Use::text, const char *>;
void print_usage_list(LocalSymbol *const *symbols, int count, int used, int set,
                      int used_before_set, UsageListHeader header, const char *module_name);
// Fills `result` (room for every local symbol) with the local symbols that
// agree with another of the same kind in their first six characters.
int collect_sixchar_clashes(LocalSymbol **result);
// Exchange sort by name; equal names keep their order.
void sort_by_name(LocalSymbol **symbols, int count);
// True when the name holds a character other than a letter or a digit.
bool has_nonstandard_char(const char *name);

// Under -portability: this module's layout of each of the `count` common
// blocks (local common entries sorted by name, their info the module's
// ComList after the transfer) is checked for alignment pitfalls.
void check_common_portability(FILE *stream, LocalSymbol *const *blocks, int count);
