// File names as text: absolute and relative forms, and the globs that a
// configuration names files and rules by.  Lexical only: nothing here
// looks at the file system except for the working directory.
#pragma once
#include <string>

// `name` as an absolute path with "." and ".." parts and doubled slashes
// taken out ("" stays "").
std::string absolute_path(const std::string &name);
// The absolute path `path` relative to the absolute directory `dir`
// ("../" where it lies outside); "." for the directory itself.
std::string relative_path(const std::string &dir, const std::string &path);
// The directory part of an absolute path ("/" for the root).
std::string directory_of(const std::string &path);
// The working directory, however long its path; "" when it cannot be had
// (removed, or a directory above it unreadable).
std::string working_directory();

// True when `path` (parts separated by '/') matches `pattern`: '*' any
// run of characters within a part, '?' one character, [...] a class as
// the shell reads it, and a part "**" any number of parts, none included.
// A pattern without '/' matches the last part of the path alone.
bool glob_match(const std::string &pattern, const std::string &path);
// What is wrong with a pattern ("" when it is sound): empty, a '[' without
// its ']', or "**" inside a part.
std::string glob_problem(const std::string &pattern);
