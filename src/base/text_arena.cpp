#include "base/text_arena.h"

#include <cstring>

char *TextArena::copy(const char *text, size_t n)
{
    char *to;
    if (n + 1 > BLOCK_SIZE / 4) {
        // A long text gets a block of its own, kept before the last one so
        // that the room left there is not lost.
        auto block = std::make_unique<char[]>(n + 1);
        to = block.get();
        blocks_.insert(blocks_.empty() ? blocks_.end() : blocks_.end() - 1, std::move(block));
    } else {
        if (used_ + n + 1 > BLOCK_SIZE) {
            blocks_.push_back(std::make_unique<char[]>(BLOCK_SIZE));
            used_ = 0;
        }
        to = blocks_.back().get() + used_;
        used_ += n + 1;
    }
    if (n)
        memcpy(to, text, n);
    to[n] = '\0';
    return to;
}

void TextArena::clear()
{
    blocks_.clear();
    used_ = BLOCK_SIZE;
}
