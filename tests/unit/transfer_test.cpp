// The end-of-module transfer on modules built with the real declaration and
// reference operations over hand-made tokens, checked on the argument
// lists, common lists, call links and global flags it leaves.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/run.h"
#include "base/options.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "symtab/declarations.h"
#include "symtab/references.h"
#include "symtab/symtab.h"
#include "symtab/transfer.h"
#include "symtab/intrinsics.h"
#include "typing/typing.h"

#include "test_support.h"

namespace {

constexpr int SUBR_LIST = 0x19;   // class subprog, type subr
constexpr int REAL_LIST = 0x12;   // class subprog, type real
constexpr int LABEL_TYPE = 0x4D;  // class label, type labl

class Transfer : public test_support::ModuleFixture {
protected:
    int module = -1;

    void SetUp() override
    {
        ModuleFixture::SetUp();
        build_intrinsic_hash();
    }

    // A name read as a value, typed as the parser types it at that moment.
    Token *value(const char *text, unsigned line = 1)
    {
        Token *t = ident(text, line);
        primary_from_symbol(t, t);
        return t;
    }
    Token *element(const char *text, unsigned line = 1)
    {
        Token *t = value(text, line);
        t->subclass &= ~whole_array;
        return t;
    }
    // An operator's result or a literal: not a name.
    Token *expr(int type, uint32_t bits = 0)
    {
        Token t{};
        t.tclass = type;
        t.subclass = bits;
        t.line = 1;
        return keep(t);
    }
    Token *integer(int32_t v)
    {
        Token *t = expr(type_intg, const_value | constant_expr | literal_number);
        t->value.ival = v;
        return t;
    }
    Token *alternate_return()
    {
        Token t{};
        t.tclass = LABEL_TYPE;
        t.line = 1;
        return keep(t);
    }
    // A list value in source order; the parser prepends, so the last heads it.
    Token *list(std::initializer_list<Token *> items)
    {
        Token *v = keep(Token{});
        for (Token *item : items) {
            item->next = v->next;
            v->next = item;
        }
        return v;
    }
    Token *dims(int count, int elements)
    {
        Token t{};
        t.tclass = count;
        t.subclass = (uint32_t)elements;
        return keep(t);
    }

    // Module headers; the dummies are declared and typed as the header
    // rule does it.
    void open(int type, const char *name, std::initializer_list<const char *> dummies = {},
              bool alternate = false)
    {
        std::vector<Token *> items;
        for (const char *d : dummies) {
            declare_argument(ident(d));
            items.push_back(value(d));
        }
        if (alternate)
            items.push_back(alternate_return());
        Token *l = keep(Token{});
        for (Token *item : items) {
            item->next = l->next;
            l->next = item;
        }
        Token *n = ident(name, 1);
        define_module(type, n, dummies.size() || alternate ? l : nullptr);
        module = mark_module_name(n);
    }
    void main_program()
    {
        Token *n = make_name_token(keep(Token{}), "%MAIN");
        n->line = 1;
        define_module(type_prog, n, nullptr);
        module = mark_module_name(n);
    }
    void close()
    {
        transfer_module(module);
        clear_local_tables();
    }

    // CALL name(args): every name argument is marked as the parser marks it.
    void call(const char *name, unsigned line, std::initializer_list<Token *> args)
    {
        Token *l = list(args);
        for (Token *a : args)
            if (a->subclass & name_value) {
                mark_actual_argument(a);
                mark_used(a);
            }
        record_subroutine_call(ident(name, line), args.size() ? l : nullptr);
    }
    void common(const char *block, unsigned line, std::initializer_list<Token *> items)
    {
        declare_common_block(ident(block, line), list(items));
    }
    Token *in_common(const char *name)
    {
        declare_in_common(ident(name));
        return value(name);
    }

