// Texts as an editor sees them: lines, positions in UTF-16 code units or in
// UTF-8 bytes, edits by range, file URIs.  Pure functions over strings.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

enum class Encoding { utf16, utf8 };

// The byte offsets at which the lines of `text` begin ("\n", "\r\n" and a
// lone "\r" end a line, as the protocol counts them).
std::vector<size_t> line_starts(const std::string &text);

// The byte offset of (line, character) in `text`; a line past the end gives
// the end of the text, a character past the end of its line the line's end.
size_t offset_of(const std::string &text, const std::vector<size_t> &starts, long line,
                 long character, Encoding enc);

// The character (in `enc` units) of a byte offset within one line's text.
long character_of(const std::string &line, size_t byte, Encoding enc);

// Line `line` (from 0) of the text without its end of line; empty past the
// end.
std::string line_text(const std::string &text, const std::vector<size_t> &starts, size_t line);

// Replaces the bytes between two positions with `replacement` (an
// incremental change).  Positions out of order are taken in order.
void apply_change(std::string &text, long start_line, long start_char, long end_line,
                  long end_char, const std::string &replacement, Encoding enc);

// The identifier (letters, digits, '_' and '$') around byte `byte` of the
// line, with its first byte in *start; empty when there is none.
std::string word_at(const std::string &line, size_t byte, size_t *start);

// "file:///a%20b/c.f" <-> "/a b/c.f".  A URI of another scheme gives "".
std::string path_of_uri(const std::string &uri);
std::string uri_of_path(const std::string &path);

// Upper case of an ASCII text (Fortran names).
std::string upper(std::string s);
