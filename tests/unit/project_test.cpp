// Project files: records written for one source file read back into an
// empty global table as the same records, and malformed input of any shape
// ends the run with the read error instead of a crash.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "base/run.h"
#include "base/options.h"
#include "project/project.h"
#include "symtab/symtab.h"

#include "test_support.h"

namespace {

class ProjectFiles : public testing::Test {
protected:
    std::deque<ArgList> lists;
    std::deque<ComList> decls;

    void SetUp() override
    {
        test_support::reset_run_state();
        source_file_name = "t.f";
        report_stream = stdout;  // the reader's warnings go there
    }
    void TearDown() override { test_support::reset_run_state(); }

    static GlobalSymbol *global(const char *name, int t, int c)
    {
        return new_global(lookup_identifier(name), t, c);
    }
    static GlobalSymbol *find(const char *name, bool common = false)
    {
        const HashEntry &h = hash_table[slot_search(name)];
        return common ? h.global_common : h.global;
    }

    ArgList *add_list(GlobalSymbol *g, GlobalSymbol *module, int kind, int data_type, uint32_t line,
                      const char *file = "t.f")
    {
        ArgList &l = lists.emplace_back();
        l.type = (uint8_t)type_byte(data_type, class_subprog);
        l.module = module;
        l.file_name = file;
        l.source_file = source_file_name;
        l.line = line;
        l.definition = kind == 'd';
        l.invocation = kind == 'i';
        l.external = kind == 'e';
        l.argument = kind == 'a';
        l.next = g->info.arglist;
        g->info.arglist = &l;
        return &l;
    }
    // Writes the current file's section and reads it back into fresh tables.
    std::string round_trip()
    {
        FILE *f = tmpfile();
        write_project_file(f);
        long n = ftell(f);
        std::string text((size_t)n, '\0');
        rewind(f);
        EXPECT_EQ(fread(text.data(), 1, (size_t)n, f), (size_t)n);
        rewind(f);
        reset_global_names();
        clear_local_tables();
        read_project_file(f);
        fclose(f);
        return text;
    }
};

TEST_F(ProjectFiles, RecordsReadBackAsWritten)
{
    GlobalSymbol *main_program = global("MAIN", type_prog, class_subprog);
    main_program->used = 1;
    GlobalSymbol *b = global("B", type_comm, class_common);
    GlobalSymbol *s = global("S", type_subr, class_subprog);
    GlobalSymbol *e = global("E", type_subr, class_subprog);
    GlobalSymbol *f = global("F", type_real, class_subprog);
    s->used = s->set = 1;
    f->invoked_as_function = f->declared_external = 1;

    // S(A, *) with A REAL A(3,4) used before set, and its ENTRY E.
    ArgList *ds = add_list(s, s, 'd', type_subr, 9, "inc.h");
    static ArgListItem s_args[2];
    s_args[0] = ArgListItem{};
    s_args[0].dims = make_dims(2, 12);
    s_args[0].type = (uint8_t)type_byte(type_real, class_variable);
    s_args[0].lvalue = s_args[0].used_before_set = s_args[0].array = 1;
    s_args[1] = ArgListItem{};
    s_args[1].type = 0x4D;
    ds->args = s_args;
    ds->arg_count = 2;
    add_list(e, s, 'd', type_subr, 12);
    add_list(main_program, main_program, 'd', type_prog, 1);
    // MAIN calls S(X(2), 1) and F; F is declared EXTERNAL there.
    add_list(f, main_program, 'e', type_real, 2);
    add_list(f, main_program, 'i', type_real, 4);
    ArgList *cs = add_list(s, main_program, 'i', type_subr, 3);
    static ArgListItem c_args[2];
    c_args[0] = ArgListItem{};
    c_args[0].dims = make_dims(1, 5);
    c_args[0].type = (uint8_t)type_byte(type_real, class_variable);
    c_args[0].lvalue = c_args[0].set = c_args[0].array = c_args[0].array_element = 1;
    c_args[1] = ArgListItem{};
    c_args[1].type = (uint8_t)type_byte(type_intg, class_variable);
    c_args[1].set = 1;
    cs->args = c_args;
    cs->arg_count = 2;
    // COMMON /B/ I, D(10) with flags that only the sign bit shows.
    static ComListItem b_vars[2] = {{DIMS_SCALAR, type_intg}, {make_dims(1, 10), type_dble}};
    ComList &d = decls.emplace_back();
    d.var_count = 2;
    d.flags = 0x8001;
    d.line = 2;
    d.vars = b_vars;
    d.module = main_program;
    d.file_name = "t.f";
    d.source_file = source_file_name;
    b->info.comlist = &d;

    std::string text = round_trip();
    EXPECT_NE(text.find(" flags -32767\n"), std::string::npos) << text;

    GlobalSymbol *rs = find("S"), *re = find("E"), *rf = find("F"), *rm = find("MAIN");
    GlobalSymbol *rb = find("B", true);
    ASSERT_TRUE(rs && re && rf && rm && rb);
    EXPECT_EQ(rs->type, type_byte(type_subr, class_subprog));
    EXPECT_TRUE(rs->used && rs->set && !rs->library);
    EXPECT_TRUE(rf->invoked_as_function && rf->declared_external);
    EXPECT_TRUE(rm->used);
    EXPECT_TRUE(re->entry_point);
    EXPECT_EQ(re->assoc.host, rs);
    EXPECT_FALSE(rs->entry_point);

    // S: its definition among the entries, then MAIN's call among the
    // externals, each pushed in front as it is read.
    const ArgList *l = rs->info.arglist;
    ASSERT_TRUE(l && l->invocation && !l->definition);
    EXPECT_EQ(l->module, rm);
    EXPECT_EQ(l->line, 3u);
    ASSERT_EQ(l->arg_count, 2);
    EXPECT_EQ(l->args[0].dims, make_dims(1, 5));
    EXPECT_EQ(l->args[0].type, type_byte(type_real, class_variable));
    EXPECT_TRUE(l->args[0].lvalue && l->args[0].set && l->args[0].array && l->args[0].array_element);
    EXPECT_FALSE(l->args[0].assigned || l->args[0].used_before_set || l->args[0].declared_external);
    EXPECT_TRUE(l->args[1].set && !l->args[1].lvalue);
    EXPECT_STREQ(l->source_file, "t.f");
    // Records of the section share the one copy of its name.
    EXPECT_EQ(l->file_name, l->source_file);
    const ArgList *def = l->next;
    ASSERT_TRUE(def && def->definition && !def->next);
    EXPECT_EQ(def->module, rs);
    EXPECT_STREQ(def->file_name, "inc.h");
    ASSERT_EQ(def->arg_count, 2);
    EXPECT_EQ(def->args[0].dims, make_dims(2, 12));
    EXPECT_TRUE(def->args[0].used_before_set && def->args[0].array && !def->args[0].set);
    EXPECT_EQ(def->args[1].type, 0x4D);
    EXPECT_EQ(def->args[1].dims, 0u);

    // F: the invocation and the EXTERNAL declaration, which has no elements.
    const ArgList *fl = rf->info.arglist;
    ASSERT_TRUE(fl && fl->next && !fl->next->next);
    EXPECT_TRUE(fl->external && fl->arg_count == 0 && !fl->args);
    EXPECT_TRUE(fl->next->invocation);
    EXPECT_EQ(fl->type, type_byte(type_real, class_subprog));

    // MAIN calls what its external records name, each once at the head.
    int callees = 0;
    for (const CallLink *c = rm->assoc.links; c; c = c->next, ++callees)
        EXPECT_TRUE(c->callee == rs || c->callee == rf);
    EXPECT_EQ(callees, 2);

    const ComList *rd = rb->info.comlist;
    ASSERT_TRUE(rd && !rd->next);
    EXPECT_EQ(rd->flags, 0x8001);
    EXPECT_EQ(rd->module, rm);
    ASSERT_EQ(rd->var_count, 2);
    EXPECT_EQ(rd->vars[0].dims, DIMS_SCALAR);
    EXPECT_EQ(rd->vars[1].dims, make_dims(1, 10));
    EXPECT_EQ(rd->vars[1].type, type_dble);
}

TEST_F(ProjectFiles, LibraryWritesOwnSubprogramsAsEntriesOnly)
{
    GlobalSymbol *main_program = global("MAIN", type_prog, class_subprog);
    GlobalSymbol *s = global("S", type_subr, class_subprog);
    add_list(main_program, main_program, 'd', type_prog, 1);
    add_list(s, main_program, 'i', type_subr, 2);
    add_list(s, s, 'd', type_subr, 4);
    opt_library = 1;
    std::string text = round_trip();
    EXPECT_NE(text.find(" entries 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" externals 0\n"), std::string::npos) << text;
    EXPECT_TRUE(find("S")->library && find("MAIN")->library);
}

// E is an ENTRY of G, and G turns out to be an ENTRY of M: E then belongs to
// M as well, for a host must have call links, not a host of its own.
TEST_F(ProjectFiles, EntryOfAnEntryJoinsTheHostModule)
{
    const char text[] =
        "file t.f\n entries 2\n"
        " entry E class 1 type 9 flags 0 0 0 0 0 0 0 0\n defn\n"
        " module G file t.f line 1 class 1 type 9 flags 1 0 0 0\n args 0\n end\n"
        " entry G class 1 type 9 flags 0 0 0 0 0 0 0 0\n defn\n"
        " module M file t.f line 1 class 1 type 9 flags 1 0 0 0\n args 0\n end\n"
        "\n externals 0\n\n comblocks 1\n"
        " block G class 1 type 10\n module M file t.f line 2 flags 0\n vars 0\n\n";
    FILE *f = tmpfile();
    fputs(text, f);
    rewind(f);
    read_project_file(f);
    fclose(f);
    GlobalSymbol *e = find("E"), *g = find("G"), *m = find("M");
    ASSERT_TRUE(e && g && m);
    EXPECT_TRUE(e->entry_point && g->entry_point && !m->entry_point);
    EXPECT_EQ(e->assoc.host, m);
    EXPECT_EQ(g->assoc.host, m);
    // A block header with a wrong class still makes a common block.
    GlobalSymbol *b = find("G", true);
    ASSERT_TRUE(b);
    EXPECT_EQ(storage_class(b->type), class_common);
    EXPECT_NE(b, g);
}

// ---- Malformed input ----

const char VALID[] =
    "file t.f\n"
    " entries 1\n"
    " entry S class 1 type 9 flags 0 0 0 0 0 0 0 0\n"
    " defn\n"
    " module S file t.f line 1 class 1 type 9 flags 1 0 0 0\n"
    " args 1\n"
    " arg 1 class 0 type 2 dims 0 size 1 flags 1 1 1 0 0 0 0 0\n"
    " end\n"
    "\n"
    " externals 1\n"
    " external T class 1 type 0 flags 1 0 0 0 0 0 0 0\n"
    " call\n"
    " module S file x.h line 2 class 1 type 9 flags 0 1 0 0\n"
    " args 0\n"
    " end\n"
    "\n"
    " comblocks 1\n"
    " block B class 2 type 10\n"
    " module S file t.f line 3 flags 0\n"
    " vars 1\n"
    " var 1 class 0 type 1 dims 0 size 1\n"
    "\n";

bool read_or_fail(int status)
{
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
}

void read_text(const std::string &text)
{
    FILE *f = tmpfile();
    fwrite(text.data(), 1, text.size(), f);
    rewind(f);
    test_support::end_process_with_run([&] { read_project_file(f); });
    exit(0);
}

using ProjectReaderDeathTest = ProjectFiles;

TEST_F(ProjectReaderDeathTest, ValidTextReadsThrough)
{
    EXPECT_EXIT(read_text(VALID), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(read_text(std::string(VALID) + VALID), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(read_text(""), testing::ExitedWithCode(0), "");
}

TEST_F(ProjectReaderDeathTest, ErrorsNameTheLine)
{
    struct Case {
        const char *from, *to;
        int line;
    } cases[] = {
        {" args 1\n", " args 32768\n", 6},  // more than a list can count
        {" vars 1\n", " vars -1\n", 20},
        {" entries 1\n", " entries 2147483648\n", 2},
        {" externals 1\n", " externals x\n", 10},
        {" call\n", " callx\n", 12},  // neither a record nor the end
        {" file x.h", " file", 13},   // the line number taken for the name
        {" var 1 ", " var 2 ", 21},
    };
    for (const Case &c : cases) {
        std::string text = VALID;
        size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, strlen(c.from), c.to);
        std::string message = "Oops-- error reading project file at line " + std::to_string(c.line);
        EXPECT_EXIT(read_text(text), testing::ExitedWithCode(1), message) << c.to;
    }
}

// Every prefix, and every byte replaced by one of a few troublesome ones
// in turn: the reader either takes the text or reports it, and never
// crashes.  (One child process per variant keeps this to one pass.)
TEST_F(ProjectReaderDeathTest, AnyDamageEndsCleanly)
{
    const std::string valid = VALID;
    for (size_t n = 0; n < valid.size(); ++n)
        EXPECT_EXIT(read_text(valid.substr(0, n)), read_or_fail, "") << n;
    const char damage[] = {'\0', '\n', ' ', '9', '-', '\xff', 'x'};
    for (size_t i = 0; i < valid.size(); ++i) {
        std::string text = valid;
        text[i] = damage[i % sizeof damage];
        EXPECT_EXIT(read_text(text), read_or_fail, "") << i;
    }
}

}  // namespace
