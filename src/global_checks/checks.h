// Cross-module checks and reports run once after the last file.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

struct ArgList;
struct CallLink;
struct ComList;
struct GlobalSymbol;

void debug_dumps();
void dump_arg_list(const ArgList *h);
void dump_common_list(const ComList *d);
void call_tree_pass();
// Walks the calls below G, printing them under -calltree; depth 0 is a root.
void visit_subprogram(GlobalSymbol *g, int depth);
// Sorts a module's call links by callee name and unlinks the repeats.
void sort_callees(CallLink *chain);
void check_common_blocks();
// Compares declaration D of common block `name` with its reference R.
void compare_common_by_words(const char *name, const ComList *r, const ComList *d);
void compare_common_by_variables(const char *name, const ComList *r, const ComList *d);
void check_subprograms();
// Compares list B of subprogram `name` with its reference list A.
void compare_arg_lists(const char *name, const ArgList *a, const ArgList *b);
// The call graph of the run as Graphviz DOT, after the call tree pass: a
// node per subprogram in a cluster per source file, an edge per calling
// pair, with `commons` the common blocks and the modules declaring them,
// and a legend.
void write_call_graph(FILE *out, bool commons);
// The same into file `name`; false, after a message on standard error,
// when the file cannot be written.
bool write_call_graph_file(const char *name, bool commons);
// Claims file `name` for the call graph before the run writes anything;
// false after a message when it is refused.
bool claim_call_graph_file(const char *name);
// The length of the well-formed UTF-8 sequence that starts at p (1 to 4
// bytes, p[0] above 127, the text 0-terminated), or 0.
size_t utf8_length(const unsigned char *p);
// `text` as a DOT quoted string, shown as itself in a label.
std::string dot_quoted(const char *text);
