// Generated declarations for IMPLICIT NONE: which names of a unit need a
// type statement, in which group and order, and how the statements are
// laid out in fixed form.
#include "declgen/declgen.h"

#include <algorithm>
#include <cstring>

#include "base/fixed_form.h"
#include "base/long_options.h"
#include "lexer/token.h"
#include "lexer/tokenizer.h"
#include "symtab/symtab.h"
#include "typing/typing.h"

namespace {

std::string file_text;  // the units of the source file being read

constexpr size_t LAST_COLUMN = STANDARD_LAST_COLUMN;
const char STATEMENT_INDENT[] = "      ";
const char CONTINUATION[] = "     + ";

struct Needed {
    std::string name;
    int type;           // effective data type
    int length;         // TYPE_LENGTH_... or bytes/characters
    const char *include;  // the include file the name was first met in, or none
    bool extension = false;  // an intrinsic function beyond the standard's
};

enum Group {
    RESULT, DUMMIES, CONSTANTS, LOCALS, STATEMENT_FUNCTIONS, FUNCTIONS, EXTENSIONS, GROUP_COUNT
};
const char *const group_titles[GROUP_COUNT] = {
    "FUNCTION VALUE", "DUMMY ARGUMENTS", "NAMED CONSTANTS", "LOCAL VARIABLES",
    "STATEMENT FUNCTIONS", "EXTERNAL FUNCTIONS", "INTRINSIC FUNCTIONS BEYOND FORTRAN 77"};

// Functions that most compilers of Fortran 77 code provide as intrinsics
// although the standard has none of them.  A compiler that has one takes
// the name as its intrinsic whatever type a statement gives it, so the
// implicit type (REAL for IAND, DOUBLE PRECISION for DCMPLX) would be a
// guess, and a compiler without it needs the type of the program's own
// function: either way no type is written.  Under EXTERNAL the name is the
// program's own function and is declared as any other.
const char *const extension_intrinsics[] = {
    // double complex
    "DCMPLX", "DCONJG", "DIMAG", "DREAL", "IMAG", "IMAGPART", "REALPART", "ZABS", "ZEXP",
    "ZLOG", "ZSQRT", "ZSIN", "ZCOS", "CDABS", "CDEXP", "CDLOG", "CDSQRT", "CDSIN", "CDCOS",
    "DFLOAT",
    // bits
    "IAND", "IOR", "IEOR", "NOT", "ISHFT", "ISHFTC", "IBITS", "IBSET", "IBCLR", "BTEST",
    "AND", "OR", "XOR", "LSHIFT", "RSHIFT",
    // the system
    "IARGC", "RAND", "IRAND", "SECNDS", "ETIME", "DTIME", "LOC",
    // numbers
    "EPSILON", "HUGE", "TINY", "ERF", "ERFC", "DERF", "DERFC", "ACOSH", "ASINH", "ATANH",
    "HYPOT", "BESJ0", "BESJ1", "BESJN", "BESY0", "BESY1", "BESYN", "DBESJ0", "DBESJ1",
    "DBESJN", "DBESY0", "DBESY1", "DBESYN", "GAMMA", "LGAMMA", "DGAMMA", "ALGAMA", "DLGAMA",
};

bool is_extension_intrinsic(const char *name)
{
    for (const char *n : extension_intrinsics)
        if (strcmp(n, name) == 0)
            return true;
    return false;
}

const LocalSymbol *local_of_slot(int slot) { return slot >= 0 ? hash_table[slot].local : nullptr; }

// The names of a token list (last item first) in source order.
std::vector<int> list_slots(const Token *list)
{
    std::vector<int> slots;
    for (const Token *t = list; t; t = t->next)
        if (t->subclass & name_value)
            slots.push_back(t->value.slot);
    std::reverse(slots.begin(), slots.end());
    return slots;
}

// The records of an info chain (newest first) in source order.
std::vector<const TokenListRecord *> chain_in_order(const TokenListRecord *chain)
{
    std::vector<const TokenListRecord *> records;
    for (const TokenListRecord *r = chain; r; r = r->next)
        records.push_back(r);
    std::reverse(records.begin(), records.end());
    return records;
}

// An entry whose info word is its chain of definitions: an array or a
// parameter made of a module name holds dimensions or a value there.
bool holds_definitions(const LocalSymbol *e)
{
    return e->entry_point && storage_class(e->type) == class_variable && !e->array &&
           !e->parameter && !e->dummy_arg && !e->intrinsic;
}

bool is_function_unit(const LocalSymbol *module)
{
    return module && data_type(module->type) <= type_char;
}

std::string unit_title(int module)
{
    const char *name = slot_name(module);
    const LocalSymbol *m = local_of_slot(module);
    int t = m ? data_type(m->type) : type_prog;
    if (t == type_prog)
        return strcmp(name, "%MAIN") == 0 ? "MAIN PROGRAM" : std::string("PROGRAM ") + name;
    if (t == type_data)
        return strncmp(name, "%DAT", 4) == 0 ? "BLOCK DATA" : std::string("BLOCK DATA ") + name;
    if (t == type_subr)
        return std::string("SUBROUTINE ") + name;
    return std::string("FUNCTION ") + name;
}

// A comment line, broken at blanks into more lines, indented two more
// columns, where it would pass column 72 (a long name under --std=legacy,
// a long include path); a single word longer than that stays whole.
void comment(std::string &out, const std::string &text)
{
    std::string line = "C     ";
    size_t start = 0;
    bool first_word = true;
    while (start <= text.size()) {
        size_t blank = text.find(' ', start);
        std::string word = text.substr(start, blank == std::string::npos ? blank : blank - start);
        if (!first_word && line.size() + 1 + word.size() > LAST_COLUMN) {
            out += line + "\n";
            line = "C       " + word;
        } else {
            line += (first_word ? "" : " ") + word;
        }
        first_word = false;
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }
    out += line + "\n";
}

// The declarations of one group: names of the same type in a row share a
// statement.  A name without a type that can be known becomes a comment.
void write_names(std::string &out, const std::vector<Needed> &names, bool damaged)
{
    for (size_t i = 0; i < names.size();) {
        if (names[i].extension) {
            comment(out, names[i].name + ": NOT DECLARED, INTRINSIC IN MOST COMPILERS");
            i++;
            continue;
        }
        std::string type = declaration_type_name(names[i].type, names[i].length);
        // Names are kept to their first MAX_WORD_CHARS characters: one of
        // that length may stand for a longer one, which a declaration of
        // the name as kept would not reach.
        if (!damaged && !type.empty() && names[i].name.size() >= size_t(MAX_WORD_CHARS)) {
            comment(out, names[i].name + ": " + type + ", BUT THE NAME MAY BE LONGER THAN THE " +
                             std::to_string(MAX_WORD_CHARS) + " CHARACTERS KEPT");
            i++;
            continue;
        }
        if (damaged || type.empty()) {
            comment(out, names[i].name + (damaged ? ": TYPE NOT KNOWN, THE DECLARATIONS HAVE ERRORS"
                                                  : ": TYPE NOT KNOWN, LENGTH HAS NO CONSTANT VALUE"));
            i++;
            continue;
        }
        std::vector<std::string> run;
        size_t j = i;
        for (; j < names.size() && names[j].type == names[i].type &&
               names[j].length == names[i].length;
             j++)
            run.push_back(names[j].name);
        out += fold_statement(type, run);
        i = j;
    }
}

// A group under its title; the names first met in include files follow,
// each include under a comment naming it.
void write_group(std::string &out, const std::string &title, const std::vector<Needed> &names,
                 bool damaged)
{
    if (names.empty())
        return;
    comment(out, title);
    std::vector<Needed> own;
    std::vector<const char *> includes;
    for (const Needed &n : names) {
        if (!n.include)
            own.push_back(n);
        else if (std::find_if(includes.begin(), includes.end(), [&](const char *f) {
                     return strcmp(f, n.include) == 0;
                 }) == includes.end())
            includes.push_back(n.include);
    }
    write_names(out, own, damaged);
    for (const char *file : includes) {
        std::vector<Needed> from;
        for (const Needed &n : names)
            if (n.include && strcmp(n.include, file) == 0)
                from.push_back(n);
        comment(out, std::string("USED IN INCLUDE FILE ") + file);
        write_names(out, from, damaged);
    }
}

bool by_type_then_name(const Needed &a, const Needed &b)
{
    if (a.type != b.type)
        return a.type < b.type;
    if (a.length != b.length)
        return a.length < b.length;
    return a.name < b.name;
}

}  // namespace

