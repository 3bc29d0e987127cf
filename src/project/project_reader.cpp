// The project file reader: merges the records of a project file into the
// global table in the form the end-of-module transfer gives modules checked
// from source.  The input is only ever parsed: every read is checked, every
// count bounded, and anything malformed ends the run with the read error.
// File names inside the file are data, never opened.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/findings.h"
#include "base/messages.h"
#include "base/run.h"
#include "base/long_options.h"
#include "base/options.h"
#include "project/project.h"
#include "symtab/symtab.h"

// Names are words of any length; a record kind word is read as at most
// five characters.
enum { KIND_MAX_CHARS = 5 };

static FILE *in;
static int project_line;
// The section being read was written under the legacy dialect: its lines
// that hold a type end with the bytes of the type.
static bool section_sized;
static const char *last_file_name = "";

[[noreturn]] static void read_error()
{
    fatal(Msg::project_read_error, (unsigned)project_line, project_line);
    end_run(1);
}

// ---- Reading conventions ----

static bool is_blank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Leaves the first character after the white space unread.
static void skip_white()
{
    int c;
    while ((c = getc(in)) != EOF && is_blank(c)) {
    }
    if (c != EOF)
        ungetc(c, in);
}

// A keyword with a leading blank: any run of white space, then the word.
static void match(const char *word)
{
    skip_white();
    for (const char *p = word + (word[0] == ' '); *p; ++p)
        if (getc(in) != (unsigned char)*p)
            read_error();
}

static long read_long()
{
    skip_white();
    int c = getc(in);
    bool negative = c == '-';
    if (c == '-' || c == '+')
        c = getc(in);
    if (c == EOF || c < '0' || c > '9')
        read_error();
    long value = 0;
    for (; c != EOF && c >= '0' && c <= '9'; c = getc(in)) {
        value = value * 10 + (c - '0');
        if (value > (long)INT_MAX + 1)
            read_error();
    }
    if (c != EOF)
        ungetc(c, in);
    if (negative)
        value = -value;
    if (value > INT_MAX)
        read_error();
    return value;
}

static int read_number() { return (int)read_long(); }

static int keyed_number(const char *keyword)
{
    match(keyword);
    return read_number();
}

// Argument and variable counts stand in 16-bit fields of their records.
static int keyed_count(const char *keyword, int max = INT_MAX)
{
    int n = keyed_number(keyword);
    if (n < 0 || n > max)
        read_error();
    return n;
}

// The first word after white space, at most `max` characters (the rest of
// a longer word stays unread).  Returns false at the end of the input.
static bool read_word(std::string &word, size_t max)
{
    skip_white();
    word.clear();
    int c = EOF;
    while (word.size() < max && (c = getc(in)) != EOF && !is_blank(c)) {
        if (c == '\0')
            read_error();
        word += (char)c;
    }
    if (word.size() < max && c != EOF)
        ungetc(c, in);
    return !word.empty();
}

// A name or file name: one word, escapes decoded.
static void read_name(std::string &name)
{
    if (!read_word(name, std::string::npos))
        read_error();
    name = decode_project_word(name);
}

static void keyed_name(const char *keyword, std::string &name)
{
    match(keyword);
    read_name(name);
}

static void read_flags(int *flags, int count)
{
    match(" flags");
    for (int i = 0; i < count; ++i)
        flags[i] = read_number();
}

// The bytes of a sized section's line, as the size to store with the
// type (which a size may change: REAL of the double size is dble); the
// default in a classic section.
static int32_t read_size(uint8_t &type)
{
    if (!section_sized)
        return SIZE_DEFAULT;
    int bytes = keyed_number(" bytes");
    int t = data_type(type);
    if (t < type_intg || t > type_char)
        return SIZE_DEFAULT;
    int32_t size = sized_type(t, bytes);
    type = (uint8_t)type_byte(t, storage_class(type));
    return size;
}

static void next_line()
{
    int c;
    while ((c = getc(in)) != '\n')
        if (c == EOF)
            read_error();
    ++project_line;
}

// ---- Records ----

static char *copy_text(const std::string &text)
{
    size_t n = text.size() + 1;
    char *copy = (char *)allocate_records(n, 1, Msg::project_file_name_space);
    memcpy(copy, text.c_str(), n);
    return copy;
}

