// Symbol tables: the identifier hash table, the local and global symbol
// tables, the name string space and the token list records.
//
// Identifiers travel through the program as slot indexes of the hash table.
// A slot links the name to its meaning in the module being parsed (local
// table) and across the run (global table); common block names have links
// of their own, so a block may share its name with a variable or subprogram.
// The local table, the local names and the token list space live for one
// module; clear_local_tables empties them and rebuilds the hash table from
// the global table.  Running out of any table prints a message on standard
// error and ends the process with status 1.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/messages.h"

struct Token;
struct IntrinsicEntry;

// Capacities.  The build sets the defaults (CMake cache variables
// QUIBOLT_IDHASHSZ...); set_table_capacities may size the tables anew once,
// at start-up, before anything is entered.
#ifndef IDHASHSZ_VALUE
#define IDHASHSZ_VALUE 20930
#endif
#ifndef LOCALSYMSZ_VALUE
#define LOCALSYMSZ_VALUE 6000
#endif
#ifndef GLOBALSYMSZ_VALUE
#define GLOBALSYMSZ_VALUE 4000
#endif
#ifndef NAMESPACESZ_VALUE
#define NAMESPACESZ_VALUE 40000
#endif
#ifndef TOKENSPACESZ_VALUE
#define TOKENSPACESZ_VALUE 10000
#endif
constexpr int DEFAULT_IDHASHSZ = IDHASHSZ_VALUE;
constexpr int DEFAULT_LOCALSYMSZ = LOCALSYMSZ_VALUE;
constexpr int DEFAULT_GLOBALSYMSZ = GLOBALSYMSZ_VALUE;
constexpr int DEFAULT_NAMESPACESZ = NAMESPACESZ_VALUE;
constexpr int DEFAULT_TOKENSPACESZ = TOKENSPACESZ_VALUE;
// The capacities in force.
extern int IDHASHSZ;      // identifier hash slots
extern int LOCALSYMSZ;    // local symbol entries
extern int GLOBALSYMSZ;   // global symbol entries
extern int NAMESPACESZ;   // name characters, both parts
extern int TOKENSPACESZ;  // the parser's token list records

// ---- Data types, storage classes, type byte, dimension word ----

// Codes below type_genr may stand in expressions.
enum DataType : int {
    type_undf = 0, type_intg, type_real, type_dble, type_cplx, type_logl,
    type_char, type_holl, type_genr, type_subr, type_comm, type_prog,
    type_data, type_labl, type_naml
};
enum StorageClass : int {
    class_variable = 0, class_subprog, class_common, class_stmt_fun,
    class_label, class_namelist
};

// Print names ("undf", "intg", ...; "", "subprog", ...); "" past the codes.
const char *data_type_name(int data_type);
const char *storage_class_name(int storage_class);
// Bytes of one item of each data type (0 for the noncomputational ones).
extern const int type_size_table[16];

// The type byte: data type in bits 0-3, storage class in bits 4-7.
inline int type_byte(int data_type, int storage_class) { return (storage_class & 15) * 16 + (data_type & 15); }
inline int data_type(int type) { return type & 15; }
inline int storage_class(int type) { return (type >> 4) & 15; }

// The dimension word: dimension count in bits 0-3, number of elements in
// bits 4-31 (0 when a bound is not an integer constant).
constexpr uint32_t DIMS_SCALAR = 0x10;  // no dimensions, one element
inline uint32_t make_dims(uint32_t count, uint32_t size) { return (size << 4) | (count & 15); }
inline uint32_t dim_count(uint32_t dims) { return dims & 15; }
inline uint32_t dim_size(uint32_t dims) { return dims >> 4; }

