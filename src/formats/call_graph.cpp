// The call graph of the run as a Graphviz DOT file: one node per
// subprogram, grouped in a cluster per source file, one edge per calling
// pair, and optionally the common blocks with an edge from each module
// that declares them.  Written after the call tree pass, whose sorting
// leaves every module's call links in name order and free of repeats.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/findings.h"
#include "base/messages.h"
#include "base/outputs.h"
#include "formats/call_graph.h"
#include "symtab/symtab.h"

// The length of the well-formed UTF-8 sequence at p, or 0.
size_t utf8_length(const unsigned char *p)
{
    size_t n;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (p[0] >= 0xC2 && p[0] <= 0xDF)
        n = 2;
    else if (p[0] >= 0xE0 && p[0] <= 0xEF)
        n = 3, low = p[0] == 0xE0 ? 0xA0 : 0x80, high = p[0] == 0xED ? 0x9F : 0xBF;
    else if (p[0] >= 0xF0 && p[0] <= 0xF4)
        n = 4, low = p[0] == 0xF0 ? 0x90 : 0x80, high = p[0] == 0xF4 ? 0x8F : 0xBF;
    else
        return 0;
    if (p[1] < low || p[1] > high)
        return 0;
    for (size_t i = 2; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return n;
}

std::string dot_quoted(const char *text)
{
    std::string out = "\"";
    const auto *p = (const unsigned char *)text;
    while (*p) {
        unsigned char c = *p;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c == '&') {
            out += "&amp;";  // Graphviz reads entities in labels
        } else if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else if (c < 0x80) {
            out += (char)c;
        } else if (size_t n = utf8_length(p)) {
            out.append((const char *)p, n);
            p += n;
            continue;
        } else {
            // A byte outside UTF-8 is taken as Latin-1.
            out += "&#" + std::to_string(c) + ";";
        }
        ++p;
    }
    return out + "\"";
}

namespace {

enum NodeKind { main_node, subprogram_node, library_node, entry_node, block_data_node, undefined_node };

// Attributes of each kind of node, shared with the legend.
const char *const node_style[] = {
    "style=\"filled,bold\", fillcolor=\"#ffd966\", peripheries=2",
    "style=filled, fillcolor=\"#dae8fc\"",
    "style=\"filled,rounded\", fillcolor=\"#e6e6e6\"",
    "style=\"filled,dashed\", fillcolor=\"#dae8fc\"",
    "shape=folder, style=filled, fillcolor=\"#d5e8d4\"",
    "style=dashed, color=\"#b85450\", fontcolor=\"#b85450\"",
};
const char *const node_kind_name[] = {"main program",  "subprogram", "library subprogram",
                                      "entry point",   "block data", "never defined"};
const char COMMON_STYLE[] = "shape=ellipse, style=filled, fillcolor=\"#f8cecc\"";
const char CALL_EDGE[] = "";
const char ENTRY_EDGE[] = "style=dotted, arrowhead=empty";
const char COMMON_EDGE[] = "style=dashed, arrowhead=none, color=\"#999999\"";

bool is_subprogram(const GlobalSymbol &g) { return storage_class(g.type) == class_subprog; }

// The first definition of g in the run (lists are chained newest first).
const ArgList *first_definition(const GlobalSymbol &g)
{
    const ArgList *found = nullptr;
    for (const ArgList *l = g.info.arglist; l; l = l->next)
        if (l->definition)
            found = l;
    return found;
}

NodeKind kind_of(const GlobalSymbol &g, bool defined)
{
    if (!defined)
        return undefined_node;
    if (g.entry_point)
        return entry_node;
    if (data_type(g.type) == type_prog)
        return main_node;
    if (data_type(g.type) == type_data)
        return block_data_node;
    return g.library ? library_node : subprogram_node;
}

// A common block's node: its name between slashes, which no subprogram's
// name can be; blank common is "//".
std::string common_id(const GlobalSymbol &b)
{
    std::string id = "/";
    if (strcmp(b.name, "%BLANK") != 0)
        id += b.name;
    id += '/';
    return dot_quoted(id.c_str());
}

void edge(FILE *out, const std::string &from, const std::string &to, const char *attributes)
{
    fprintf(out, "  %s -> %s%s%s%s;\n", from.c_str(), to.c_str(), *attributes ? " [" : "",
            attributes, *attributes ? "]" : "");
}

void write_legend(FILE *out, bool commons)
{
    fputs("  subgraph \"cluster legend\" {\n"
          "    label=\"Legend\";\n"
          "    style=rounded;\n",
          out);
    for (int k = main_node; k <= undefined_node; ++k)
        fprintf(out, "    \"legend %d\" [label=\"%s\", %s];\n", k, node_kind_name[k], node_style[k]);
    if (commons)
        fprintf(out, "    \"legend common\" [label=\"common block\", %s];\n", COMMON_STYLE);
    fprintf(out, "    \"legend %d\" -> \"legend %d\" [label=\"calls\"];\n", main_node,
            subprogram_node);
    fprintf(out, "    \"legend %d\" -> \"legend %d\" [label=\"entry of\", %s];\n", entry_node,
            subprogram_node, ENTRY_EDGE);
    if (commons)
        fprintf(out, "    \"legend %d\" -> \"legend common\" [label=\"declares\", %s];\n",
                subprogram_node, COMMON_EDGE);
    fputs("  }\n", out);
}

}  // namespace