    static GlobalSymbol *global(const char *name, int storage = class_subprog)
    {
        for (int i = 0; i < global_symbol_count; ++i)
            if (strcmp(global_symtab[i].name, name) == 0 &&
                (storage_class(global_symtab[i].type) == class_common) == (storage == class_common))
                return &global_symtab[i];
        return nullptr;
    }
    static std::vector<ArgList *> chain(const GlobalSymbol *g)
    {
        std::vector<ArgList *> v;
        for (ArgList *l = g ? g->info.arglist : nullptr; l; l = l->next)
            v.push_back(l);
        return v;
    }
    static std::vector<GlobalSymbol *> callees(const GlobalSymbol *g)
    {
        std::vector<GlobalSymbol *> v;
        for (CallLink *c = g->assoc.links; c; c = c->next)
            v.push_back(c->callee);
        return v;
    }
};

// Element flags packed for comparison: lv st as ub ar ae ex.
struct Item {
    uint32_t dims;
    int type;
    const char *flags;
};

std::string flags_of(const ArgListItem &a)
{
    std::string s;
    s += a.lvalue ? "lv " : "";
    s += a.set ? "st " : "";
    s += a.assigned ? "as " : "";
    s += a.used_before_set ? "ub " : "";
    s += a.array ? "ar " : "";
    s += a.array_element ? "ae " : "";
    s += a.declared_external ? "ex " : "";
    return s;
}

std::string kind_of(const ArgList *l)
{
    std::string s;
    s += l->definition ? "def " : "";
    s += l->invocation ? "call " : "";
    s += l->external ? "ext " : "";
    s += l->argument ? "arg " : "";
    return s;
}

void expect_items(const ArgList *l, std::initializer_list<Item> items)
{
    ASSERT_EQ(l->arg_count, (int)items.size());
    int i = 0;
    for (const Item &want : items) {
        SCOPED_TRACE("argument " + std::to_string(i + 1));
        EXPECT_EQ(l->args[i].dims, want.dims);
        EXPECT_EQ(l->args[i].type, want.type);
        EXPECT_EQ(flags_of(l->args[i]), want.flags);
        ++i;
    }
}

// ---- Definitions ----

TEST_F(Transfer, DefinitionListDescribesDummiesAsTheBodyLeftThem)
{
    // SUBROUTINE S(A, B, K, *) / DIMENSION B(10) / EXTERNAL K / Y = B(1) / A = Y
    open(type_subr, "S", {"A", "B", "K"}, true);
    declare_dimensions(ident("B"), dims(1, 10));
    declare_external(ident("K"));
    mark_used(element("B", 4));
    mark_set(value("A", 5));
    close();

    GlobalSymbol *s = global("S");
    ASSERT_NE(s, nullptr);
    auto lists = chain(s);
    ASSERT_EQ(lists.size(), 1u);
    const ArgList *l = lists[0];
    EXPECT_EQ(kind_of(l), "def ");
    EXPECT_EQ(l->type, SUBR_LIST);
    EXPECT_EQ(l->module, s);
    EXPECT_EQ(l->line, 1u);
    EXPECT_STREQ(l->file_name, "t.f");
    EXPECT_STREQ(l->source_file, "t.f");
    expect_items(l, {{0x10, type_real, "lv st as "},
                     {make_dims(1, 10), type_real, "lv ub ar "},
                     {0x10, SUBR_LIST, "lv ex "},
                     {0, LABEL_TYPE, ""}});
    // Nothing invoked S, and a subroutine's name is never set.
    EXPECT_FALSE(s->used);
    EXPECT_FALSE(s->set);
    EXPECT_EQ(s->assoc.links, nullptr);
    // The dummies themselves never reach the global table.
    EXPECT_EQ(global("K"), nullptr);
    EXPECT_EQ(global_symbol_count, 1);
}

TEST_F(Transfer, ModuleWithoutDummiesGetsAnEmptyDefinition)
{
    main_program();
    close();
    GlobalSymbol *m = global("%MAIN");
    auto lists = chain(m);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(kind_of(lists[0]), "def ");
    EXPECT_EQ(lists[0]->arg_count, 0);
    EXPECT_EQ(lists[0]->args, nullptr);
    EXPECT_EQ(lists[0]->type, type_byte(type_prog, class_subprog));
    EXPECT_TRUE(m->used);  // a main program counts as invoked
}

TEST_F(Transfer, EntryGetsItsOwnDefinitionAndPointsToItsModule)
{
    // FUNCTION F(X) / ENTRY G(Y, Z) / F = X
    open(type_undf, "F", {"X"});
    declare_argument(ident("Y", 2));
    declare_argument(ident("Z", 2));
    define_entry(ident("G", 2), list({value("Y", 2), value("Z", 2)}), module);
    mark_set(value("F", 3));
    close();

    GlobalSymbol *f = global("F"), *g = global("G");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(g, nullptr);
    auto fl = chain(f), gl = chain(g);
    ASSERT_EQ(fl.size(), 1u);
    ASSERT_EQ(gl.size(), 1u);
    EXPECT_EQ(fl[0]->type, REAL_LIST);
    EXPECT_EQ(fl[0]->arg_count, 1);
    EXPECT_EQ(kind_of(gl[0]), "def ");
    EXPECT_EQ(gl[0]->arg_count, 2);
    EXPECT_EQ(gl[0]->line, 2u);
    EXPECT_EQ(gl[0]->module, f);
    EXPECT_TRUE(f->set);
    EXPECT_FALSE(g->set);
    EXPECT_FALSE(f->entry_point);
    EXPECT_TRUE(g->entry_point);
    EXPECT_EQ(g->assoc.host, f);
}

TEST_F(Transfer, ModuleNamedLikeAnEarlierEntryOverridesIt)
{
    open(type_undf, "F");
    define_entry(ident("G", 2), nullptr, module);
    close();

    // SUBROUTINE G / CALL H
    open(type_subr, "G");
    call("H", 2, {});
    close();

    EXPECT_EQ(report(), "\nWarning: entry point G redefined as module: previous definition overridden");
    EXPECT_EQ(file_warning_count, 0u);
    GlobalSymbol *g = global("G"), *h = global("H");
    EXPECT_FALSE(g->entry_point);
    // The host link is gone: the chain holds only the new call link.
    ASSERT_EQ(callees(g), std::vector<GlobalSymbol *>{h});
    auto lists = chain(g);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->module, g);  // the later module first
    EXPECT_EQ(lists[1]->module, global("F"));