// Records of one section mostly share a file name: the section's own or
// the last one copied.
static const char *shared_file_name(const std::string &name, const char *section)
{
    if (name == section)
        return section;
    if (name != last_file_name)
        last_file_name = copy_text(name);
    return last_file_name;
}

static GlobalSymbol *global_subprogram(const std::string &name, int data_type)
{
    int slot = lookup_identifier(name.c_str());
    GlobalSymbol *g = hash_table[slot].global;
    return g ? g : new_global(slot, data_type, class_subprog);
}

static uint32_t dims_word(int count, int size) { return ((uint32_t)size << 4) + (uint32_t)count; }
static uint8_t type_of(int c, int t) { return (uint8_t)((unsigned)c * 16u + (unsigned)t); }

static void link_record(GlobalSymbol *g, GlobalSymbol *m, bool entry_section)
{
    if (m->entry_point) {
        fprintf(report_stream, "\nWarning: entry point %s redefined as module", m->name);
        fputs("\n\tin project file: redefinition ignored", report_stream);
        return;
    }
    if (entry_section) {
        if (g != m) {
            make_entry_point(g, m);
        }
        return;
    }
    add_call_link(m, g, Msg::project_call_link_space);
}

static void read_arguments(ArgList *h)
{
    for (int p = 1; p <= h->arg_count; ++p) {
        if (keyed_number(" arg") != p)
            read_error();
        int c = keyed_number(" class");
        int t = keyed_number(" type");
        int dims = keyed_number(" dims");
        int size = keyed_number(" size");
        int f[8];
        read_flags(f, 8);
        ArgListItem *a = &h->args[p - 1];
        a->dims = dims_word(dims, size);
        a->type = type_of(c, t);
        a->size = read_size(a->type);
        next_line();
        a->lvalue = f[0] & 1;
        a->set = f[1] & 1;
        a->assigned = f[2] & 1;
        a->used_before_set = f[3] & 1;
        a->array = f[4] & 1;
        a->array_element = f[5] & 1;
        a->declared_external = f[6] & 1;
    }
}

// The kind word has been read.
static void read_list_record(GlobalSymbol *g, const char *section, bool entry_section)
{
    std::string module_name, file_name;
    next_line();
    keyed_name(" module", module_name);
    keyed_name(" file", file_name);
    int line = keyed_number(" line");
    int c = keyed_number(" class");
    int t = keyed_number(" type");
    int f[4];
    read_flags(f, 4);
    uint8_t list_type = type_of(c, t);
    int32_t list_size = read_size(list_type);
    next_line();

    GlobalSymbol *m = global_subprogram(module_name, type_undf);
    link_record(g, m, entry_section);

    int k = 0;
    if (f[0] != 0 || f[1] != 0) {
        k = keyed_count(" args", INT16_MAX);
        next_line();
    }
    constexpr FatalMessage failure = Msg::project_argument_list_space;
    auto *h = (ArgList *)allocate_records(1, sizeof(ArgList), failure);
    if (k > 0)
        h->args = (ArgListItem *)allocate_records((size_t)k, sizeof(ArgListItem), failure);
    h->type = list_type;
    h->size = list_size;
    h->arg_count = (int16_t)k;
    h->module = m;
    h->source_file = section;
    h->file_name = shared_file_name(file_name, section);
    h->line = (uint32_t)line;
    h->definition = f[0] & 1;
    h->invocation = f[1] & 1;
    h->external = f[2] & 1;
    h->argument = f[3] & 1;
    h->next = g->info.arglist;
    g->info.arglist = h;
    read_arguments(h);
}

static void read_subprogram_entry(const char *section, bool entry_section)
{
    std::string name;
    keyed_name(entry_section ? " entry" : " external", name);
    keyed_number(" class");
    int t = keyed_number(" type");
    int f[8];
    read_flags(f, 8);
    next_line();

    GlobalSymbol *g = global_subprogram(name, t);
    if (entry_section && (opt_library || f[4] != 0))
        g->library = 1;
    if (f[0] != 0)
        g->used = 1;
    if (f[1] != 0)
        g->set = 1;
    if (f[2] != 0)
        g->invoked_as_function = 1;
    if (f[3] != 0)
        g->declared_external = 1;

    const char *kind = entry_section ? "defn" : "call";
    std::string word;
    for (;;) {
        if (!read_word(word, KIND_MAX_CHARS))
            read_error();
        if (word != kind)
            break;
        read_list_record(g, section, entry_section);
    }
    if (word != "end")
        read_error();
    next_line();
}

