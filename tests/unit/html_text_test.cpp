// Text from the sources on its way into a page, and the encoding of the
// pictures embedded in it.
#include <gtest/gtest.h>

#include <string>

#include "html/html_site.h"

namespace {

TEST(HtmlText, ShowsEveryByteAsText)
{
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"CALL CLIP(X, N)", "CALL CLIP(X, N)"},
        {"", ""},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"&amp; \"q\" 'a'", "&amp;amp; &quot;q&quot; &#39;a&#39;"},
        {"a\tb", "a\tb"},
        // Control characters as their pictures, the NUL byte included.
        {std::string("x\0y", 3), "x&#x2400;y"},
        {"\x01\x1b\x1f\x7f", "&#x2401;&#x241B;&#x241F;&#x2421;"},
        {"\r", "&#x240D;"},
        // UTF-8 as it is; other bytes as Latin-1 characters.
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"caf\xe9", "caf&#233;"},
        {"\xa0\xff", "&#160;&#255;"},
        {"x\xc3", "x&#195;"},                    // cut short
        {"\xc0\xaf", "&#192;&#175;"},            // overlong "/"
        {"\xed\xa0\x80", "&#237;&#160;&#xFFFD;"},  // a surrogate
        // No printable character: the C1 range, as a byte or in UTF-8.
        {"\x85\x9f", "&#xFFFD;&#xFFFD;"},
        {"\xc2\x85", "&#xFFFD;"},
        {"\xc2\xa0", "\xc2\xa0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(html_escaped(c.text), c.shown) << c.text;
}

TEST(HtmlText, AppendsAPartOfALine)
{
    // A line of a file read whole ends before the newline; a sequence cut
    // by the line's end is not taken from beyond it.
    const char text[] = "A<B\xe2\x82\xac\nC";
    std::string out = "[";
    append_html_escaped(out, text, 6);
    EXPECT_EQ(out, "[A&lt;B\xe2\x82\xac");
    out.clear();
    append_html_escaped(out, text, 5);
    EXPECT_EQ(out, "A&lt;B&#226;&#xFFFD;");
}

TEST(HtmlText, ContentKeepsQuotes)
{
    // In element content only '<' and '&' could start markup.
    const std::string line = "      PRINT *, 'A<B', \"C>D\" & E\x01";
    std::string out;
    append_html_content(out, line.data(), line.size());
    EXPECT_EQ(out, "      PRINT *, 'A&lt;B', \"C>D\" &amp; E&#x2401;");
}

TEST(HtmlText, Base64)
{
    // The test vectors of RFC 4648.
    const char *vectors[][2] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"}};
    for (auto &v : vectors)
        EXPECT_EQ(base64(v[0]), v[1]);
    EXPECT_EQ(base64(std::string("\xff\xfe\0", 3)), "//4A");
}

}  // namespace
