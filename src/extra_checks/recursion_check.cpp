// Recursion: a subprogram that can invoke itself, directly or through other
// subprograms, over the call links of every module of the run.  An ENTRY
// point stands for its module.  Each elementary cycle of calls is reported
// once, from the module of the cycle that comes first in the global table,
// with the place of each call.  Calls through dummy procedures are not in
// the call links and take no part.
#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "base/findings.h"
#include "base/messages.h"
#include "base/run.h"
#include "extra_checks/check_facts.h"
#include "symtab/symtab.h"

namespace {

// At most this many cycles are listed for one group of modules that call
// each other ("etc..." says that there are more), and the search from one
// module gives up after this many steps.
constexpr int MAX_CYCLES_PER_GROUP = 20;
constexpr long MAX_SEARCH_STEPS = 2000000;

struct Edge {
    int to;                      // index of the callee's module
    const GlobalSymbol *callee;  // the name invoked (maybe an ENTRY name)
};

std::vector<std::vector<Edge>> edges;  // by index in the global table

int vertex_of(const GlobalSymbol *g)
{
    if (g->entry_point && g->assoc.host)
        g = g->assoc.host;
    return (int)(g - global_symtab);
}

bool is_module(const GlobalSymbol &g)
{
    return storage_class(g.type) == class_subprog && !g.entry_point;
}

// Defined more than once: which definition a call reaches is not known.
// Only a subprogram has argument lists (a common block's info is its
// declarations).
bool defined_twice(const GlobalSymbol *g)
{
    if (storage_class(g->type) != class_subprog)
        return false;
    int n = 0;
    for (const ArgList *l = g->info.arglist; l; l = l->next)
        n += l->definition;
    return n > 1;
}

void build_edges()
{
    edges.assign((size_t)global_symbol_count, {});
    // The module whose edges were last given this callee: one edge per
    // callee, found without a search of the edges so far.
    std::vector<int> last_from((size_t)global_symbol_count, -1);
    std::vector<bool> twice((size_t)global_symbol_count);
    for (int i = 0; i < global_symbol_count; ++i)
        twice[(size_t)i] = defined_twice(&global_symtab[i]);
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol &g = global_symtab[i];
        if (!is_module(g) || twice[(size_t)i])
            continue;
        for (const CallLink *c = g.assoc.links; c; c = c->next) {
            int to = vertex_of(c->callee);
            if (twice[(size_t)(c->callee - global_symtab)] || twice[(size_t)to])
                continue;
            if (last_from[(size_t)to] == i)
                continue;
            last_from[(size_t)to] = i;
            edges[(size_t)i].push_back({to, c->callee});
        }
    }
}

// Tarjan's strongly connected components of the subgraph on the vertices
// with inside[v], by an explicit stack in place of recursion: each
// component gets a fresh number from next_comp in comp, and its vertices
// are appended to members.  The scratch arrays are kept between calls and
// restored for the vertices used, so a call costs what its subgraph has.
struct Components {
    std::vector<int> index, low, stack;
    std::vector<bool> on_stack;
    std::vector<std::pair<int, size_t>> work;  // (vertex, next edge)

    void number(const std::vector<int> &vertices, const std::vector<bool> &inside,
                std::vector<int> &comp, int &next_comp, std::vector<std::vector<int>> &members)
    {
        size_t n = (size_t)global_symbol_count;
        if (index.size() != n) {
            index.assign(n, -1);
            low.assign(n, 0);
            on_stack.assign(n, false);
        }
        int counter = 0;
        for (int root : vertices) {
            if (index[(size_t)root] >= 0)
                continue;
            work.push_back({root, 0});
            while (!work.empty()) {
                auto &[v, next] = work.back();
                size_t uv = (size_t)v;
                if (next == 0 && index[uv] < 0) {
                    index[uv] = low[uv] = counter++;
                    stack.push_back(v);
                    on_stack[uv] = true;
                }
                if (next < edges[uv].size()) {
                    int w = edges[uv][next++].to;
                    size_t uw = (size_t)w;
                    if (!inside[uw])
                        continue;
                    if (index[uw] < 0)
                        work.push_back({w, 0});
                    else if (on_stack[uw])
                        low[uv] = std::min(low[uv], index[uw]);
                    continue;
                }
                if (low[uv] == index[uv]) {
                    members.emplace_back();
                    int w;
                    do {
                        w = stack.back();
                        stack.pop_back();
                        on_stack[(size_t)w] = false;
                        comp[(size_t)w] = next_comp;
                        members.back().push_back(w);
                    } while (w != v);
                    next_comp++;
                }
                int done = v;
                work.pop_back();
                if (!work.empty()) {
                    size_t parent = (size_t)work.back().first;
                    low[parent] = std::min(low[parent], low[(size_t)done]);
                }
            }
        }
        for (int v : vertices)
            index[(size_t)v] = -1;
    }
};