    // A third module named G is an ordinary redefinition: no message.
    open(type_subr, "G");
    close();
    EXPECT_EQ(report(), "\nWarning: entry point G redefined as module: previous definition overridden");
}

// SUBROUTINE G / ENTRY E, then SUBROUTINE M / ENTRY G: G becomes an entry
// of M, and E, which G hosted, must move to M; a host that is itself an
// entry point would have its host link walked as call links.
TEST_F(Transfer, EntriesOfAModuleThatBecomesAnEntryMoveToTheNewHost)
{
    open(type_subr, "G");
    define_entry(ident("E", 2), nullptr, module);
    close();
    open(type_subr, "M");
    define_entry(ident("G", 2), nullptr, module);
    close();

    GlobalSymbol *m = global("M"), *g = global("G"), *e = global("E");
    EXPECT_FALSE(m->entry_point);
    EXPECT_TRUE(g->entry_point);
    EXPECT_EQ(g->assoc.host, m);
    EXPECT_TRUE(e->entry_point);
    EXPECT_EQ(e->assoc.host, m);
}

TEST_F(Transfer, FlagsOfTheModuleNamePassToItsGlobalEntry)
{
    opt_library = 1;
    open(type_subr, "L");
    opt_library = 0;
    close();
    EXPECT_TRUE(global("L")->library);

    open(type_subr, "N");
    close();
    EXPECT_FALSE(global("N")->library);
}

// ---- Invocations ----

TEST_F(Transfer, CallsKeepSourceOrderAndAllGetOneCallLink)
{
    // main: CALL T(X) / CALL T(X) from an include file / CALL T(A, 3, *9)
    main_program();
    declare_dimensions(ident("A"), dims(2, 12));
    call("T", 3, {value("X", 3)});
    reading_file_name = "inc.h";
    call("T", 5, {value("X", 5)});
    reading_file_name = "t.f";
    call("T", 7, {value("A", 7), integer(3), alternate_return()});
    close();

    // SUBROUTINE Q / CALL T(1.0): a later module's list comes first.
    open(type_subr, "Q");
    call("T", 2, {expr(type_real)});
    close();

    GlobalSymbol *t = global("T"), *m = global("%MAIN"), *q = global("Q");
    auto lists = chain(t);
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists[0]->module, q);
    std::vector<unsigned> lines;
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(lists[i]->module, m);
        EXPECT_EQ(kind_of(lists[i]), "call ");
        EXPECT_EQ(lists[i]->type, SUBR_LIST);
        lines.push_back(lists[i]->line);
    }
    EXPECT_EQ(lines, (std::vector<unsigned>{3, 5, 7}));
    EXPECT_STREQ(lists[2]->file_name, "inc.h");
    EXPECT_STREQ(lists[2]->source_file, "t.f");

    // X read before anything set it, then after the first CALL set it.
    expect_items(lists[1], {{0x10, type_real, "lv "}});
    expect_items(lists[2], {{0x10, type_real, "lv st "}});
    expect_items(lists[3], {{make_dims(2, 12), type_real, "lv ar "},
                            {0, type_intg, "st "},
                            {0, LABEL_TYPE, "st "}});
    expect_items(lists[0], {{0, type_real, "st "}});

    EXPECT_TRUE(t->used);
    EXPECT_EQ(callees(m), std::vector<GlobalSymbol *>{t});
    EXPECT_EQ(callees(q), std::vector<GlobalSymbol *>{t});
}

