// The identifier hash table, the local and global symbol tables and the
// name string space.  All storage is static; only the token list headers
// come from the heap, and they are never freed.
#include "symtab/symtab.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/findings.h"
#include "base/key_set.h"
#include "base/messages.h"
#include "base/run.h"
#include "base/long_options.h"
#include "base/options.h"
#include "lexer/keywords.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "lexer/tokenizer.h"
#include "symtab/capacity.h"

static_assert(DEFAULT_IDHASHSZ >= 2 && DEFAULT_LOCALSYMSZ >= 1 && DEFAULT_GLOBALSYMSZ >= 1 &&
                  DEFAULT_NAMESPACESZ >= 1 && DEFAULT_TOKENSPACESZ >= 1,
              "table capacities must be positive");
static_assert(DEFAULT_LOCALSYMSZ <= (1 << 30) && DEFAULT_GLOBALSYMSZ <= (1 << 30) &&
                  DEFAULT_NAMESPACESZ <= (1 << 30),
              "table capacities must fit an int");

int IDHASHSZ = DEFAULT_IDHASHSZ;
int LOCALSYMSZ = DEFAULT_LOCALSYMSZ;
int GLOBALSYMSZ = DEFAULT_GLOBALSYMSZ;
int NAMESPACESZ = DEFAULT_NAMESPACESZ;
int TOKENSPACESZ = DEFAULT_TOKENSPACESZ;

// Zero-filled, allocated once; the defaults are in place before main runs.
template <class T> static T *new_table(int count)
{
    return (T *)calloc((size_t)count, sizeof(T));
}
HashEntry *hash_table = new_table<HashEntry>(DEFAULT_IDHASHSZ);
LocalSymbol *local_symtab = new_table<LocalSymbol>(DEFAULT_LOCALSYMSZ);
int local_symbol_count;
GlobalSymbol *global_symtab = new_table<GlobalSymbol>(DEFAULT_GLOBALSYMSZ);
int global_symbol_count;
int implicit_types[26];
int32_t implicit_sizes[26];
int implicit_lengths[26];
int token_space_used;
unsigned long max_local_names_used, max_local_symbols_used, max_token_space_used;

// Local names grow up from 0, global names down from the top; the two
// parts may meet exactly.
static char *name_space = new_table<char>(DEFAULT_NAMESPACESZ);
static int local_name_top;                           // first free character
static int global_name_bottom = DEFAULT_NAMESPACESZ; // lowest character in use

// One slot is always left empty so that a search for an absent name ends.
static int slots_in_use;
// What a module changed in the hash table since it last held the global
// names only: the slots it entered and the slots it gave a local link.
// The global entries below globals_placed are in the table where a
// rebuild would put them.
static std::vector<int> entered_slots;
static std::vector<int> local_linked_slots;
static int globals_placed;
// The -sixchar setting under which the names now in the table were placed:
// a switch between files changes the hash, so the table must follow it.
static bool layout_sixchar;

[[noreturn]] static void out_of_space(FatalMessage message)
{
    fatal(message, 0);
    end_run(1);
}

// A table ran out: under the long options the message tells how to raise it.
[[noreturn]] static void out_of_space(FatalMessage message, CapacityTable table)
{
    fatal(message, 0);
    print_capacity_hint(table);
    end_run(1);
}

// ---- Print names ----

static const char *const data_type_names[16] = {
    "undf", "intg", "real", "dble", "cplx", "logl", "char", "holl",
    "genr", "subr", "comm", "prog", "data", "labl", "naml", ""};
static const char *const storage_class_names[16] = {
    "", "subprog", "common", "stmt fun", "label", "namelist", "", "",
    "", "", "", "", "", "", "", ""};
const int type_size_table[16] = {0, 4, 4, 8, 8, 4, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0};

const char *data_type_name(int t) { return data_type_names[t & 15]; }

// ---- Sizes ----

int default_size(int t)
{
    bool integer8 = long_opts.default_integer == "8", real8 = long_opts.default_real == "8";
    switch (t & 15) {
    case type_intg: case type_logl: return integer8 ? 8 : 4;
    case type_real: return real8 ? 8 : 4;
    case type_dble: case type_cplx: return real8 ? 16 : 8;
    case type_char: return 1;
    default: return type_size_table[t & 15];
    }
}

