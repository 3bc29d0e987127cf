// Facts for an editor's navigation, read off the tables as modules end and
// after the last file.  Names and places only: the server that reads them
// maps the places to the texts it holds.
#include "formats/editor_facts.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/diag.h"
#include "base/json_text.h"
#include "base/long_options.h"
#include "base/outputs.h"
#include "base/run.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "parser/parser.h"
#include "symtab/symtab.h"
#include "typing/typing.h"

using Json = nlohmann::ordered_json;

// Turned on by start_editor_facts.
bool editor_facts_on;

namespace {

// The units written so far, as JSON objects joined by commas: a large
// program has too many to build a document of them first.
std::string units;
// The module being read: its labels, and per hash slot of an actual
// argument the subprograms it is passed to.
Json module_labels = Json::array();
// The set keeps a callee once however often the name is passed to it, and hands the callees out in
// sorted order.
std::map<int, std::set<std::string>> passed_to;
// The source file whose modules get their names and labels dumped: those
// the editor has open, which the run reads from stand-ins.
std::set<std::string> detailed_files;
// Answers by source name as the run spells it, so the absolute path is worked out once for each
// spelling.
std::map<std::string, bool> detailed_cache;
// The latest question and its answer, kept in front of detailed_cache to save even the map lookup.
std::string last_asked;
bool last_answer;

// Tries the last answer, then the cache, and only then makes the path absolute and looks it up in
// detailed_files. Both sides of that lookup go through absolute_lexical_path, so a relative and an
// absolute spelling of one file can match.
bool detailed(const char *source)
{
    if (!source)
        return false;
    // Asked at every statement: the file being read is asked for again
    // and again.
    if (last_asked == source)
        return last_answer;
    last_asked = source;
    auto it = detailed_cache.find(source);
    if (it == detailed_cache.end())
        it = detailed_cache.emplace(source, detailed_files.count(absolute_lexical_path(source)) > 0)
                 .first;
    last_answer = it->second;
    return last_answer;
}

// The words stand in the order of the type codes, so a new code needs its word at the same index.
// Only the low four bits count: 17 gives index 1, "INTEGER", and 15, which has no word, gives
// "undefined".
const char *type_word(int t)
{
    static const char *const words[] = {
        "undefined", "INTEGER", "REAL", "DOUBLE PRECISION", "COMPLEX", "LOGICAL",
        "CHARACTER", "Hollerith", "generic", "subroutine", "common block", "program",
        "block data", "label", "namelist"};
    t &= 15;
    return t < 15 ? words[t] : "undefined";
}

// Whatever is not a program, block data or subroutine is called a function, also when the slot has
// no global symbol.
const char *kind_of_module(int slot)
{
    const GlobalSymbol *g = hash_table[slot].global;
    int t = g ? data_type(g->type) : type_undf;
    if (t == type_prog)
        return "program";
    if (t == type_data)
        return "block data";
    if (t == type_subr)
        return "subroutine";
    return "function";
}

// Treats an empty name like a null one and never returns null, so the result can go straight into
// a JSON string.
const char *file_or(const char *file, const char *fallback)
{
    return file && *file ? file : (fallback ? fallback : "");
}

// Describes one local symbol. unit_kind is non-null just for the symbol that names the unit
// itself; it replaces the storage word and leaves out the entry flag and the set and used flags.
Json symbol_facts(const LocalSymbol &s, int slot, const char *unit_kind)
{
    Json j = Json::object();
    j["name"] = s.name;
    int cls = storage_class(s.type);
    int dt = effective_type(&s);
    j["type"] = type_word(dt);
    // The size is left out when the table holds 0 for the type, and for CHARACTER.
    if (type_size_table[dt & 15] && dt != type_char)
        j["size"] = type_size_table[dt & 15];
    // The first match wins, so the order matters: the storage class is tested before the flags,
    // and a dummy argument is reported as such before in_common is looked at.
    const char *storage = "local variable";
    if (cls == class_subprog)
        storage = s.intrinsic ? "intrinsic function" : s.dummy_arg ? "dummy procedure" : "subprogram";
    else if (cls == class_stmt_fun)
        storage = "statement function";
    else if (cls == class_label)
        storage = "label";
    else if (cls == class_namelist)
        storage = "namelist";
    else if (cls == class_common)
        storage = "common block";
    else if (s.parameter)
        storage = "parameter";
    else if (s.dummy_arg)
        storage = "dummy argument";
    else if (s.in_common)
        storage = "in common";
    if (unit_kind)
        storage = unit_kind;  // the unit's own name
    j["storage"] = storage;
    if (s.entry_point && !unit_kind)
        j["entry"] = true;
    if (s.array && cls == class_variable && !s.parameter) {
        j["dimensions"] = dim_count(s.info.dims);
        // A size of 0 leaves "elements" out, and the reader then has only the number of
        // dimensions.
        if (dim_size(s.info.dims))
            j["elements"] = dim_size(s.info.dims);
    }
    if (cls == class_variable && !unit_kind) {
        j["set"] = s.set || s.assigned;
        j["used"] = (bool)s.used;
        j["used_before_set"] = (bool)s.used_before_set;
    }
    if (s.external)
        j["external"] = true;
    j["file"] = file_or(s.file_name, source_file_name);
    j["line"] = s.line;
    // passed_to is keyed by hash slot, which is why the caller hands in the slot beside the
    // symbol.
    auto it = passed_to.find(slot);
    if (it != passed_to.end()) {
        Json calls = Json::array();
        for (const std::string &c : it->second)
            calls.push_back(c);
        j["argument_of"] = calls;
    }
    return j;
}

// ,"file":F,"line":L[,"module":M] after the opening of an object.
void add_place(std::string &out, const char *file, unsigned line, const char *module)
{
    // Writes neither a brace nor a comma before "file"; the caller must have put the right one
    // there.
    out += "\"file\":";
    append_json_string(out, file ? file : "");
    out += ",\"line\":" + std::to_string(line);
    if (module) {
        out += ",\"module\":";
        append_json_string(out, module);
    }
}

// {"name":N,"file":F,"line":L[,"module":M]}
void add_named_place(std::string &out, const char *name, const char *file, unsigned line,
                     const char *module)
{
    out += "{\"name\":";
    append_json_string(out, name ? name : "");
    out += ',';
    add_place(out, file, line, module);
    out += '}';
}

const char *const FACTS_ROLE = "the editor facts";

}  // namespace

