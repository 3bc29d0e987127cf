// The capacities of the tables for one run: the defaults of the build, or
// as --capacity sets them ("4" multiplies every capacity by 4; "global=
// 20000,tokens=50000" sets single tables; both may be mixed, a table named
// taking its own value over the factor).
#pragma once
#include <string>

// The tables, by the names --capacity knows them by.
enum CapacityTable { capacity_global, capacity_local, capacity_names, capacity_tokens, capacity_hash };

struct TableCapacities {
    long global, local, names, tokens, hash;
};

// The capacities that `value` asks for; false when it is not a valid
// --capacity value.
bool parse_capacity(const std::string &value, TableCapacities &result);

// A --capacity value that is not valid is a usage error: one line on
// standard error, exit status 2.
void check_capacity_option(const std::string &value);
// Sizes the tables as --capacity asks, before the first file (a value not
// valid as above).  The heap exhausted: a message, exit status 1.
void apply_capacity_option(const std::string &value);

// After the message for a table that ran out: under the long options, a
// line that tells how to raise that table's capacity.  A run without long
// options prints only the classic message.
void print_capacity_hint(CapacityTable table);