int32_t sized_type(int &t, int32_t size)
{
    if (!legacy_dialect()) {
        if (t == type_real && size == 8)
            t = type_dble;
        return SIZE_DEFAULT;
    }
    if (t == type_char)
        return size == 1 ? SIZE_DEFAULT : size;
    if (t == type_real || t == type_dble) {
        // DOUBLE PRECISION is the REAL of the double size, whatever spelling.
        if (size == default_size(type_dble))
            t = type_dble;
        else if (size == default_size(type_real) || t == type_dble)
            t = type_real;
    }
    if (size <= 0 || size == default_size(t))
        return SIZE_DEFAULT;
    return size;
}

int32_t item_bytes(int t, int32_t size)
{
    if (size == SIZE_DEFAULT)
        return default_size(t);
    return size > 0 ? size : 0;
}

const char *sized_type_name(int t, int32_t size)
{
    if (size == SIZE_DEFAULT)
        return data_type_name(t);
    // A ring of buffers: a message may name two types.
    static char names[4][24];
    static int next;
    char *text = names[next++ & 3];
    const char *base = data_type_name(t == type_dble ? type_real : t);
    if (size == SIZE_ASSUMED)
        snprintf(text, sizeof names[0], "%s*(*)", base);
    else if (size == SIZE_UNKNOWN)
        snprintf(text, sizeof names[0], "%s*(?)", base);
    else
        snprintf(text, sizeof names[0], "%s*%d", base, (int)size);
    return text;
}
const char *storage_class_name(int c) { return storage_class_names[c & 15]; }

// ---- Capacities ----

int suitable_hash_size(int slots)
{
    auto spreads = [](uint32_t m) {
        if (m % 16 == 0)
            return false;
        for (int bits : {16, 24}) {
            // Below the power itself the residue is the power: only a size
            // just above it brings it near a multiple.
            uint32_t r = (uint32_t)((1ull << bits) % m);
            uint32_t distance = (1ull << bits) < m ? m - r : (r < m - r ? r : m - r);
            if (distance < m / 64)
                return false;
        }
        return true;
    };
    uint32_t m = slots < 2 ? 2u : (uint32_t)slots;
    while (!spreads(m))
        m++;
    return (int)m;
}

bool set_table_capacities(int idhash, int local, int global, int names, int tokens)
{
    idhash = suitable_hash_size(idhash);
    auto *h = new_table<HashEntry>(idhash);
    auto *l = new_table<LocalSymbol>(local);
    auto *g = new_table<GlobalSymbol>(global);
    auto *n = new_table<char>(names);
    if (!h || !l || !g || !n) {
        free(h), free(l), free(g), free(n);
        return false;
    }
    free(hash_table), free(local_symtab), free(global_symtab), free(name_space);
    hash_table = h, local_symtab = l, global_symtab = g, name_space = n;
    IDHASHSZ = idhash, LOCALSYMSZ = local, GLOBALSYMSZ = global, NAMESPACESZ = names;
    TOKENSPACESZ = tokens;
    return true;
}

// ---- Hashing ----

uint32_t hash_name(const char *text)
{
    size_t n = strlen(text);
    if (opt_sixchar && n > 6)
        n = 6;
    uint32_t h = 0;
    for (size_t i = 0; i < n; i += 4) {
        uint32_t word = 0;
        for (size_t k = i; k < i + 4; ++k)
            word = (word << 8) | (k < n ? (unsigned char)text[k] : 0u);
        h ^= word;
    }
    return h;
}

int slot_search(const char *text) { return slot_search_hashed(text, hash_name(text)); }

int slot_search_hashed(const char *text, uint32_t h)
{
    int s = (int)(h % (uint32_t)IDHASHSZ);
    // Most names met on the way differ in their first character already.
    while (hash_table[s].name &&
           (hash_table[s].name[0] != text[0] || strcmp(hash_table[s].name, text) != 0)) {
        h = next_probe(h);
        s = (int)(h % (uint32_t)IDHASHSZ);
    }
    return s;
}

static void enter_slot(int s, const char *name)
{
    if (slots_in_use >= IDHASHSZ - 1)
        out_of_space(Msg::hash_table_full, capacity_hash);
    hash_table[s] = HashEntry{};
    hash_table[s].name = name;
    slots_in_use++;
    entered_slots.push_back(s);
}

