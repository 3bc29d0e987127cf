// Text on its way into a page.
#include <string>

#include "formats/call_graph.h"
#include "html/html_site.h"

namespace {

// Bytes that stand for themselves in a page: printable ASCII but markup
// characters and quotes, and the tab.
struct SafeBytes {
    bool safe[256] = {};
    explicit SafeBytes(bool in_attribute)
    {
        for (int c = 0x20; c < 0x7F; ++c)
            safe[c] = true;
        for (unsigned char c : {'<', '&'})
            safe[c] = false;
        if (in_attribute)
            for (unsigned char c : {'>', '"', '\''})
                safe[c] = false;
        safe[(unsigned char)'\t'] = true;
    }
};
const SafeBytes attribute_bytes(true);
// Quotes and '>' stand for themselves in element content: the source of a
// page, where Fortran's strings are many, is shown with them as they are.
const SafeBytes content_bytes(false);

void append_escaped(std::string &out, const char *text, size_t length, const SafeBytes &bytes)
{
    const auto *p = (const unsigned char *)text;
    const auto *end = p + length;
    while (p < end) {
        const unsigned char *run = p;
        while (p < end && bytes.safe[*p])
            ++p;
        out.append((const char *)run, (size_t)(p - run));
        if (p == end)
            break;
        unsigned char c = *p;
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            if (c < 0x20) {
                // A control character as its picture (U+2400 and up): it
                // is seen, and a page holds none of the characters that
                // HTML forbids.
                out += "&#x24";
                out += "0123456789ABCDEF"[c >> 4];
                out += "0123456789ABCDEF"[c & 15];
                out += ';';
            } else if (c == 0x7F) {
                out += "&#x2421;";
            } else if (c == 0xC2 && p + 1 < end && p[1] < 0xA0) {
                // A C1 control character written in UTF-8: as invisible
                // as its byte alone, and as unwelcome in a page.
                out += "&#xFFFD;";
                ++p;
            } else if (size_t n = utf8_length(p); n && p + n <= end) {
                out.append((const char *)p, n);
                p += n;
                continue;
            } else if (c >= 0xA0) {
                out += "&#" + std::to_string(c) + ";";  // taken as Latin-1
            } else {
                out += "&#xFFFD;";
            }
        }
        ++p;
    }
}

}  // namespace

void append_html_escaped(std::string &out, const char *text, size_t length)
{
    append_escaped(out, text, length, attribute_bytes);
}

void append_html_content(std::string &out, const char *text, size_t length)
{
    append_escaped(out, text, length, content_bytes);
}

std::string html_escaped(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + 16);
    append_html_escaped(out, text.data(), text.size());
    return out;
}

std::string base64(const std::string &bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0, n = bytes.size();
    for (; i + 2 < n; i += 3) {
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 |
                     (unsigned char)bytes[i + 2];
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    if (i < n) {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (i + 1 < n)
            v |= (unsigned char)bytes[i + 1] << 8;
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += i + 1 < n ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}