// ---- Sizes ----
//
// Under --std=legacy a type has a size beside its data type code: the bytes
// of one item of a numeric or logical type, the length of a character item.
// Every record that holds a type byte (local and argument list entries,
// common list entries, argument lists, expression values) holds a size next
// to it.  The size of the default for the data type is stored as
// SIZE_DEFAULT, so a classic run, which never stores anything else, compares
// and prints exactly as before, and so does a legacy one on default types.
constexpr int32_t SIZE_DEFAULT = 0;
constexpr int32_t SIZE_ASSUMED = -1;  // CHARACTER*(*)
constexpr int32_t SIZE_UNKNOWN = -2;  // a length that is not a known constant

// Bytes of one item of the data type when its size is the default: the
// classic sizes, or those that --default-integer and --default-real give
// (REAL*8 makes COMPLEX 16 and DOUBLE PRECISION 16 bytes, as gfortran's
// -fdefault-real-8 does).  1 for character.
int default_size(int data_type);
// The one place where a size written in the source (INTEGER*2, REAL*8,
// CHARACTER*n, a kind) enters a type.  Takes the data type the statement
// names and the bytes or length; sets the data type that the pair stands
// for (REAL of the double size is dble) and returns the size to store.
// In a classic run only REAL*8 changes the type and the size is always the
// default.
int32_t sized_type(int &data_type, int32_t size);
// Bytes of an item (its length for character); 0 when not known.
int32_t item_bytes(int data_type, int32_t size);
// The print name of a type with its size: "cplx*16", "char*8", "char*(*)";
// a default size prints as data_type_name does.
const char *sized_type_name(int data_type, int32_t size);

// ---- Records ----

struct LocalSymbol;
struct GlobalSymbol;
struct ArgList;
struct ComList;
struct CallLink;

// Attaches one token list (dummies, actual arguments, common or namelist
// items) to a LocalSymbol's info chain; newest first.
struct TokenListRecord {
    Token *tokens;             // head of the list (last item first), or none
    TokenListRecord *next;
    const char *file_name;     // file being read when it was made
    uint32_t line;
    uint8_t declared_external : 1;   // records an EXTERNAL declaration
    uint8_t passed_as_argument : 1;  // records the name passed as an argument
    uint8_t : 6;
};

// The multipurpose word of a local entry; which view holds depends on the
// kind of entry.  `info = {}` clears every view; storing dims or value
// alone leaves the upper half of a former pointer in place.
union SymbolInfo {
    TokenListRecord *toklist;        // definitions, invocations, COMMON, NAMELIST
    ArgList *arglist;                // after the transfer: last list made
    ComList *comlist;                // after the transfer: the block's list
    const IntrinsicEntry *intrinsic; // an intrinsic function
    uint32_t dims;                   // an array: the dimension word
    int32_t value;                   // an integer parameter
};

struct LocalSymbol {
    const char *name;          // shared with the hash slot
    SymbolInfo info;
    LocalSymbol *equiv_next;   // equivalence ring; the entry itself when alone
    uint8_t type;
    int32_t size;              // goes with the data type of `type`
    // usage flags
    // (named_intrinsic: the name stood in an INTRINSIC statement, also when
    // the intrinsic table lacks it and it is handled as EXTERNAL)
    uint8_t used : 1, set : 1, assigned : 1, used_before_set : 1, named_intrinsic : 1,
        library : 1, array : 1, in_common : 1;
    // attribute flags
    uint8_t entry_point : 1, parameter : 1, dummy_arg : 1, external : 1,
        intrinsic : 1, invoked_as_function : 1, in_include_file : 1,
        declared_external : 1;
    // A dummy declared INTENT(IN) (legacy code).
    uint8_t intent_in : 1, : 7;
    // Where the name first stood in the module: the line that declares it.
    uint32_t line;
    const char *file_name;
};

