// The --capacity option: parsing its value, sizing the tables, and the
// hint that follows a table's out-of-space message.
#include "symtab/capacity.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/long_options.h"
#include "base/run.h"
#include "symtab/symtab.h"

namespace {

// One capacity is at most this large, so that every index fits an int.
constexpr long CAPACITY_LIMIT = 1L << 30;

// Read in both directions: parse_capacity looks a row up by its key, print_capacity_hint by its
// table.
struct TableName {
    const char *key;
    CapacityTable table;
    const char *what;  // for the hint: "<what> is full at N <unit>"
    const char *unit;
};

// Needs one row per CapacityTable value: parse_capacity fills its result by walking these rows, so
// a table without one would leave its field unset.
const TableName table_names[] = {
    {"global", capacity_global, "global symbol table", "entries"},
    {"local", capacity_local, "local symbol table", "entries"},
    {"names", capacity_names, "name string space", "characters"},
    {"tokens", capacity_tokens, "token list space", "records"},
    {"hash", capacity_hash, "identifier hash table", "slots"},
};

// Returns a reference, so the one switch serves both reading and storing. capacity_hash is reached
// through the default, where a newly added table would land too unless it gets its own case.
long &field(TableCapacities &c, CapacityTable t)
{
    switch (t) {
    case capacity_global: return c.global;
    case capacity_local: return c.local;
    case capacity_names: return c.names;
    case capacity_tokens: return c.tokens;
    default: return c.hash;
    }
}

long in_force(CapacityTable t)
{
    switch (t) {
    case capacity_global: return GLOBALSYMSZ;
    case capacity_local: return LOCALSYMSZ;
    case capacity_names: return NAMESPACESZ;
    case capacity_tokens: return TOKENSPACESZ;
    default: return IDHASHSZ;
    }
}

// A whole number from 1 up to the limit, digits only.
bool parse_count(const std::string &text, long &n)
{
    // Ten digits are enough for the limit, 1073741824. Leading zeros count towards the length.
    if (text.empty() || text.size() > 10)
        return false;
    n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= CAPACITY_LIMIT;
}

}  // namespace

// Works in two passes: the items are read into `named` and `factor` first, and only then is each
// table given its size. A factor therefore acts the same wherever it stands in the list.
bool parse_capacity(const std::string &value, TableCapacities &result)
{
    TableCapacities named{0, 0, 0, 0, 0};
    long factor = 1;
    bool any = false;
    size_t start = 0;
    // The test is <= so that an empty value, or the nothing after a trailing comma, is still read
    // as an item; parse_count then refuses it, as in "4,".
    while (start <= value.size()) {
        size_t comma = value.find(',', start);
        if (comma == std::string::npos)
            comma = value.size();
        std::string item = value.substr(start, comma - start);
        start = comma + 1;
        size_t eq = item.find('=');
        long n;
        if (eq == std::string::npos) {
            if (!parse_count(item, n))
                return false;
            factor = n;
        } else {
            const TableName *t = nullptr;
            for (const TableName &candidate : table_names)
                if (item.compare(0, eq, candidate.key) == 0 && strlen(candidate.key) == eq)
                    t = &candidate;
            if (!t || !parse_count(item.substr(eq + 1), n))
                return false;
            // A table named twice keeps the later value, just as a later factor replaces an
            // earlier one.
            field(named, t->table) = n;
        }
        any = true;
    }
    if (!any)
        return false;
    TableCapacities defaults{DEFAULT_GLOBALSYMSZ, DEFAULT_LOCALSYMSZ, DEFAULT_NAMESPACESZ,
                                   DEFAULT_TOKENSPACESZ, DEFAULT_IDHASHSZ};
    for (const TableName &t : table_names) {
        long n = field(named, t.table);
        // Zero can only mean "not named", since parse_count refuses it. With "4,global=20000" the
        // global table gets 20000 and the others four times their defaults.
        if (n == 0) {
            n = field(defaults, t.table) * factor;
            // Only the product needs this test; a named value was held to the limit when it was
            // read. Earlier rows are already stored in `result` by now, so a caller must not use
            // it after false.
            if (n > CAPACITY_LIMIT)
                return false;
        }
        field(result, t.table) = n;
    }
    return true;
}

void check_capacity_option(const std::string &value)
{
    TableCapacities c;
    if (!parse_capacity(value, c)) {
        fprintf(stderr, "quibolt: invalid value for '--capacity=%s' (see quibolt --help)\n",
                value.c_str());
        end_run(2);
    }
}

void apply_capacity_option(const std::string &value)
{
    TableCapacities c;
    // Ends the run on a bad value, so the parse below succeeds and fills `c`.
    check_capacity_option(value);
    parse_capacity(value, c);
    // The order of the arguments is not that of the fields in TableCapacities. The casts lose
    // nothing, as each capacity is at most 2^30.
    if (!set_table_capacities((int)c.hash, (int)c.local, (int)c.global, (int)c.names,
                              (int)c.tokens)) {
        fprintf(stderr, "quibolt: not enough memory for the tables of --capacity=%s\n",
                value.c_str());
        end_run(1);
    }
}

void print_capacity_hint(CapacityTable table)
{
    if (!long_opts.given)
        return;
    for (const TableName &t : table_names)
        if (t.table == table) {
            long n = in_force(table);
            // Suggests double the present size, held to the limit that parse_capacity accepts: a
            // table full at 5000 gets the hint 10000.
            long more = n * 2 > CAPACITY_LIMIT ? CAPACITY_LIMIT : n * 2;
            fprintf(stderr, "quibolt: the %s is full at %ld %s; raise it with --capacity=%s=%ld\n",
                    t.what, n, t.unit, t.key, more);
        }
}