// Only reports whether the claim succeeded; write_editor_facts claims the same name under the same
// role again to get the file.
bool claim_editor_facts_file(const char *file) { return claim_output(file, FACTS_ROLE) != nullptr; }

// Must run before the first statement is read: it empties what an earlier run left and fills
// detailed_files, on which the answers of detailed depend.
void start_editor_facts()
{
    editor_facts_on = true;
    record_include_lines = true;
    units.clear();
    module_labels = Json::array();
    passed_to.clear();
    detailed_files.clear();
    detailed_cache.clear();
    last_asked.clear();
    // The files of the buffer list are the ones open in the editor.
    if (!long_opts.lsp_buffers.empty())
        if (FILE *f = fopen(long_opts.lsp_buffers.c_str(), "r")) {
            std::string line;
            int n = 0;
            // A line is taken when its newline arrives. If the list cannot be opened, no file is
            // detailed and the units come without symbols and labels.
            for (int c; (c = getc(f)) != EOF;) {
                if (c != '\n') {
                    line += (char)c;
                    continue;
                }
                if (n++ % 2 == 0)
                    detailed_files.insert(absolute_lexical_path(line));
                line.clear();
            }
            fclose(f);
        }
}

// The test asks about the source file, but the place recorded is the file being read, which may
// differ from it.
void editor_note_statement(const Token *label)
{
    if (!label || !detailed(source_file_name))
        return;
    Json j = Json::object();
    j["label"] = label->value.ival;
    j["file"] = file_or(reading_file_name, source_file_name);
    j["line"] = label->line;
    module_labels.push_back(j);
}

// Starts after the first token of args and tests every later one in the chain, so each token
// flagged as a name counts, wherever it stands in the list.
void editor_note_call(const Token *name, const Token *args)
{
    if (!args || !detailed(source_file_name))
        return;
    const char *callee = slot_name(name->value.slot);
    for (const Token *a = args->next; a; a = a->next)
        if (a->subclass & name_value)
            passed_to[a->value.slot].insert(callee);
}