struct GlobalSymbol {
    const char *name;          // copy in the global part of string space
    union {
        ArgList *arglist;      // a subprogram's lists, newest first
        ComList *comlist;      // a common block's declarations, newest first
    } info;
    union {
        CallLink *links;       // a module: the subprograms it invokes
        GlobalSymbol *host;    // an entry point: the module holding it
    } assoc;
    uint8_t type;
    // flags 1 (bits 2 and 3 are never set)
    uint8_t used : 1, set : 1, : 2, library : 1, entry_point : 1,
        invoked_as_function : 1, visited : 1;
    // flags 2 (bit 1 is never set)
    uint8_t visited_somewhere : 1, : 1, declared_external : 1, : 5;
};

struct ArgListItem {
    uint32_t dims;             // dimension word; 0x10 for a scalar name, 0 for a non-name
    uint8_t type;
    uint8_t lvalue : 1, set : 1, assigned : 1, used_before_set : 1, array : 1,
        array_element : 1, declared_external : 1,
        intent_in : 1;         // an actual that is an INTENT(IN) dummy of the caller
    int32_t size = 0;          // goes with the data type of `type`
};

struct ArgList {
    uint8_t type;              // class subprog and the data type given the name
    int16_t arg_count;
    int32_t size;              // goes with the data type of `type`
    ArgListItem *args;         // arg_count elements in source order, or none
    GlobalSymbol *module;      // where the definition or invocation stands
    const char *file_name;     // source or include file
    const char *source_file;   // file named on the command line
    uint32_t line;
    // exactly one of these
    uint8_t definition : 1, invocation : 1, external : 1, argument : 1, : 4;
    ArgList *next;
    // A definition's dummy names in source order, kept only when a report
    // shows them (keep_list_names); else none.
    const char *const *names;
};

struct ComListItem {
    uint32_t dims;
    uint8_t type;              // effective data type, class variable
    int32_t size = 0;              // goes with the data type of `type`
};

struct ComList {
    int16_t var_count;
    uint16_t flags;            // 0 from source; carried through project files
    uint32_t line;
    ComListItem *vars;         // var_count elements in storage order, or none
    GlobalSymbol *module;
    const char *file_name;
    const char *source_file;
    ComList *next;
    // The variables' names in storage order, kept as for ArgList::names.
    const char *const *names;
};

struct CallLink {
    GlobalSymbol *callee;
    CallLink *next;
};

struct HashEntry {
    const char *name;          // none when the slot is empty
    LocalSymbol *local;
    LocalSymbol *local_common;
    GlobalSymbol *global;
    GlobalSymbol *global_common;
};

// ---- The tables ----

extern HashEntry *hash_table;        // IDHASHSZ slots
extern LocalSymbol *local_symtab;    // LOCALSYMSZ entries
extern int local_symbol_count;
extern GlobalSymbol *global_symtab;  // GLOBALSYMSZ entries
extern int global_symbol_count;

// The data type of each initial letter A-Z for undeclared names, and the
// size that goes with it.
extern int implicit_types[26];
extern int32_t implicit_sizes[26];
// The length an IMPLICIT statement wrote with the type of each letter:
// TYPE_LENGTH_DEFAULT, a number of bytes or characters (INTEGER*2,
// CHARACTER*8), TYPE_LENGTH_ASSUMED for CHARACTER*(*), TYPE_LENGTH_UNKNOWN
// when the length expression had no constant value.
extern int implicit_lengths[26];
// The codes are those of the sizes, but the length is kept in either
// dialect: it is what the statement said, not the size that checks compare.
constexpr int TYPE_LENGTH_DEFAULT = SIZE_DEFAULT;
constexpr int TYPE_LENGTH_ASSUMED = SIZE_ASSUMED;
constexpr int TYPE_LENGTH_UNKNOWN = SIZE_UNKNOWN;

// Records of the parser's token list space in use: the parser's list maker
// takes record number token_space_used and counts it; clear_local_tables
// empties the space by setting it to 0.
extern int token_space_used;