// Places the global entries from `first` on in the table, in table order,
// each in the slot of its name: a subprogram and a common block of the
// same name share one, which keeps the name of the first.
static void place_globals(int first)
{
    for (int i = first; i < global_symbol_count; ++i) {
        GlobalSymbol *g = &global_symtab[i];
        int s = slot_search(g->name);
        if (!hash_table[s].name)
            enter_slot(s, g->name);
        if (storage_class(g->type) == class_common)
            hash_table[s].global_common = g;
        else
            hash_table[s].global = g;
    }
    globals_placed = global_symbol_count;
    entered_slots.clear();
    local_linked_slots.clear();
}

// The hash table with the global names only, built from nothing.
static void rebuild_hash_table()
{
    memset(hash_table, 0, (size_t)IDHASHSZ * sizeof *hash_table);
    slots_in_use = 0;
    layout_sixchar = opt_sixchar != 0;
    place_globals(0);
}

// The same table from what the last module changed: the table held the
// global entries below globals_placed, placed in order, and a rebuild
// places them again in the same slots, since every search meets the same
// names on its way.  So it is enough to empty the slots entered since,
// drop the local links, and place the global entries made since.  A
// global entry never changes its name or its class.
static void restore_global_hash_table()
{
    if (global_symbol_count < globals_placed || (opt_sixchar != 0) != layout_sixchar) {
        rebuild_hash_table();
        return;
    }
    for (int s : entered_slots)
        hash_table[s] = HashEntry{};
    slots_in_use -= (int)entered_slots.size();
    for (int s : local_linked_slots)
        hash_table[s].local = hash_table[s].local_common = nullptr;
    place_globals(globals_placed);
}

// Between modules only global names are in the table, and they can be
// placed anew under the current -sixchar setting.
static void follow_sixchar_setting()
{
    if ((opt_sixchar != 0) != layout_sixchar && local_symbol_count == 0 && local_name_top == 0)
        rebuild_hash_table();
}

int lookup_identifier(const char *text) { return lookup_identifier_hashed(text, name_hash(text)); }

int lookup_identifier_hashed(const char *text, uint32_t full_hash)
{
    follow_sixchar_setting();
    // Under -sixchar a longer name hashes on its first six characters only.
    uint32_t h = opt_sixchar && strlen(text) > 6 ? hash_name(text) : full_hash;
    int s = slot_search_hashed(text, h);
    if (!hash_table[s].name)
        enter_slot(s, save_local_name(text));
    return s;
}

Token *make_name_token(Token *token, const char *text)
{
    follow_sixchar_setting();
    int s = slot_search(text);
    if (!hash_table[s].name)
        enter_slot(s, text);
    token->value.raw = 0;
    token->value.slot = s;
    token->tclass = IDENT;
    name_line = token->line;
    return token;
}


const char *slot_name(int slot) { return hash_table[slot].name; }

bool slot_is_local_array(int slot)
{
    const LocalSymbol *e = hash_table[slot].local;
    return e && e->array;
}

// ---- Symbols ----

LocalSymbol *new_local(int slot, int t, int c)
{
    if (local_symbol_count >= LOCALSYMSZ)
        out_of_space(Msg::local_table_full, capacity_local);
    LocalSymbol *e = &local_symtab[local_symbol_count++];
    HashEntry *h = &hash_table[slot];
    local_linked_slots.push_back(slot);
    if (c == class_common)
        h->local_common = e;
    else
        h->local = e;
    *e = LocalSymbol{};
    e->name = h->name;
    e->type = (uint8_t)type_byte(t, c);
    e->equiv_next = e;
    if (reading_other_file())
        e->in_include_file = 1;
    e->line = name_line;
    e->file_name = reading_file_name;
    return e;
}

GlobalSymbol *new_global(int slot, int t, int c)
{
    if (global_symbol_count >= GLOBALSYMSZ)
        out_of_space(Msg::global_table_full, capacity_global);
    HashEntry *h = &hash_table[slot];
    const char *name = save_global_name(h->name);
    GlobalSymbol *g = &global_symtab[global_symbol_count++];
    if (c == class_common)
        h->global_common = g;
    else
        h->global = g;
    *g = GlobalSymbol{};
    g->name = name;
    g->type = (uint8_t)type_byte(t, c);
    return g;
}

int32_t effective_size(const LocalSymbol *e)
{
    if (data_type(e->type) != type_undf)
        return e->size;
    if (storage_class(e->type) == class_subprog && !e->invoked_as_function)
        return SIZE_DEFAULT;
    unsigned char first = e->name ? (unsigned char)e->name[0] : 0;
    if (first >= 'A' && first <= 'Z')
        return implicit_sizes[first - 'A'];
    return SIZE_DEFAULT;
}