bool declarations_wanted() { return !long_opts.declarations_dir.empty(); }

std::string take_file_declarations()
{
    std::string text;
    text.swap(file_text);
    return text;
}

std::string declaration_type_name(int t, int length)
{
    if (length == TYPE_LENGTH_UNKNOWN)
        return "";
    std::string base;
    switch (t) {
    case type_intg: base = "INTEGER"; break;
    case type_real: base = "REAL"; break;
    case type_dble: return "DOUBLE PRECISION";
    case type_cplx: base = "COMPLEX"; break;
    case type_logl: base = "LOGICAL"; break;
    case type_char: base = "CHARACTER"; break;
    default: return "";
    }
    if (length == TYPE_LENGTH_ASSUMED)
        return t == type_char ? base + "*(*)" : "";
    if (length > 0)
        return base + "*" + std::to_string(length);
    return base;
}

std::string fold_statement(const std::string &head, const std::vector<std::string> &names)
{
    std::string out, line = STATEMENT_INDENT + head;
    for (size_t i = 0; i < names.size(); i++) {
        std::string piece = names[i] + (i + 1 < names.size() ? "," : "");
        if (line.size() + 1 + piece.size() <= LAST_COLUMN) {
            line += " " + piece;
            continue;
        }
        out += line + "\n";
        line = CONTINUATION + piece;
        // A name longer than a line goes on across the column-6 marks.
        while (line.size() > LAST_COLUMN) {
            out += line.substr(0, LAST_COLUMN) + "\n";
            line = std::string(CONTINUATION, CONTINUATION_COLUMN) + line.substr(LAST_COLUMN);
        }
    }
    return out + line + "\n";
}