TEST_F(Transfer, FunctionReferenceDescribesEachKindOfArgument)
{
    // DIMENSION A(5, 2) / Y = F(X+1, A(I), A, C), C set before
    main_program();
    declare_dimensions(ident("A"), dims(2, 10));
    mark_set(value("C", 2));
    Token *args = list({expr(type_real), element("A", 3), value("A", 3), value("C", 3)});
    record_function_call(ident("F", 3), args);
    close();

    auto lists = chain(global("F"));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(kind_of(lists[0]), "call ");
    EXPECT_EQ(lists[0]->type, REAL_LIST);  // invoked as a function: implicitly real
    EXPECT_EQ(lists[0]->line, 3u);
    expect_items(lists[0], {{0, type_real, "st "},
                            {make_dims(2, 10), type_real, "lv ar ae "},
                            {make_dims(2, 10), type_real, "lv ar "},
                            {0x10, type_real, "lv st as "}});
}

TEST_F(Transfer, FunctionReferenceWithoutArgumentsIsAnEmptyInvocation)
{
    main_program();
    record_function_call(ident("NOW", 2), keep(Token{}));
    close();
    auto lists = chain(global("NOW"));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(kind_of(lists[0]), "call ");
    EXPECT_EQ(lists[0]->arg_count, 0);
    EXPECT_EQ(lists[0]->args, nullptr);
    EXPECT_EQ(lists[0]->type, type_byte(type_intg, class_subprog));
}

TEST_F(Transfer, ExternalAndPassedNamesGetBareLists)
{
    // SUBROUTINE P / EXTERNAL T, F, U / CALL T(F)
    open(type_subr, "P");
    declare_external(ident("T", 2));
    declare_external(ident("F", 2));
    declare_external(ident("U", 2));
    call("T", 3, {value("F", 3)});
    close();

    GlobalSymbol *p = global("P"), *t = global("T"), *f = global("F"), *u = global("U");
    auto tl = chain(t), fl = chain(f), ul = chain(u);
    // The first CALL of a name still untyped drops what EXTERNAL recorded.
    ASSERT_EQ(tl.size(), 1u);
    EXPECT_EQ(kind_of(tl[0]), "call ");
    EXPECT_EQ(tl[0]->line, 3u);
    EXPECT_EQ(tl[0]->module, p);
    expect_items(tl[0], {{0x10, SUBR_LIST, "st ex "}});

    ASSERT_EQ(fl.size(), 2u);
    EXPECT_EQ(kind_of(fl[0]), "ext ");
    EXPECT_EQ(kind_of(fl[1]), "arg ");
    EXPECT_EQ(fl[1]->line, 3u);
    EXPECT_EQ(fl[1]->arg_count, 0);

    ASSERT_EQ(ul.size(), 1u);
    EXPECT_EQ(kind_of(ul[0]), "ext ");
    EXPECT_EQ(ul[0]->line, 2u);
    EXPECT_EQ(ul[0]->arg_count, 0);
    EXPECT_EQ(ul[0]->args, nullptr);
    EXPECT_EQ(ul[0]->module, p);
    EXPECT_EQ(ul[0]->type, SUBR_LIST);

    // Used names only, pushed in the order they were first met: T, then F.
    EXPECT_TRUE(t->used);
    EXPECT_TRUE(f->used);
    EXPECT_FALSE(u->used);
    EXPECT_EQ(callees(p), (std::vector<GlobalSymbol *>{f, t}));
}

TEST_F(Transfer, GlobalDebugSwitchReportsEachSubprogram)
{
    opt_global = 1;
    open(type_subr, "P");
    declare_external(ident("U", 2));
    call("T", 3, {});
    close();
    EXPECT_EQ(report(), "\nmodule U local used=0 global used=0"
                        "\nmodule T local used=1 global used=1");
}