int effective_type(const LocalSymbol *e)
{
    int t = data_type(e->type);
    if (t != type_undf)
        return t;
    if (storage_class(e->type) == class_subprog && !e->invoked_as_function)
        return type_subr;
    unsigned char first = e->name ? (unsigned char)e->name[0] : 0;
    if (first >= 'A' && first <= 'Z')
        return implicit_types[first - 'A'];
    return type_real;
}

// ---- Name string space ----

const char *save_local_name(const char *text)
{
    size_t need = strlen(text) + 1;
    if (need > (size_t)(global_name_bottom - local_name_top))
        out_of_space(Msg::string_space_full, capacity_names);
    char *copy = name_space + local_name_top;
    memcpy(copy, text, need);
    local_name_top += (int)need;
    return copy;
}

const char *save_global_name(const char *text)
{
    size_t need = strlen(text) + 1;
    if (need > (size_t)(global_name_bottom - local_name_top))
        out_of_space(Msg::global_string_space_full, capacity_names);
    global_name_bottom -= (int)need;
    char *copy = name_space + global_name_bottom;
    memcpy(copy, text, need);
    return copy;
}

// The call links made so far, one key per (module, callee) pair of global
// entries: a module defined many times over, or read again from project
// files, links each callee once, and finding a repeat costs no walk.
static KeySet call_links_made;

static uint64_t call_link_key(const GlobalSymbol *module, const GlobalSymbol *callee)
{
    return (uint64_t)(module - global_symtab) << 32 | (uint32_t)(callee - global_symtab);
}

// The global entries name themselves in the global part, so they go with it
// (and so do the call links between them).
void reset_global_names()
{
    global_name_bottom = NAMESPACESZ;
    global_symbol_count = 0;
    call_links_made.clear();
}

void clear_local_tables()
{
    local_symbol_count = 0;
    local_name_top = 0;
    token_space_used = 0;
    restore_global_hash_table();
    for (int i = 0; i < 26; ++i) {
        implicit_types[i] = type_real;
        implicit_sizes[i] = SIZE_DEFAULT;
        implicit_lengths[i] = TYPE_LENGTH_DEFAULT;
    }
    for (int i = 'I' - 'A'; i <= 'N' - 'A'; ++i)
        implicit_types[i] = type_intg;
}

// ---- Token lists ----

// Headers outlive the local entries that point to them and are never freed;
// carving them from blocks chained from here keeps every one reachable.
enum { RECORDS_PER_BLOCK = 256 };
struct RecordBlock {
    RecordBlock *next;
    int used;
    TokenListRecord records[RECORDS_PER_BLOCK];
};
static RecordBlock *record_blocks;

TokenListRecord *new_token_list_record(const Token *token)
{
    if (!record_blocks || record_blocks->used == RECORDS_PER_BLOCK) {
        auto *block = (RecordBlock *)calloc(1, sizeof(RecordBlock));
        if (!block)
            out_of_space(Msg::token_list_space);
        block->next = record_blocks;
        record_blocks = block;
    }
    TokenListRecord *r = &record_blocks->records[record_blocks->used++];
    r->line = token->line;
    r->file_name = reading_file_name;
    return r;
}

int list_length(const Token *list)
{
    int n = 0;
    for (; list; list = list->next)
        n++;
    return n;
}

Token *reverse_list(Token *list)
{
    Token *head = nullptr;
    while (list) {
        Token *next = list->next;
        list->next = head;
        head = list;
        list = next;
    }
    return head;
}

// ---- Usage figures ----

unsigned long local_names_used() { return (unsigned long)local_name_top; }
unsigned long global_names_used() { return (unsigned long)(NAMESPACESZ - global_name_bottom); }
unsigned long local_symbols_used() { return (unsigned long)local_symbol_count; }
unsigned long global_symbols_used() { return (unsigned long)global_symbol_count; }

void record_resource_peaks()
{
    if (local_symbols_used() > max_local_symbols_used)
        max_local_symbols_used = local_symbols_used();
    if (local_names_used() > max_local_names_used)
        max_local_names_used = local_names_used();
    if ((unsigned long)token_space_used > max_token_space_used)
        max_token_space_used = (unsigned long)token_space_used;
}

// ---- Records of the global table ----

