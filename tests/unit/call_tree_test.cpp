// Call link sorting and argument list comparison on hand-made records,
// for the states that whole source programs cannot reach or show.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "global_checks/checks.h"
#include "base/run.h"
#include "base/options.h"
#include "symtab/symtab.h"

namespace {

std::vector<std::string> callee_names(const CallLink *chain)
{
    std::vector<std::string> names;
    for (; chain; chain = chain->next)
        names.push_back(chain->callee->name);
    return names;
}

TEST(SortCallees, OrdersByNameAndDropsRepeatsWhereverTheyStand)
{
    GlobalSymbol a{}, b{}, c{};
    a.name = "ALPHA", b.name = "BETA", c.name = "CHARLIE";
    // Repeats of one callee far apart in the chain, and a name that is a
    // prefix of another's.
    GlobalSymbol al{};
    al.name = "AL";
    CallLink links[6] = {{&c, nullptr}, {&a, nullptr}, {&c, nullptr},
                         {&b, nullptr}, {&a, nullptr}, {&al, nullptr}};
    for (int i = 0; i < 5; ++i)
        links[i].next = &links[i + 1];
    sort_callees(links);
    EXPECT_EQ(callee_names(links),
              (std::vector<std::string>{"AL", "ALPHA", "BETA", "CHARLIE"}));
    sort_callees(nullptr);  // a module that calls nothing
}

// Captures what compare_arg_lists prints.
std::string compare(const ArgList &a, const ArgList &b)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *saved = report_stream;
    report_stream = open_memstream(&text, &size);
    compare_arg_lists("S", &a, &b);
    fclose(report_stream);
    report_stream = saved;
    std::string out(text, size);
    free(text);
    return out;
}

TEST(CompareArgLists, ModifiedWinsWhenBothUsageFaultsHoldAndEtcCutsTheFourth)
{
    opt_usage = 3;
    GlobalSymbol ma{}, mb{};
    ma.name = "S", mb.name = "P";
    // Dummies both assigned and used before set; the actuals are neither
    // lvalues nor set, as a project file may carry them.
    ArgListItem dummies[4] = {}, actuals[4] = {};
    for (auto &d : dummies)
        d.type = type_real, d.dims = DIMS_SCALAR, d.lvalue = 1, d.assigned = 1, d.used_before_set = 1;
    for (auto &x : actuals)
        x.type = type_real;
    ArgList a{}, b{};
    a.type = b.type = type_byte(type_subr, class_subprog);
    a.arg_count = b.arg_count = 4;
    a.args = dummies, b.args = actuals;
    a.module = &ma, b.module = &mb;
    a.file_name = "s.f", b.file_name = "p.f";
    a.line = 1, b.line = 7;
    a.definition = 1, b.invocation = 1;
    std::string expected = "\nSubprogram S:  argument usage mismatch";
    for (int p = 1; p <= 3; ++p)
        expected += "\n  at position " + std::to_string(p) +
                    ":\n\tDummy arg is modified in module S line 1 file s.f"
                    "\n\tActual arg is const or expr in module P line 7 file p.f";
    expected += "\n etc...";
    EXPECT_EQ(compare(a, b), expected);
    // The reference list being an invocation runs the count and type
    // checks only.
    a.definition = 0, a.invocation = 1;
    EXPECT_EQ(compare(a, b), "");
}

}  // namespace