void write_call_graph(FILE *out, bool commons)
{
    fputs("digraph \"call graph\" {\n"
          "  graph [rankdir=LR, newrank=true, fontname=\"Helvetica\", fontsize=12];\n"
          "  node [shape=box, fontname=\"Helvetica\", fontsize=10];\n"
          "  edge [arrowsize=0.7, fontname=\"Helvetica\", fontsize=9];\n",
          out);

    // The subprograms by the file of their first definition, files in the
    // order the run met them; those never defined stand outside.
    std::vector<const char *> files;
    std::vector<std::vector<const GlobalSymbol *>> in_file;
    std::vector<const GlobalSymbol *> undefined;
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol &g = global_symtab[i];
        if (!is_subprogram(g))
            continue;
        const ArgList *d = first_definition(g);
        if (!d) {
            undefined.push_back(&g);
            continue;
        }
        const char *file = d->source_file ? d->source_file : "";
        size_t f = 0;
        while (f < files.size() && strcmp(files[f], file) != 0)
            f++;
        if (f == files.size()) {
            files.push_back(file);
            in_file.emplace_back();
        }
        in_file[f].push_back(&g);
    }
    for (size_t f = 0; f < files.size(); ++f) {
        fprintf(out, "  subgraph \"cluster %zu\" {\n    label=%s;\n", f + 1,
                dot_quoted(files[f]).c_str());
        for (const GlobalSymbol *g : in_file[f])
            fprintf(out, "    %s [%s];\n", dot_quoted(g->name).c_str(),
                    node_style[kind_of(*g, true)]);
        fputs("  }\n", out);
    }
    for (const GlobalSymbol *g : undefined)
        fprintf(out, "  %s [%s];\n", dot_quoted(g->name).c_str(), node_style[undefined_node]);

    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol &g = global_symtab[i];
        if (!is_subprogram(g))
            continue;
        if (g.entry_point) {
            if (g.assoc.host)
                edge(out, dot_quoted(g.name), dot_quoted(g.assoc.host->name), ENTRY_EDGE);
            continue;
        }
        // Sorted and free of repeats already; the set guards a chain that
        // the call tree pass has not seen.
        std::set<const GlobalSymbol *> seen;
        for (const CallLink *c = g.assoc.links; c; c = c->next)
            if (seen.insert(c->callee).second)
                edge(out, dot_quoted(g.name), dot_quoted(c->callee->name), CALL_EDGE);
    }

    if (commons) {
        for (int i = 0; i < global_symbol_count; ++i) {
            const GlobalSymbol &b = global_symtab[i];
            if (storage_class(b.type) != class_common)
                continue;
            fprintf(out, "  %s [%s];\n", common_id(b).c_str(), COMMON_STYLE);
            // The chain runs newest first; the edges go in the order of the run.
            std::vector<const GlobalSymbol *> modules;
            for (const ComList *d = b.info.comlist; d; d = d->next)
                if (d->module)
                    modules.push_back(d->module);
            std::reverse(modules.begin(), modules.end());
            std::set<const GlobalSymbol *> seen;
            for (const GlobalSymbol *m : modules)
                if (seen.insert(m).second)
                    edge(out, dot_quoted(m->name), common_id(b), COMMON_EDGE);
        }
    }

    write_legend(out, commons);
    fputs("}\n", out);
}

static bool cannot_write(const char *name, int error)
{
    problem(Msg::call_graph_unwritable, name, 0, name, strerror(error));
    return false;
}

static const char CALL_GRAPH_ROLE[] = "the call graph";

bool claim_call_graph_file(const char *name) { return claim_output(name, CALL_GRAPH_ROLE) != nullptr; }

bool write_call_graph_file(const char *name, bool commons)
{
    OutputFile *file = claim_output(name, CALL_GRAPH_ROLE);
    if (!file)
        return false;
    FILE *out = open_output(file);
    if (!out)
        return cannot_write(name, errno);
    write_call_graph(out, commons);
    int error;
    if (!close_output(file, &error))
        return cannot_write(name, error);
    return true;
}
