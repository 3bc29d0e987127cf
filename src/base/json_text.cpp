// JSON text written directly, for the outputs too large to build as a
// document first.
#include "base/json_text.h"

#include <cstdio>

// A JSON string: control characters escaped, bytes that are no UTF-8
// replaced by U+FFFD (as the JSON forms write them).
void append_json_string(std::string &out, const std::string &text)
{
    out += '"';
    const unsigned char *p = (const unsigned char *)text.data(), *end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += (char)c;
            } else if (c < 0x20 || c == 0x7f) {
                char u[8];
                snprintf(u, sizeof u, "\\u%04x", c);
                out += u;
            } else {
                out += (char)c;
            }
            p++;
            continue;
        }
        // The length of a well-formed sequence starting here, or 0.
        size_t n = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
        bool ok = n > 0 && (size_t)(end - p) >= n;
        for (size_t i = 1; ok && i < n; i++)
            ok = (p[i] & 0xc0) == 0x80;
        if (ok && n == 3)
            ok = !(c == 0xe0 && p[1] < 0xa0) && !(c == 0xed && p[1] >= 0xa0);
        if (ok && n == 4)
            ok = !(c == 0xf0 && p[1] < 0x90) && !(c == 0xf4 && p[1] >= 0x90);
        if (ok) {
            out.append((const char *)p, n);
            p += n;
        } else {
            out += "\xef\xbf\xbd";
            p++;
        }
    }
    out += '"';
}