// Allocates the tables with these capacities (the hash table size as
// suitable_hash_size makes it) in place of the defaults; the token list
// space follows TOKENSPACESZ.  Then reset_global_names and
// clear_local_tables start them empty.  False when the heap is exhausted.
bool set_table_capacities(int idhash, int local, int global, int names, int tokens);
// The hash table size at or above `slots` that spreads names well over the
// slots: hash_name packs characters into bytes, so a size with a large
// power of two in it, or one near which 2^16 or 2^24 falls on a small
// residue, sends many names to few slots.
int suitable_hash_size(int slots);

// ---- Hashing and the identifier table ----

// Packs the name four characters to a word and xors the words; under
// -sixchar only the first six characters count.
uint32_t hash_name(const char *text);
inline uint32_t next_probe(uint32_t h) { return h + 1; }
// The slot holding the name, or the empty slot where it would go.
int slot_search(const char *text);
// The same, from the hash the name already has.
int slot_search_hashed(const char *text, uint32_t hash);

// Finds the slot of a name in the identifier hash table, entering it when
// absent.
int lookup_identifier(const char *text);
// For the tokenizer, which has the word's full-length hash from keyword
// recognition already: the identifier is hashed once per occurrence.
int lookup_identifier_hashed(const char *text, uint32_t full_hash);
// For the parser's fixed names (%MAIN, %BLANK, %DATnn): the text is entered
// uncopied and must outlive the module.  Fills `token` as an identifier.
Token *make_name_token(Token *token, const char *text);
const char *slot_name(int slot);
// True when the slot has a local symbol marked as an array.
bool slot_is_local_array(int slot);

// ---- Symbols ----

LocalSymbol *new_local(int slot, int data_type, int storage_class);
GlobalSymbol *new_global(int slot, int data_type, int storage_class);
// Gives the slot a local entry (undf, variable) if it has none.  Most
// names have one already: that test is made where the call stands.
inline int ensure_local(int slot)
{
    if (!hash_table[slot].local)
        new_local(slot, type_undf, class_variable);
    return slot;
}
// Declared type, else subr for a subprogram only CALLed, else implicit.
int effective_type(const LocalSymbol *symbol);
// The size that goes with effective_type.
int32_t effective_size(const LocalSymbol *symbol);

// ---- Name string space: local names from the bottom, global from the top ----

const char *save_local_name(const char *text);
const char *save_global_name(const char *text);
void reset_global_names();
// Empties the local table, the local names and the token list space,
// rebuilds the hash table from the global table and resets implicit_types.
void clear_local_tables();
// The tables as at start-up: the default capacities, nothing entered, the
// records given back (every module drops its pointers into them), the
// usage peaks at zero.
void reset_symbol_tables_run();

// ---- Token lists ----

// A header for the list of `token`'s statement: its line, the file being
// read, no list, no link, flags clear.
TokenListRecord *new_token_list_record(const Token *token);
int list_length(const Token *list);
// Relinks the records in place, last first; returns the new head.
Token *reverse_list(Token *list);

// ---- Records of the global table ----

// A zero-filled block of count records of the given size for the global
// table's lists; never freed.  Prints `failure` on standard error and ends
// the run with status 1 when the heap is exhausted.
void *allocate_records(size_t count, size_t size, FatalMessage failure);
// Pushes a CallLink to `callee` at the front of the module's chain unless
// the module links to it already.  `failure` as for allocate_records.
void add_call_link(GlobalSymbol *module, GlobalSymbol *callee, FatalMessage failure);
// Makes g an entry point of module `host`.  A host is never an entry point
// itself: entries that g hosted move to `host`, whose call links they share.
void make_entry_point(GlobalSymbol *g, GlobalSymbol *host);

// ---- Usage figures for the resource report ----

unsigned long local_names_used();    // characters of the local part
unsigned long global_names_used();   // characters of the global part
unsigned long local_symbols_used();
unsigned long global_symbols_used();
// Peaks at the end of any module.
extern unsigned long max_local_names_used, max_local_symbols_used, max_token_space_used;
// Raises the three peaks to the current figures (end of a module).
void record_resource_peaks();
