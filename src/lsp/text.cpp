// Positions and edits.  The protocol counts characters in UTF-16 code units
// unless client and server agree on UTF-8; invalid UTF-8 counts byte by
// byte, so every offset stays inside the text.
#include "lsp/text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

// Turns the line and character positions of an editor into byte offsets and back, applies edits by
// range, and maps file URIs to paths. line_starts builds the table of line beginnings that
// offset_of and line_text index, so the table has to belong to the very text passed with it;
// apply_change builds its own for that reason. UTF-16 counting goes through sequence_length, which
// also decides how far to step over invalid bytes. The table holds at least the entry 0, and
// "a\r\nb" gives 0 and 3.
std::vector<size_t> line_starts(const std::string &text)
{
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            i++;
        if (text[i] == '\n' || text[i] == '\r')
            starts.push_back(i + 1);
    }
    return starts;
}

namespace {

// Bytes of the UTF-8 sequence starting at p (1 for an invalid one) and the
// UTF-16 units of its character.
size_t sequence_length(const std::string &s, size_t p, int *units)
{
    unsigned char c = (unsigned char)s[p];
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
    // byte matches no pattern and counts as one.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (p + n > s.size())
        n = 1;
    // Setting n to 1 also ends the loop, so a broken sequence advances by its first byte only.
    for (size_t i = 1; i < n; i++)
        if (((unsigned char)s[p + i] >> 6) != 2)
            n = 1;
    *units = n == 4 ? 2 : 1;
    return n;
}

// End of line `line` (before its line break).
size_t line_end(const std::string &text, const std::vector<size_t> &starts, size_t line)
{
    size_t end = line + 1 < starts.size() ? starts[line + 1] : text.size();
    // Stopping at the line's own start keeps an empty line from backing into the break of the line
    // before it.
    while (end > starts[line] && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        end--;
    return end;
}

}  // namespace

size_t offset_of(const std::string &text, const std::vector<size_t> &starts, long line,
                 long character, Encoding enc)
{
    if (line < 0)
        return 0;
    if ((size_t)line >= starts.size())
        return text.size();
    size_t p = starts[(size_t)line], end = line_end(text, starts, (size_t)line);
    long counted = 0;
    // A zero or negative character never enters the loop and gives the start of the line.
    while (p < end && counted < character) {
        int units;
        size_t n = sequence_length(text, p, &units);
        if (enc == Encoding::utf8) {
            units = (int)n;
        }
        // With UTF-16, character 1 within a four-byte character gives 0 + 2 > 1, so the offset
        // stays before that character.
        if (counted + units > character)
            break;  // inside a character: its start
        counted += units;
        p += n;
    }
    return std::min(p, end);
}

long character_of(const std::string &line, size_t byte, Encoding enc)
{
    if (enc == Encoding::utf8)
        return (long)std::min(byte, line.size());
    long units_total = 0;
    // A byte inside a character counts the whole character: byte 1 of a two-byte sequence gives 1,
    // where offset_of would round down.
    for (size_t p = 0; p < line.size() && p < byte;) {
        int units;
        size_t n = sequence_length(line, p, &units);
        units_total += units;
        p += n;
    }
    return units_total;
}

std::string line_text(const std::string &text, const std::vector<size_t> &starts, size_t line)
{
    if (line >= starts.size())
        return "";
    return text.substr(starts[line], line_end(text, starts, line) - starts[line]);
}

void apply_change(std::string &text, long start_line, long start_char, long end_line,
                  long end_char, const std::string &replacement, Encoding enc)
{
    std::vector<size_t> starts = line_starts(text);
    // Both offsets are taken before the replacement, because the table describes the old text
    // only.
    size_t a = offset_of(text, starts, start_line, start_char, enc);
    size_t b = offset_of(text, starts, end_line, end_char, enc);
    if (b < a)
        std::swap(a, b);
    text.replace(a, b - a, replacement);
}

// The cast matters: isalnum is undefined for the negative values a plain char can hold.
static bool word_char(char c) { return isalnum((unsigned char)c) || c == '_' || c == '$'; }

std::string word_at(const std::string &line, size_t byte, size_t *start)
{
    if (byte > line.size())
        byte = line.size();
    // A cursor just after a word is on it.
    if ((byte == line.size() || !word_char(line[byte])) && byte > 0 && word_char(line[byte - 1]))
        byte--;
    if (byte >= line.size() || !word_char(line[byte]))
        return "";
    size_t a = byte, b = byte;
    while (a > 0 && word_char(line[a - 1]))
        a--;
    while (b < line.size() && word_char(line[b]))
        b++;
    // *start is written only when a word is found; the empty returns above leave it as it was.
    if (start)
        *start = a;
    return line.substr(a, b - a);
}

std::string path_of_uri(const std::string &uri)
{
    const std::string scheme = "file://";
    if (uri.compare(0, scheme.size(), scheme) != 0)
        return "";
    std::string rest = uri.substr(scheme.size());
    // file://host/path: only the local host is ours.
    size_t slash = rest.find('/');
    if (slash == std::string::npos)
        return "";
    std::string host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost")
        return "";
    rest = rest.substr(slash);
    // The query and fragment are cut before decoding, so an escaped %3F or %23 stays part of the
    // path.
    size_t cut = rest.find_first_of("?#");
    if (cut != std::string::npos)
        rest.erase(cut);
    std::string out;
    for (size_t i = 0; i < rest.size(); i++) {
        // Both hex digits are checked first, so std::stoi cannot throw; a malformed escape such as
        // "%4" is copied as it stands.
        if (rest[i] == '%' && i + 2 < rest.size() && isxdigit((unsigned char)rest[i + 1]) &&
            isxdigit((unsigned char)rest[i + 2])) {
            out += (char)std::stoi(rest.substr(i + 1, 2), nullptr, 16);
            i += 2;
        } else {
            out += rest[i];
        }
    }
    // A %00 would end the path early wherever it is used as a C string.
    if (out.find('\0') != std::string::npos)
        return "";
    return out;
}

std::string uri_of_path(const std::string &path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "file://";
    // An unsigned c keeps c >> 4 within 0 to 15 for the hex table. '%', '?' and '#' are not in the
    // plain set, so they are escaped and path_of_uri gets them back.
    for (unsigned char c : path) {
        if (isalnum(c) || strchr("/-._~!$&'()*+,;=:@", c))
            out += (char)c;
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string upper(std::string s)
{
    for (char &c : s)
        c = (char)toupper((unsigned char)c);
    return s;
}
