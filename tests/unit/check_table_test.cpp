// The table of --check checks against the rule table (a check's row lists
// exactly the rules that --check with its name controls) and against the
// places that document the checks by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "base/findings.h"
#include "base/long_options.h"
#include "extra_checks/extra_checks.h"

namespace {

std::set<std::string> listed_rules(const ExtraCheck &c)
{
    std::set<std::string> ids;
    std::istringstream words(c.rules);
    for (std::string id; words >> id;)
        ids.insert(id);
    return ids;
}

TEST(CheckTable, EachRowListsTheRulesItsSwitchControls)
{
    for (size_t i = 0; i < extra_check_count; ++i) {
        const ExtraCheck &c = extra_check_table[i];
        const std::string option = std::string("--check=") + c.name;
        std::set<std::string> listed = listed_rules(c);
        EXPECT_FALSE(listed.empty()) << c.name;
        for (const std::string &id : listed) {
            const Rule *r = find_rule(id);
            ASSERT_NE(r, nullptr) << c.name << " lists unknown rule " << id;
            EXPECT_EQ(r->option, option) << id;
        }
        for (const Rule *r : every_rule()) {
            if (r->option == option) {
                EXPECT_TRUE(listed.count(r->id)) << c.name << " leaves out " << r->id;
            }
        }
    }
}

std::string file_text(const char *relative)
{
    std::ifstream in(std::string(QUIBOLT_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The part of `text` from the first `start` up to the next `end` after it.
std::string part(const std::string &text, const std::string &start, const std::string &end)
{
    size_t a = text.find(start);
    if (a == std::string::npos)
        return "";
    size_t b = text.find(end, a + start.size());
    return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

std::string long_help()
{
    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    print_long_help(out);
    fclose(out);
    std::string text(buffer, size);
    free(buffer);
    return text;
}

// Each check is named in the help text's --check entry, the manual page's,
// the completion's word list and the list at the head of docs/checks.md.
TEST(CheckTable, EveryCheckIsDocumented)
{
    const std::string help = part(long_help(), "--check=CHECK", "\n  --");
    const std::string manual = part(file_text("doc/quibolt.1"), "\\-\\-check=", "\n.TP");
    const std::string completion = part(file_text("doc/quibolt.bash-completion"), "--check=$prefix", "\n");
    const std::string docs = part(file_text("docs/checks.md"), "`--check=", "`");
    ASSERT_FALSE(help.empty());
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(completion.empty());
    ASSERT_FALSE(docs.empty());
    for (size_t i = 0; i < extra_check_count; ++i) {
        const std::string name = extra_check_table[i].name;
        EXPECT_TRUE(std::regex_search(help, std::regex("[ ,]" + name + "[,\\n]"))) << name;
        EXPECT_NE(manual.find("\n.B " + name + "\n"), std::string::npos) << name;
        EXPECT_TRUE(std::regex_search(completion, std::regex("[\" ]" + name + "[ \"]"))) << name;
        EXPECT_TRUE(std::regex_search(docs, std::regex("[=,]" + name + "(,|$)"))) << name;
    }
}

}  // namespace
