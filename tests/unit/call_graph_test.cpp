// Names and file names as DOT quoted strings.
#include <gtest/gtest.h>

#include <string>

#include "formats/call_graph.h"

namespace {

TEST(CallGraph, QuotesNamesForDot)
{
    struct Case {
        const char *text, *quoted;
    } cases[] = {
        {"ABC", "\"ABC\""},
        {"", "\"\""},
        {"a\"b", "\"a\\\"b\""},
        {"dir\\f.f", "\"dir\\\\f.f\""},
        {"\\N", "\"\\\\N\""},  // not the node-name escape
        {"a&b;", "\"a&amp;b;\""},
        {"a\nb\tc\x7f", "\"a b c \""},
        {"caf\xc3\xa9.f", "\"caf\xc3\xa9.f\""},
        {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
        // Bytes outside UTF-8 stand for their Latin-1 characters.
        {"caf\xe9.f", "\"caf&#233;.f\""},
        {"x\xc3", "\"x&#195;\""},                            // cut short
        {"\xc0\x80", "\"&#192;&#128;\""},                    // overlong
        {"\xed\xa0\x80", "\"&#237;&#160;&#128;\""},          // surrogate
        {"\xf4\x90\x80\x80", "\"&#244;&#144;&#128;&#128;\""},  // past U+10FFFF
        {"\xe2\x82x", "\"&#226;&#130;x\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dot_quoted(c.text), c.quoted) << c.text;
}

}  // namespace
