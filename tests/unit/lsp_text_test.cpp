// The language server's pure parts: message framing as bytes arrive, and
// positions, edits and URIs of the editor's texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/framing.h"
#include "lsp/text.h"

namespace {

// Every message and error a reader gives for the input fed in pieces of
// `piece` bytes; errors as "!".
std::vector<std::string> frames(const std::string &input, size_t piece)
{
    FrameReader r;
    std::vector<std::string> out;
    for (size_t i = 0; i < input.size(); i += piece) {
        r.feed(input.data() + i, std::min(piece, input.size() - i));
        std::string body;
        for (FrameReader::Result res; (res = r.next(body)) != FrameReader::NEED_MORE;)
            out.push_back(res == FrameReader::MESSAGE ? body : "!");
    }
    return out;
}

TEST(LspFraming, MessagesAndRecoveryFromBadHeaders)
{
    struct Case {
        std::string input;
        std::vector<std::string> expected;
    } cases[] = {
        {"Content-Length: 2\r\n\r\n{}", {"{}"}},
        {"content-length:3\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\nabc",
         {"abc"}},
        {"Content-Length: 1\n\nxContent-Length: 1\r\n\r\ny", {"x", "y"}},  // bare LF
        {"Content-Length: 0\r\n\r\n", {""}},
        // No length: the header is dropped up to the next message.
        {"Content-Type: x\r\n\r\n{}Content-Length: 1\r\n\r\nz", {"!", "z"}},
        {"Content-Length: -1\r\n\r\nContent-Length: 1\r\n\r\nz", {"!", "z"}},
        {"Content-Length: 12x\r\n\r\nContent-Length: 1\r\n\r\nz", {"!", "z"}},
        // Garbage before a header that is good.
        {"garbage\r\nContent-Length: 1\r\n\r\nq", {"!", "q"}},
        // A length past the limit: the body is skipped, the next is read.
        {"Content-Length: 99999999999\r\n\r\n", {"!"}},
        {"\r\n\r\nContent-Length: 1\r\n\r\nw", {"w"}},  // blank lines between
    };
    for (const Case &c : cases)
        for (size_t piece : {c.input.size(), (size_t)1, (size_t)5})
            EXPECT_EQ(frames(c.input, piece), c.expected) << c.input << " in pieces of " << piece;
}

TEST(LspFraming, TooLongBodyIsSkippedByItsLength)
{
    std::string big(MAX_MESSAGE_BYTES + 1, 'x');
    std::string input = "Content-Length: " + std::to_string(big.size()) + "\r\n\r\n" + big +
                        "Content-Length: 2\r\n\r\nok";
    EXPECT_EQ(frames(input, 1 << 20), (std::vector<std::string>{"!", "ok"}));
}

TEST(LspFraming, LengthTooLongGivesBackTheMessagesItTook)
{
    // The first length takes "{}", the whole second message and the start
    // of the third: that body is no message, and both others are read again.
    std::string second = "Content-Length: 2\r\n\r\nab", third = "Content-Length: 3\r\n\r\nxyz";
    std::string input = "Content-Length: 40\r\n\r\n{}" + second + third;
    FrameReader r;
    r.feed(input.data(), input.size());
    std::string body;
    ASSERT_EQ(r.next(body), FrameReader::MESSAGE);
    EXPECT_EQ(body, "{}" + second + third.substr(0, 15));
    EXPECT_TRUE(r.reread_from_header(body));
    std::vector<std::string> rest;
    while (r.next(body) == FrameReader::MESSAGE)
        rest.push_back(body);
    EXPECT_EQ(rest, (std::vector<std::string>{"ab", "xyz"}));
    EXPECT_FALSE(r.reread_from_header("{not json"));
    EXPECT_EQ(r.pending(), 0u);
}

TEST(LspText, PositionsInUtf16AndUtf8)
{
    // "a", e-acute (2 bytes, 1 unit), a smiley (4 bytes, 2 units), "b".
    const std::string line = "a\xc3\xa9\xf0\x9f\x98\x80" "b";
    const std::string text = "first\r\n" + line + "\nlast";
    auto starts = line_starts(text);
    ASSERT_EQ(starts, (std::vector<size_t>{0, 7, 16}));
    struct Case {
        long line, character;
        Encoding enc;
        size_t offset;
    } cases[] = {
        {1, 0, Encoding::utf16, 7},  {1, 1, Encoding::utf16, 8},  {1, 2, Encoding::utf16, 10},
        {1, 3, Encoding::utf16, 10},  // inside the surrogate pair: its start
        {1, 4, Encoding::utf16, 14}, {1, 5, Encoding::utf16, 15},
        {1, 99, Encoding::utf16, 15},  // past the line's end: the end, not the next line
        {1, 3, Encoding::utf8, 10},  {1, 7, Encoding::utf8, 14},
        {0, 9, Encoding::utf8, 5},   // before the CR LF
        {7, 0, Encoding::utf16, text.size()}, {-1, 0, Encoding::utf16, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(offset_of(text, starts, c.line, c.character, c.enc), c.offset)
            << c.line << ":" << c.character;
    EXPECT_EQ(character_of(line, 7, Encoding::utf16), 4);  // before "b"
    EXPECT_EQ(character_of(line, 7, Encoding::utf8), 7);
    EXPECT_EQ(line_text(text, starts, 0), "first");
    EXPECT_EQ(line_text(text, starts, 9), "");
}

TEST(LspText, IncrementalChanges)
{
    std::string t = "      CALL S(1)\n      END\n";
    apply_change(t, 0, 13, 0, 14, "V(2)", Encoding::utf16);
    EXPECT_EQ(t, "      CALL S(V(2))\n      END\n");
    apply_change(t, 1, 0, 1, 0, "      X = 1\n", Encoding::utf16);
    EXPECT_EQ(t, "      CALL S(V(2))\n      X = 1\n      END\n");
    apply_change(t, 2, 9, 0, 18, "", Encoding::utf16);  // ends reversed, across lines
    EXPECT_EQ(t, "      CALL S(V(2))\n");
    apply_change(t, 5, 0, 6, 0, "C tail\n", Encoding::utf16);  // past the end: appended
    EXPECT_EQ(t, "      CALL S(V(2))\nC tail\n");
    std::string u = "C \xf0\x9f\x98\x80x\n";
    apply_change(u, 0, 4, 0, 5, "y", Encoding::utf16);
    EXPECT_EQ(u, "C \xf0\x9f\x98\x80y\n");
}

TEST(LspText, WordsAndUris)
{
    size_t start = 0;
    EXPECT_EQ(word_at("      CALL SUB_1(X)", 12, &start), "SUB_1");
    EXPECT_EQ(start, 11u);
    EXPECT_EQ(word_at("      CALL SUB_1(X)", 16, &start), "SUB_1");  // just after it
    EXPECT_EQ(word_at("   10 CONTINUE", 4, &start), "10");
    EXPECT_EQ(word_at("a = (b)", 4, &start), "");
    EXPECT_EQ(word_at("", 3, &start), "");
    struct Case {
        const char *uri, *path;
    } cases[] = {
        {"file:///w/a%20b/c.f", "/w/a b/c.f"},
        {"file://localhost/w/c.f", "/w/c.f"},
        {"file:///w/caf%C3%A9.f", "/w/caf\xc3\xa9.f"},
        {"file://other/w/c.f", ""},
        {"untitled:Untitled-1", ""},
        {"file:///w/x%00y", ""},
        {"file:///w/%zz", "/w/%zz"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(path_of_uri(c.uri), c.path) << c.uri;
    for (const char *p : {"/w/a b/c.f", "/w/caf\xc3\xa9.f", "/w/100%/x#y?.f"})
        EXPECT_EQ(path_of_uri(uri_of_path(p)), p);
}

}  // namespace
