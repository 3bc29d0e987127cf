// The table of --check checks against the rule table: a check's row lists
// exactly the rules that --check with its name controls.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "base/findings.h"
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

}  // namespace