void collect_unit_declarations(int module, bool implicit_none, bool damaged,
                               bool statements_failed)
{
    std::string &out = file_text;
    out += "C *** " + unit_title(module) + "\n";
    if (implicit_none)
        return;
    // The names of a statement that did not parse were never entered.
    if (statements_failed && !damaged)
        comment(out, "SYNTAX ERRORS: NAMES OF THE STATEMENTS IN ERROR MAY BE MISSING");
    const LocalSymbol *unit = local_of_slot(module);
    bool function_unit = is_function_unit(unit);

    // Argument order: the header's dummies, then those of each ENTRY.
    std::vector<const LocalSymbol *> argument_order;
    for (int i = 0; i < local_symbol_count; i++) {
        const LocalSymbol *e = &local_symtab[i];
        if (!holds_definitions(e))
            continue;
        for (const TokenListRecord *r : chain_in_order(e->info.toklist))
            for (int slot : list_slots(r->tokens)) {
                const LocalSymbol *d = local_of_slot(slot);
                if (d && std::find(argument_order.begin(), argument_order.end(), d) ==
                             argument_order.end())
                    argument_order.push_back(d);
            }
    }

    // Common members block by block, in storage order.
    std::vector<std::pair<std::string, std::vector<const LocalSymbol *>>> blocks;
    std::vector<const LocalSymbol *> in_blocks;
    for (int i = 0; i < local_symbol_count; i++) {
        const LocalSymbol *b = &local_symtab[i];
        if (storage_class(b->type) != class_common || !b->info.toklist)
            continue;
        std::vector<const LocalSymbol *> members;
        for (const TokenListRecord *r : chain_in_order(b->info.toklist))
            for (int slot : list_slots(r->tokens))
                if (const LocalSymbol *v = local_of_slot(slot)) {
                    members.push_back(v);
                    in_blocks.push_back(v);
                }
        blocks.emplace_back(b->name, members);
    }

    // Which names need a declaration, and where.
    std::vector<Needed> groups[GROUP_COUNT];
    std::vector<const LocalSymbol *> needed_symbols;
    std::vector<Needed> needed_of;  // parallel to needed_symbols
    for (int i = 0; i < local_symbol_count; i++) {
        const LocalSymbol *e = &local_symtab[i];
        int c = storage_class(e->type);
        if (c != class_variable && c != class_subprog && c != class_stmt_fun)
            continue;
        // Typed, or an intrinsic function (its type is the compiler's, also
        // for one that the intrinsic table lacks), or a subroutine.
        // A dummy argument invoked under an intrinsic's name is a dummy
        // procedure all the same.
        bool intrinsic = (e->intrinsic && !e->dummy_arg) || e->named_intrinsic;
        if (intrinsic || data_type(e->type) != type_undf)
            continue;
        int t = effective_type(e);
        if (t == type_subr)
            continue;  // a procedure never invoked as a function
        if (e->entry_point && !function_unit)
            continue;
        char first = e->name[0];
        int length = first >= 'A' && first <= 'Z' ? implicit_lengths[first - 'A']
                                                   : TYPE_LENGTH_DEFAULT;
        Needed n{e->name, t, length, e->in_include_file ? e->file_name : nullptr};
        if (e->dummy_arg) {
            needed_symbols.push_back(e);
            needed_of.push_back(n);
        } else if (e->entry_point) {
            groups[RESULT].push_back(n);
        } else if (e->parameter) {
            groups[CONSTANTS].push_back(n);
        } else if (c == class_stmt_fun) {
            groups[STATEMENT_FUNCTIONS].push_back(n);
        } else if (c == class_subprog && !e->declared_external && is_extension_intrinsic(e->name)) {
            n.extension = true;
            groups[EXTENSIONS].push_back(n);
        } else if (c == class_subprog) {
            groups[FUNCTIONS].push_back(n);
        } else if (std::find(in_blocks.begin(), in_blocks.end(), e) != in_blocks.end()) {
            needed_symbols.push_back(e);
            needed_of.push_back(n);
        } else {
            groups[LOCALS].push_back(n);
        }
    }
    // Each name once: a name in two blocks (an error) goes with the first.
    std::vector<bool> placed(needed_symbols.size());
    auto take = [&](const LocalSymbol *s) -> const Needed * {
        for (size_t k = 0; k < needed_symbols.size(); k++)
            if (needed_symbols[k] == s && !placed[k]) {
                placed[k] = true;
                return &needed_of[k];
            }
        return nullptr;
    };
    for (const LocalSymbol *d : argument_order)
        if (d->dummy_arg)
            if (const Needed *n = take(d))
                groups[DUMMIES].push_back(*n);
    for (size_t k = 0; k < needed_symbols.size(); k++)
        if (needed_symbols[k]->dummy_arg && !placed[k]) {
            placed[k] = true;
            groups[DUMMIES].push_back(needed_of[k]);
        }
    for (int g : {CONSTANTS, LOCALS, STATEMENT_FUNCTIONS, FUNCTIONS})
        std::stable_sort(groups[g].begin(), groups[g].end(), by_type_then_name);
    std::sort(groups[EXTENSIONS].begin(), groups[EXTENSIONS].end(),
              [](const Needed &a, const Needed &b) { return a.name < b.name; });

    for (int g : {RESULT, DUMMIES, CONSTANTS, LOCALS})
        write_group(out, group_titles[g], groups[g], damaged);
    for (const auto &[block, members] : blocks) {
        std::vector<Needed> names;
        for (const LocalSymbol *v : members)
            if (!v->dummy_arg)
                if (const Needed *n = take(v))
                    names.push_back(*n);
        std::string title = strcmp(block.c_str(), "%BLANK") == 0 ? "BLANK COMMON"
                                                                   : "COMMON /" + block + "/";
        write_group(out, title, names, damaged);
    }
    for (int g : {STATEMENT_FUNCTIONS, FUNCTIONS, EXTENSIONS})
        write_group(out, group_titles[g], groups[g], damaged);
}
