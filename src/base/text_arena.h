// Texts that live as long as the module keeping them: names, paths and
// string constants that tables and tokens point to long after they were
// read.  Copies go into large blocks owned by the arena, so that nothing
// is freed one text at a time and nothing is lost track of.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class TextArena {
public:
    // A copy of the n characters at text, with a NUL after them.  Never
    // fails: out of memory ends the process as operator new does.
    char *copy(const char *text, size_t n);
    char *copy(const std::string &text) { return copy(text.data(), text.size()); }
    // Every text handed out so far becomes invalid.
    void clear();

private:
    static constexpr size_t BLOCK_SIZE = 16384;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = BLOCK_SIZE;  // in the last block; full when there is none
};
