// The owner of the run's outputs: claims by file identity, whole outputs
// renamed into place, and nothing left behind by a failed or killed run.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/outputs.h"

namespace {

class Outputs : public testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        char pattern[] = "/tmp/quibolt-outputs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        reset_outputs();
    }
    void TearDown() override
    {
        reset_outputs();
        for (const std::string &f : files())
            unlink((dir + "/" + f).c_str());
        rmdir(dir.c_str());
    }
    std::string path(const char *leaf) const { return dir + "/" + leaf; }
    void write(const char *leaf, const char *text) const { std::ofstream(path(leaf)) << text; }
    std::string read(const char *leaf) const
    {
        std::ifstream in(path(leaf));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        if (DIR *d = opendir(dir.c_str())) {
            while (dirent *e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.push_back(e->d_name);
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Outputs, ClaimsMeetUnderAnySpelling)
{
    write("main.f", "      END\n");
    FILE *src = fopen(path("main.f").c_str(), "r");
    note_input_stream(src, "main.f");
    fclose(src);
    // An input, spelt another way, is never an output.
    EXPECT_EQ(claim_output(dir + "/./main.f", "the JSON findings"), nullptr);

    // A new file: the same claim again is the same owner; another role on
    // it, under another spelling, is refused.
    OutputFile *json = claim_output(path("out.x"), "the JSON findings");
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(claim_output(path("out.x"), "the JSON findings"), json);
    EXPECT_EQ(claim_output(dir + "//out.x", "the SARIF log"), nullptr);
    EXPECT_STREQ(output_name(json), path("out.x").c_str());
}

TEST_F(Outputs, AnInputMetLateRefusesTheOutputAndLeavesIt)
{
    write("defs.inc", "      X = 1\n");
    OutputFile *out = claim_output(path("defs.inc"), "the call graph");
    ASSERT_NE(out, nullptr);
    FILE *f = open_output(out);
    ASSERT_NE(f, nullptr);
    fputs("digraph {}\n", f);
    // The include file is opened while the output is being written.
    FILE *inc = fopen(path("defs.inc").c_str(), "r");
    note_input_stream(inc, "defs.inc");
    fclose(inc);
    int error;
    close_output(out, &error);
    commit_outputs();
    EXPECT_EQ(read("defs.inc"), "      X = 1\n");
    EXPECT_EQ(files(), std::vector<std::string>{"defs.inc"});
}

TEST_F(Outputs, OnlyAWholeOutputTakesItsPlace)
{
    write("report.json", "old\n");
    OutputFile *out = claim_output(path("report.json"), "the JSON findings");
    ASSERT_NE(out, nullptr);
    FILE *f = open_output(out);
    ASSERT_NE(f, nullptr);
    fputs("new\n", f);
    // Until the end of the run the old file stands, beside the new one.
    EXPECT_EQ(read("report.json"), "old\n");
    EXPECT_EQ(files().size(), 2u);
    int error;
    EXPECT_TRUE(close_output(out, &error));
    commit_outputs();
    EXPECT_EQ(read("report.json"), "new\n");
    EXPECT_EQ(files(), std::vector<std::string>{"report.json"});
}

TEST_F(Outputs, AFailedWriteIsReported)
{
    OutputFile *out = claim_output("/dev/full", "the SARIF log");
    ASSERT_NE(out, nullptr);
    FILE *f = open_output(out);
    ASSERT_NE(f, nullptr);
    fputs("{}\n", f);
    int error = 0;
    EXPECT_FALSE(close_output(out, &error));
    EXPECT_EQ(error, ENOSPC);
}

TEST_F(Outputs, ARunEndedByASignalLeavesNoTemporaryFile)
{
    write("calls.dot", "old\n");
    EXPECT_EXIT(
        {
            start_outputs();
            FILE *f = open_output(claim_output(path("calls.dot"), "the call graph"));
            fputs("new\n", f);
            fflush(f);
            raise(SIGTERM);
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(read("calls.dot"), "old\n");
    EXPECT_EQ(files(), std::vector<std::string>{"calls.dot"});
}

}  // namespace
