// How names and file names stand in a project file.  The reader takes each
// as one word ending at white space, so the characters that would end a word
// are written as an escape: %20 for a blank, %09 tab, %0A, %0B, %0C, %0D for
// the line and page ends.  A '%' is written as %25 only where it would
// otherwise read as the start of one of these seven escapes; any other '%'
// stands for itself.  So the built-in names %MAIN, %DATnn and %BLANK, and
// every name that needed no escape, are written exactly as they are, and a
// file written before escapes existed reads back as it always did unless a
// name in it held one of the seven escape texts literally.
#include <string>
#include <string_view>

#include "project/project.h"

namespace {

struct Escape {
    char code[3];
    char character;
};
const Escape escapes[] = {{"20", ' '},  {"09", '\t'}, {"0A", '\n'}, {"0B", '\v'},
                          {"0C", '\f'}, {"0D", '\r'}, {"25", '%'}};

// The escape that the two characters after a '%' at text[i] spell, if any.
const Escape *escape_at(std::string_view text, size_t i)
{
    if (i + 2 >= text.size() || text[i] != '%')
        return nullptr;
    for (const Escape &e : escapes)
        if (text[i + 1] == e.code[0] && text[i + 2] == e.code[1])
            return &e;
    return nullptr;
}

}  // namespace

std::string encode_project_word(std::string_view text)
{
    std::string word;
    word.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        const Escape *e = nullptr;
        if (c == '%') {
            if (escape_at(text, i))
                e = &escapes[6];
        } else {
            for (const Escape &x : escapes)
                if (x.character == c)
                    e = &x;
        }
        if (e) {
            word += '%';
            word += e->code;
        } else {
            word += c;
        }
    }
    return word;
}

std::string decode_project_word(std::string_view word)
{
    std::string text;
    text.reserve(word.size());
    for (size_t i = 0; i < word.size(); ++i) {
        if (const Escape *e = escape_at(word, i)) {
            text += e->character;
            i += 2;
        } else {
            text += word[i];
        }
    }
    return text;
}