// Appends the finished module to units. It must run while local_symtab and current_module still
// describe that module, and it empties the labels and passed_to for the next one.
void editor_module_done(unsigned end_line)
{
    if (current_module == NO_MODULE)
        return;
    const LocalSymbol *self = hash_table[current_module].local;
    const char *kind = kind_of_module(current_module);
    std::string &u = units;
    if (!u.empty())
        u += ',';
    u += "{\"name\":";
    append_json_string(u, slot_name(current_module));
    u += ",\"kind\":";
    append_json_string(u, kind);
    if (self && std::string(kind) == "function") {
        u += ",\"type\":";
        append_json_string(u, type_word(effective_type(self)));
    }
    u += ',';
    // A header in an include file still opens the module in the source.
    add_place(u, file_or(source_file_name, nullptr),
              self && self->file_name == source_file_name ? self->line : 0, nullptr);
    // Ended inside an include file: the source's end is unknown.
    u += ",\"end_line\":" + std::to_string(include_depth > 0 ? 0 : end_line);
    std::string entries, commons;
    Json symbols = Json::array();
    bool detail = detailed(source_file_name);
    for (int i = 0; i < local_symbol_count; i++) {
        const LocalSymbol &s = local_symtab[i];
        if (!s.name)
            continue;
        int cls = storage_class(s.type);
        // The unit's own symbol is kept out of the entries, since the unit is already named above.
        if (s.entry_point && &s != self && (cls == class_subprog || cls == class_variable)) {
            if (!entries.empty())
                entries += ',';
            add_named_place(entries, s.name, file_or(s.file_name, source_file_name), s.line, nullptr);
        }
        if (cls == class_common) {
            if (!commons.empty())
                commons += ',';
            add_named_place(commons, s.name, file_or(s.file_name, source_file_name), s.line, nullptr);
        }
        if (detail)
            symbols.push_back(symbol_facts(s, slot_search(s.name),
                                           &s == self ? kind_of_module(current_module) : nullptr));
    }
    u += ",\"entries\":[" + entries + "],\"commons\":[" + commons + "]";
    if (detail) {
        // With the replace handler, bytes that are not UTF-8 become replacement characters; the
        // library's default would throw.
        u += ",\"symbols\":" + symbols.dump(-1, ' ', false, Json::error_handler_t::replace);
        u += ",\"labels\":" + module_labels.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    u += '}';
    module_labels = Json::array();
    passed_to.clear();
}

// Call it after the last module, when units is complete. The global table then supplies the places
// that span modules.
bool write_editor_facts(const char *file)
{
    OutputFile *out = claim_output(file, FACTS_ROLE);
    if (!out)
        return false;
    FILE *f = open_output(out);
    if (!f)
        return false;
    std::string doc = "{\"units\":[";
    doc += units;
    std::string defs, calls, commons;
    auto add = [](std::string &list, const char *name, const char *file, unsigned line,
                  const char *module) {
        if (!list.empty())
            list += ',';
        add_named_place(list, name, file, line, module);
    };
    for (int i = 0; i < global_symbol_count; i++) {
        const GlobalSymbol &g = global_symtab[i];
        if (!g.name)
            continue;
        if (storage_class(g.type) == class_common) {
            for (const ComList *c = g.info.comlist; c; c = c->next)
                add(commons, g.name, file_or(c->file_name, c->source_file), c->line,
                    c->module ? c->module->name : nullptr);
            continue;
        }
        // Main programs and block data are let through by their data type, whatever their storage
        // class.
        if (storage_class(g.type) != class_subprog && data_type(g.type) != type_prog &&
            data_type(g.type) != type_data)
            continue;
        for (const ArgList *a = g.info.arglist; a; a = a->next)
            if (a->definition || a->invocation)
                add(a->definition ? defs : calls, g.name, file_or(a->file_name, a->source_file),
                    a->line, a->module ? a->module->name : nullptr);
    }
    doc += "],\"definitions\":[" + defs + "],\"calls\":[" + calls + "],\"commons\":[" + commons +
           "],\"includes\":[";
    bool first = true;
    for (const IncludeLine &l : include_lines_seen()) {
        doc += first ? "{" : ",{";
        first = false;
        add_place(doc, l.file.c_str(), l.line, nullptr);
        doc += ",\"path\":";
        append_json_string(doc, l.path);
        doc += '}';
    }
    doc += "]}";
    bool ok = fwrite(doc.data(), 1, doc.size(), f) == doc.size();
    int error;
    // close_output stands first so that the file is closed even after a short write.
    return close_output(out, &error) && ok;
}