TEST_F(Transfer, UsedFlagStaysOnceAnyModuleUsedTheName)
{
    open(type_subr, "A");
    call("T", 2, {});
    close();
    open(type_subr, "B");
    declare_external(ident("T", 2));
    close();
    EXPECT_TRUE(global("T")->used);
    EXPECT_EQ(global("B")->assoc.links, nullptr);
}

TEST_F(Transfer, LocalOnlyNamesLeaveNothing)
{
    // SUBROUTINE S(G) / SF(Z) = Z / NAMELIST /NL/ W / PARAMETER (N = 3)
    // Y = G(1) + SQRT(Y) + SF(Y)
    open(type_subr, "S", {"G"});
    define_stmt_function(ident("SF", 2), list({value("Z", 2)}));
    define_namelist(ident("NL", 3), list({value("W", 3)}));
    define_parameter(ident("N", 4), integer(3));
    record_function_call(ident("G", 5), list({expr(type_intg)}));
    record_function_call(ident("SQRT", 5), list({value("Y", 5)}));
    record_function_call(ident("SF", 5), list({value("Y", 5)}));
    // DIMENSION A(3) / CALL A: the array keeps its flag and is left out.
    declare_dimensions(ident("A", 6), dims(1, 3));
    call("A", 7, {});
    testing::internal::CaptureStderr();
    close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(global_symbol_count, 2);  // S, and A from its CALL
    EXPECT_EQ(global("A")->info.arglist, nullptr);
    EXPECT_EQ(global("S")->assoc.links, nullptr);
}

TEST_F(Transfer, RepeatedModulesLinkEachCalleeOnce)
{
    // SUBROUTINE A / CALL C / CALL B, read three times over, then once
    // calling D: the chain holds each callee once, newest first, before the
    // call tree sorts anything.
    for (int i = 0; i < 3; ++i) {
        open(type_subr, "A");
        call("C", 2, {});
        call("B", 3, {});
        close();
    }
    open(type_subr, "A");
    call("D", 2, {});
    call("B", 3, {});
    close();
    EXPECT_EQ(callees(global("A")), (std::vector<GlobalSymbol *>{global("D"), global("B"), global("C")}));
    EXPECT_EQ(chain(global("B")).size(), 4u);  // every invocation still has its list
}

TEST_F(Transfer, ModuleNameMadeAParameterIsLeftOut)
{
    // INTEGER FUNCTION N / PARAMETER (N = 5): the info word holds 5 now.
    open(type_intg, "N");
    define_parameter(ident("N", 2), integer(5));
    close();
    EXPECT_EQ(global("N")->info.arglist, nullptr);
}

// ---- Common blocks ----

TEST_F(Transfer, CommonStatementsJoinIntoOneListInStorageOrder)
{
    // COMMON /B/ X, Y(3) / INTEGER Z / COMMON /B/ Z, W / SAVE /C/
    main_program();
    declare_dimensions(ident("Y"), dims(1, 3));
    Token *x = in_common("X");
    Token *y = in_common("Y");
    common("B", 2, {x, y});
    declare_type(ident("Z"), type_intg);
    Token *z = in_common("Z");
    Token *w = in_common("W");
    common("B", 4, {z, w});
    declare_common_block(ident("C", 5), nullptr);
    int b_slot = lookup_identifier("B");
    LocalSymbol *b_local = hash_table[b_slot].local_common;
    transfer_module(module);

    GlobalSymbol *b = global("B", class_common);
    ASSERT_NE(b, nullptr);
    ComList *l = b->info.comlist;
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->next, nullptr);
    EXPECT_EQ(l->var_count, 4);
    EXPECT_EQ(l->line, 4u);  // the latest COMMON statement naming the block
    EXPECT_EQ(l->flags, 0);
    EXPECT_EQ(l->module, global("%MAIN"));
    EXPECT_STREQ(l->file_name, "t.f");
    EXPECT_STREQ(l->source_file, "t.f");
    const uint32_t want_dims[] = {0x10, make_dims(1, 3), 0x10, 0x10};
    const int want_types[] = {type_real, type_real, type_intg, type_real};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l->vars[i].dims, want_dims[i]);
        EXPECT_EQ(l->vars[i].type, want_types[i]);
    }
    EXPECT_EQ(b_local->info.comlist, l);  // the module report reads it here

    GlobalSymbol *c = global("C", class_common);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->info.comlist, nullptr);
    // Common blocks are not called.
    EXPECT_EQ(global("%MAIN")->assoc.links, nullptr);
    clear_local_tables();

    // A second module's declaration goes in front.
    open(type_subr, "S");
    common("B", 2, {in_common("V")});
    close();
    ComList *later = b->info.comlist;
    ASSERT_NE(later, l);
    EXPECT_EQ(later->next, l);
    EXPECT_EQ(later->var_count, 1);
    EXPECT_EQ(later->module, global("S"));
}