static void read_common_entry(const char *section)
{
    std::string block, module_name, file_name;
    keyed_name(" block", block);
    keyed_number(" class");
    int t = keyed_number(" type");
    next_line();
    keyed_name(" module", module_name);
    keyed_name(" file", file_name);
    int line = keyed_number(" line");
    int flags = keyed_number(" flags");
    next_line();
    int k = keyed_count(" vars", INT16_MAX);
    next_line();

    int slot = lookup_identifier(block.c_str());
    GlobalSymbol *b = hash_table[slot].global_common;
    // Whatever class the header gives, the block must land among the
    // common blocks of its slot, where the checks look for it.
    if (!b)
        b = new_global(slot, t, class_common);
    constexpr FatalMessage failure = Msg::project_common_list_space;
    auto *d = (ComList *)allocate_records(1, sizeof(ComList), failure);
    if (k > 0)
        d->vars = (ComListItem *)allocate_records((size_t)k, sizeof(ComListItem), failure);

    int module_slot = lookup_identifier(module_name.c_str());
    GlobalSymbol *m = hash_table[module_slot].global;
    if (!m) {
        problem(Msg::project_bogus, reading_file_name, 0);
        m = new_global(module_slot, type_undf, class_subprog);
    }
    d->var_count = (int16_t)k;
    d->flags = (uint16_t)flags;
    d->line = (uint32_t)line;
    d->module = m;
    d->source_file = section;
    d->file_name = shared_file_name(file_name, section);
    d->next = b->info.comlist;
    b->info.comlist = d;

    for (int p = 1; p <= k; ++p) {
        if (keyed_number(" var") != p)
            read_error();
        int vc = keyed_number(" class");
        int vt = keyed_number(" type");
        int dims = keyed_number(" dims");
        int size = keyed_number(" size");
        d->vars[p - 1].dims = dims_word(dims, size);
        d->vars[p - 1].type = type_of(vc, vt);
        d->vars[p - 1].size = read_size(d->vars[p - 1].type);
        next_line();
    }
}

// ---- File sections ----

// True when another section begins, false at the end of the input.
static bool read_file_line(std::string &name)
{
    int c = getc(in);
    if (c == EOF)
        return false;
    ungetc(c, in);
    for (const char *p = "file"; *p; ++p)
        if (getc(in) != (unsigned char)*p)
            read_error();
    read_name(name);
    // What else the line holds: " std legacy" for a section of the legacy
    // dialect, which a classic run cannot take in (its sizes would be lost).
    // Anything else after the name is passed over, as it always was.
    section_sized = false;
    while ((c = getc(in)) == ' ' || c == '\t') {
    }
    if (c != EOF)
        ungetc(c, in);
    std::string key, value;
    if (c == 's' && read_word(key, 8) && key == "std" && read_word(value, 8) && value == "legacy") {
        if (!legacy_dialect()) {
            fatal(Msg::project_legacy_section, (unsigned)project_line, name);
            end_run(1);
        }
        section_sized = true;
    }
    return true;
}

static void read_section(const std::string &name)
{
    const char *section = copy_text(name);
    next_line();
    int entries = keyed_count(" entries");
    next_line();
    for (int i = 0; i < entries; ++i)
        read_subprogram_entry(section, true);
    next_line();
    int externals = keyed_count(" externals");
    next_line();
    for (int i = 0; i < externals; ++i)
        read_subprogram_entry(section, false);
    next_line();
    int comblocks = keyed_count(" comblocks");
    next_line();
    for (int i = 0; i < comblocks; ++i)
        read_common_entry(section);
    next_line();
}

void read_project_file(FILE *stream)
{
    in = stream;
    project_line = 1;
    std::string name;
    while (read_file_line(name))
        read_section(name);
    in = nullptr;
    // The names read went into the local part of string space.
    clear_local_tables();
}

void reset_project_reader()
{
    in = nullptr;
    project_line = 0;
    section_sized = false;
    last_file_name = "";
}
