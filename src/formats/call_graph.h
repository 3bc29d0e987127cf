// The call graph of the run as a Graphviz DOT file (--call-graph), and
// the DOT quoting that the HTML site shares.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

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