TEST_F(Transfer, CommonBlockAndSubprogramOfOneNameStayApart)
{
    main_program();
    common("T", 2, {in_common("X")});
    call("T", 3, {});
    close();
    ASSERT_NE(global("T", class_common), nullptr);
    EXPECT_EQ(global("T", class_common)->info.comlist->var_count, 1);
    EXPECT_EQ(chain(global("T")).size(), 1u);
}

// ---- States the declarations never leave ----

TEST_F(Transfer, MissingGlobalEntriesAreReportedAndSkipped)
{
    main_program();
    int t = lookup_identifier("T");
    LocalSymbol *e = new_local(t, type_subr, class_subprog);
    e->used = 1;
    attach_token_list(e, ident("T", 2), nullptr);
    int k = lookup_identifier("K");
    attach_token_list(new_local(k, type_comm, class_common), ident("K", 3), list({value("X", 3)}));
    testing::internal::CaptureStderr();
    transfer_module(module);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\nOops! subprog T not in global symtab"
              "\nOops! common block K not in global symtab");
    EXPECT_EQ(global("%MAIN")->assoc.links, nullptr);
    clear_local_tables();

    int orphan = lookup_identifier("ORPHAN");
    new_local(orphan, type_subr, class_variable)->entry_point = 1;
    testing::internal::CaptureStderr();
    transfer_module(orphan);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nOops: module ORPHAN not in global symtab");
}

// ---- Running out of heap ----

using TransferDeathTest = Transfer;

#if defined(__SANITIZE_ADDRESS__)
#define HEAP_LIMITS_WORK 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_LIMITS_WORK 0
#endif
#endif
#ifndef HEAP_LIMITS_WORK
#define HEAP_LIMITS_WORK 1
#endif

// Escapes, so that the compiler keeps the allocations below.
void *volatile held_blocks;

// Caps the data segment just above what is in use and eats what is left.
void exhaust_heap()
{
    long kb = 0;
    if (FILE *f = fopen("/proc/self/status", "r")) {
        char line[256];
        while (fgets(line, sizeof line, f))
            if (sscanf(line, "VmData: %ld", &kb) == 1)
                break;
        fclose(f);
    }
    rlimit r{};
    r.rlim_cur = r.rlim_max = (rlim_t)(kb + 1024) * 1024;
    setrlimit(RLIMIT_DATA, &r);
    // Each size drains its own bins, down to the smallest, so that no free
    // piece of any size is left for the record under test.
    auto take_all = [](size_t chunk) {
        while (void **p = (void **)malloc(chunk)) {
            *p = held_blocks;
            held_blocks = p;
        }
    };
    for (size_t chunk = size_t(1) << 20; chunk > 1024; chunk /= 2)
        take_all(chunk);
    for (size_t chunk = 1024; chunk >= sizeof(void *); chunk -= 8)
        take_all(chunk);
}

TEST_F(TransferDeathTest, ListMakersEndTheRunWhenTheHeapIsGone)
{
    if (!HEAP_LIMITS_WORK)
        GTEST_SKIP() << "heap limits do not apply under the address sanitizer";
    Token *args = list({expr(type_intg)});
    EXPECT_RUN_END((exhaust_heap(), make_call_list(args->next)), 1,
                "^Out of space for argument list$");
    EXPECT_RUN_END((exhaust_heap(), make_definition_list(args->next)), 1,
                "^Out of space for argument list$");
    EXPECT_RUN_END((exhaust_heap(), make_bare_list()), 1,
                "^Out of space for external decl\n$");
    EXPECT_RUN_END((exhaust_heap(), make_common_list(nullptr)), 1,
                "^Out of space for common list$");
}

}  // namespace