// Records are carved out of blocks, each chained from here behind a hidden
// link, so that records of a global table that a test resets stay
// reachable instead of showing up as leaks; nothing is ever freed.  A run
// over a large library makes millions of small records (an argument list
// and its items for every call): one calloc each would spend more on the
// allocator's own headers than on the records.
namespace {
struct alignas(std::max_align_t) HeapLink {
    HeapLink *next;
};
constexpr size_t RECORD_ALIGN = alignof(std::max_align_t);
constexpr size_t RECORD_BLOCK = 256 * 1024;  // bytes of a block, its link included
// Requests above this get a block of their own, so little of a block is lost.
// Under AddressSanitizer every record is a block of its own, so that a write
// past the end of one is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t RECORD_LARGE = 0;
#else
constexpr size_t RECORD_LARGE = RECORD_BLOCK / 8;
#endif
}  // namespace
static HeapLink *heap_records;
static char *block_free;    // the unused part of the newest shared block
static size_t block_left;

static HeapLink *new_block(size_t bytes, FatalMessage failure)
{
    auto *link = (HeapLink *)calloc(1, sizeof(HeapLink) + bytes);
    if (!link) {
        fatal(failure, 0);
        end_run(1);
    }
    link->next = heap_records;
    heap_records = link;
    return link;
}

void *allocate_records(size_t count, size_t size, FatalMessage failure)
{
    if (size != 0 && count > (SIZE_MAX - RECORD_BLOCK) / size) {
        fatal(failure, 0);
        end_run(1);
    }
    size_t bytes = (count * size + RECORD_ALIGN - 1) & ~(RECORD_ALIGN - 1);
    if (bytes == 0)
        bytes = RECORD_ALIGN;  // still a record of its own
    if (bytes > RECORD_LARGE) {
        // Its own block; the shared one stays the newest to carve from.
        return new_block(bytes, failure) + 1;
    }
    if (bytes > block_left) {
        block_free = (char *)(new_block(RECORD_BLOCK - sizeof(HeapLink), failure) + 1);
        block_left = RECORD_BLOCK - sizeof(HeapLink);
    }
    void *record = block_free;
    block_free += bytes;
    block_left -= bytes;
    return record;
}

void add_call_link(GlobalSymbol *module, GlobalSymbol *callee, FatalMessage failure)
{
    if (!call_links_made.insert(call_link_key(module, callee)))
        return;
    auto *link = (CallLink *)allocate_records(1, sizeof(CallLink), failure);
    link->callee = callee;
    link->next = module->assoc.links;
    module->assoc.links = link;
}

void make_entry_point(GlobalSymbol *g, GlobalSymbol *host)
{
    // Its own links give way to the host; should it become a module
    // again, it starts without any.
    if (!g->entry_point)
        for (const CallLink *l = g->assoc.links; l; l = l->next)
            call_links_made.erase(call_link_key(g, l->callee));
    g->entry_point = 1;
    g->assoc.host = host;
    for (int i = 0; i < global_symbol_count; ++i) {
        GlobalSymbol *other = &global_symtab[i];
        if (other->entry_point && other->assoc.host == g)
            other->assoc.host = host;
    }
}

void reset_symbol_tables_run()
{
    if (IDHASHSZ != DEFAULT_IDHASHSZ || LOCALSYMSZ != DEFAULT_LOCALSYMSZ ||
        GLOBALSYMSZ != DEFAULT_GLOBALSYMSZ || NAMESPACESZ != DEFAULT_NAMESPACESZ ||
        TOKENSPACESZ != DEFAULT_TOKENSPACESZ)
        set_table_capacities(DEFAULT_IDHASHSZ, DEFAULT_LOCALSYMSZ, DEFAULT_GLOBALSYMSZ,
                             DEFAULT_NAMESPACESZ, DEFAULT_TOKENSPACESZ);
    // Nothing of the run points into its records any more.
    while (RecordBlock *b = record_blocks) {
        record_blocks = b->next;
        free(b);
    }
    while (HeapLink *l = heap_records) {
        heap_records = l->next;
        free(l);
    }
    block_free = nullptr;
    block_left = 0;
    // A new entry is made whole (new_local, new_global): the entries past
    // the counts are never read.
    reset_global_names();
    local_symbol_count = 0;
    local_name_top = 0;
    globals_placed = 0;
    rebuild_hash_table();
    clear_local_tables();
    layout_sixchar = false;
    name_line = 0;
    max_local_names_used = max_local_symbols_used = max_token_space_used = 0;
}