// The first invocation of `callee` in module `caller`, or nullptr.
const ArgList *place_of_call(const GlobalSymbol *caller, const GlobalSymbol *callee)
{
    const ArgList *any = nullptr;
    for (const ArgList *l = callee->info.arglist; l; l = l->next) {
        if (l->module != caller)
            continue;
        if (l->invocation)
            return l;
        if (!any)
            any = l;
    }
    return any;
}

void print_cycle(const std::vector<int> &path, const std::vector<const GlobalSymbol *> &called)
{
    std::string chain = global_symtab[path[0]].name;
    for (const GlobalSymbol *g : called)
        chain += std::string(" -> ") + g->name;
    std::string text = message_text(Msg::recursive_chain, chain);
    fputs(text.c_str(), report_stream);
    for (size_t k = 0; k < path.size(); ++k) {
        const GlobalSymbol *caller = &global_symtab[path[k]];
        const ArgList *l = place_of_call(caller, called[k]);
        if (l)
            fprintf(report_stream, "\n\t%s invoked in module %s line %u file %s", called[k]->name,
                    caller->name, l->line, l->file_name);
        else
            fprintf(report_stream, "\n\t%s invoked in module %s", called[k]->name, caller->name);
        if (k == 0) {
            if (l)
                record_text(Msg::recursive_chain, l->file_name, l->line, text, caller->name);
            else
                record_text_unplaced(Msg::recursive_chain, text);
        }
        finding_place((std::string(called[k]->name) + " invoked in module " + caller->name).c_str(),
                      caller->name, l ? l->file_name : nullptr, l ? l->line : 0);
    }
}

// The elementary cycles through `start` whose other modules come later in
// the table: each cycle is found once, from its first module.  The walk
// keeps to the component of `start` among the modules from `start` on (no
// other module can lead back to it), by an explicit stack.
struct CycleSearch {
    const std::vector<int> &sub;  // components among the modules from start on
    int start;
    int found = 0;
    long steps = 0;
    std::vector<int> path;
    std::vector<const GlobalSymbol *> called;
    std::vector<bool> &on_path;

    bool exhausted() const { return found > MAX_CYCLES_PER_GROUP || steps >= MAX_SEARCH_STEPS; }

    void walk()
    {
        std::vector<size_t> next_edge{0};
        path.push_back(start);
        on_path[(size_t)start] = true;
        while (!path.empty()) {
            size_t v = (size_t)path.back();
            size_t &k = next_edge.back();
            if (k >= edges[v].size() || exhausted()) {
                on_path[v] = false;
                path.pop_back();
                next_edge.pop_back();
                if (!called.empty())
                    called.pop_back();
                continue;
            }
            const Edge &e = edges[v][k++];
            ++steps;
            if (e.to == start) {
                // One more than the limit is not printed: it only says that
                // the list was cut.
                if (found < MAX_CYCLES_PER_GROUP) {
                    called.push_back(e.callee);
                    print_cycle(path, called);
                    called.pop_back();
                } else {
                    fputs("\n etc...", report_stream);
                }
                ++found;
            } else if (sub[(size_t)e.to] == sub[(size_t)start] && !on_path[(size_t)e.to]) {
                called.push_back(e.callee);
                path.push_back(e.to);
                on_path[(size_t)e.to] = true;
                next_edge.push_back(0);
            }
        }
    }
};

}  // namespace

void check_recursion()
{
    build_edges();
    int n = global_symbol_count;
    std::vector<int> modules;
    for (int v = 0; v < n; ++v)
        if (is_module(global_symtab[v]))
            modules.push_back(v);
    // The groups of modules that call one another, and within a group the
    // components among the modules not yet taken as a start: once the
    // cycles through a module are listed, it is left out and its group
    // numbered again, so a module on no cycle left is never walked from.
    std::vector<bool> inside((size_t)n, false);
    for (int v : modules)
        inside[(size_t)v] = true;
    std::vector<int> group((size_t)n, -1);
    std::vector<std::vector<int>> members;
    int next_comp = 0;
    Components tarjan;
    tarjan.number(modules, inside, group, next_comp, members);
    inside.assign((size_t)n, false);
    std::vector<int> sub = group;
    std::vector<int> found_in_group((size_t)next_comp, 0);
    std::vector<bool> on_path((size_t)n, false);
    for (int s : modules) {
        int &already = found_in_group[(size_t)group[(size_t)s]];
        if (already > MAX_CYCLES_PER_GROUP)
            continue;
        CycleSearch search{sub, s, already, 0, {}, {}, on_path};
        search.walk();
        already = search.found;
        // The rest of the component of s, without s, numbered again.
        std::vector<int> rest;
        rest.swap(members[(size_t)sub[(size_t)s]]);
        if (rest.size() < 2)
            continue;
        for (int v : rest)
            inside[(size_t)v] = v != s;
        std::erase(rest, s);
        tarjan.number(rest, inside, sub, next_comp, members);
        for (int v : rest)
            inside[(size_t)v] = false;
    }
}
