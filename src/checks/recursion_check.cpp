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
#include "base/run.h"
#include "checks/check_facts.h"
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

void build_edges()
{
    edges.assign((size_t)global_symbol_count, {});
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol &g = global_symtab[i];
        if (!is_module(g))
            continue;
        for (const CallLink *c = g.assoc.links; c; c = c->next) {
            int to = vertex_of(c->callee);
            std::vector<Edge> &out = edges[(size_t)i];
            bool known = std::any_of(out.begin(), out.end(), [to](const Edge &e) { return e.to == to; });
            if (!known)
                out.push_back({to, c->callee});
        }
    }
}

// Tarjan's strongly connected components; component numbers by vertex.
std::vector<int> components()
{
    int n = global_symbol_count, counter = 0, count = 0;
    std::vector<int> index((size_t)n, -1), low((size_t)n, 0), comp((size_t)n, -1), stack;
    std::vector<bool> on_stack((size_t)n, false);
    // An explicit stack of (vertex, next edge) in place of recursion.
    std::vector<std::pair<int, size_t>> work;
    for (int root = 0; root < n; ++root) {
        if (index[(size_t)root] >= 0 || !is_module(global_symtab[root]))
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
                if (index[uw] < 0)
                    work.push_back({w, 0});
                else if (on_stack[uw])
                    low[uv] = std::min(low[uv], index[uw]);
                continue;
            }
            if (low[uv] == index[uv]) {
                int w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    on_stack[(size_t)w] = false;
                    comp[(size_t)w] = count;
                } while (w != v);
                count++;
            }
            int done = v;
            work.pop_back();
            if (!work.empty()) {
                size_t parent = (size_t)work.back().first;
                low[parent] = std::min(low[parent], low[(size_t)done]);
            }
        }
    }
    return comp;
}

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
    fprintf(report_stream, "\nRecursive chain of calls: %s", chain.c_str());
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
                record_report_at(l->file_name, l->line, caller->name, "Recursive chain of calls: %s",
                                 chain.c_str());
            else
                record_report("Recursive chain of calls: %s", chain.c_str());
        }
        finding_place((std::string(called[k]->name) + " invoked in module " + caller->name).c_str(),
                      caller->name, l ? l->file_name : nullptr, l ? l->line : 0);
    }
}

// The elementary cycles through `start` whose other modules come later in
// the table and lie in the same component: each cycle is found once, from
// its first module.
struct CycleSearch {
    CycleSearch(const std::vector<int> &c, int s) : comp(c), start(s) {}
    const std::vector<int> &comp;
    int start;
    int found = 0;
    long steps = 0;
    std::vector<int> path;
    std::vector<const GlobalSymbol *> called;
    std::vector<bool> on_path;

    bool exhausted() const { return found > MAX_CYCLES_PER_GROUP || steps >= MAX_SEARCH_STEPS; }

    void walk(int v)
    {
        path.push_back(v);
        on_path[(size_t)v] = true;
        for (const Edge &e : edges[(size_t)v]) {
            if (exhausted())
                break;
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
            } else if (e.to > start && comp[(size_t)e.to] == comp[(size_t)start] &&
                       !on_path[(size_t)e.to]) {
                called.push_back(e.callee);
                walk(e.to);
                called.pop_back();
            }
        }
        on_path[(size_t)v] = false;
        path.pop_back();
    }
};

}  // namespace

void check_recursion()
{
    build_edges();
    std::vector<int> comp = components();
    std::unordered_map<int, int> found_in_group;
    for (int s = 0; s < global_symbol_count; ++s) {
        if (!is_module(global_symtab[s]) || comp[(size_t)s] < 0)
            continue;
        int &already = found_in_group[comp[(size_t)s]];
        if (already > MAX_CYCLES_PER_GROUP)
            continue;
        CycleSearch search(comp, s);
        search.found = already;
        search.on_path.assign((size_t)global_symbol_count, false);
        search.walk(s);
        already = search.found;
    }
}
