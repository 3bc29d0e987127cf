// Set-up shared by the unit test fixtures.  The switches, the symbol
// tables, the message stream and the line reader are all process-wide, so
// a fixture puts them back as a run starts and leaves them so for the next
// test; messages are caught in memory and compared as text.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include <unistd.h>

#include "base/findings.h"
#include "base/long_options.h"
#include "base/run.h"
#include "base/options.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "parser/parser.h"
#include "symtab/symtab.h"

namespace test_support {

// A fatal condition ends the run by RunEnded, which the driver catches; in
// the child of a death test the run's end ends the process with its status,
// as the program does.
template <class F>
void end_process_with_run(F f)
{
    try {
        f();
    } catch (const RunEnded &end) {
        fflush(nullptr);
        _exit(end.status);
    }
}

// Every subsystem as at the start of a run: default switches, no file
// named or being read (a name left by an earlier test would show in
// messages), the reader and the parser before their first file, empty
// symbol tables and findings.  Tests run in any order, so each fixture
// starts from here.
inline void reset_run_state()
{
    reset_run_files();
    reset_options_to_defaults();
    reset_long_options();
    reset_findings();
    reset_diag();
    reset_reader_run();
    reset_parser_run();
    reset_global_names();
    clear_local_tables();
}

// The reader on an empty file: messages print through its line slots, so
// they need a reader even when no source text is read.
inline void start_empty_source()
{
    source_stream = tmpfile();
    start_source_reader();
}

inline void end_empty_source()
{
    fclose(source_stream);
    source_stream = nullptr;
}

// An identifier token as the tokenizer makes it.
inline Token ident_token(const char *text, unsigned line = 1, unsigned col = 7)
{
    Token t{};
    t.tclass = IDENT;
    t.value.slot = lookup_identifier(text);
    t.line = line;
    t.col = (uint8_t)col;
    return t;
}

// Collects what is printed on report_stream in a memory buffer.
class MessageCapture : public testing::Test {
protected:
    char *buffer = nullptr;
    size_t size = 0;
    size_t taken = 0;
    FILE *out = nullptr;

    void SetUp() override
    {
        out = open_memstream(&buffer, &size);
        report_stream = out;
    }
    void TearDown() override
    {
        report_stream = stdout;
        fclose(out);
        free(buffer);
    }

    // Everything printed so far.
    std::string report()
    {
        fflush(out);
        return std::string(buffer, size);
    }
    // What was printed since the last call.
    std::string printed()
    {
        fflush(out);
        std::string text(buffer + taken, size - taken);
        taken = size;
        return text;
    }
};

// One module's operations driven by hand: fresh tables, and the reader on
// an empty t.f with both line slots held listed, so that messages show
// their head lines only.  The pool gives hand-made tokens stable addresses.
class ModuleFixture : public MessageCapture {
protected:
    std::deque<Token> pool;

    void SetUp() override
    {
        reset_run_state();
        MessageCapture::SetUp();
        reading_file_name = source_file_name = "t.f";
        start_empty_source();
        scan_line->listed = previous_line->listed = true;
        scan_line->number = previous_line->number = 0;
        file_error_count = file_warning_count = 0;
    }
    void TearDown() override
    {
        end_empty_source();
        MessageCapture::TearDown();
        reset_run_state();
    }

    Token *keep(const Token &t)
    {
        pool.push_back(t);
        return &pool.back();
    }
    Token *ident(const char *text, unsigned line = 1, unsigned col = 7)
    {
        return keep(ident_token(text, line, col));
    }
};

}  // namespace test_support

// The statement ends the run with `status`, printing what matches `regex`
// on standard error.
#define EXPECT_RUN_END(statement, status, regex)                                     \
    EXPECT_EXIT(test_support::end_process_with_run([&] { statement; }),               \
                ::testing::ExitedWithCode(status), regex)
