#include "base/key_set.h"

size_t KeySet::home(uint64_t key) const
{
    // The bits mixed, so that keys that differ in a few bits only spread
    // over the whole table.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    key *= 0xc4ceb9fe1a85ec53ULL;
    key ^= key >> 33;
    return (size_t)key & (keys_.size() - 1);
}

size_t KeySet::place_of(uint64_t key) const
{
    size_t mask = keys_.size() - 1, i = home(key);
    while (keys_[i] != key && keys_[i] != NO_KEY)
        i = (i + 1) & mask;
    return i;
}

void KeySet::grow()
{
    std::vector<uint64_t> old;
    old.swap(keys_);
    keys_.assign(old.empty() ? 64 : old.size() * 2, NO_KEY);
    for (uint64_t key : old)
        if (key != NO_KEY)
            keys_[place_of(key)] = key;
}

bool KeySet::insert(uint64_t key)
{
    if ((count_ + 1) * 2 > keys_.size())
        grow();
    size_t i = place_of(key);
    if (keys_[i] == key)
        return false;
    keys_[i] = key;
    count_++;
    return true;
}

bool KeySet::contains(uint64_t key) const
{
    return !keys_.empty() && keys_[place_of(key)] == key;
}

void KeySet::erase(uint64_t key)
{
    if (keys_.empty())
        return;
    size_t mask = keys_.size() - 1, hole = place_of(key);
    if (keys_[hole] != key)
        return;
    // The keys after the hole, up to the next free place, move back into
    // it when their probe passes it, so that no search stops short of them.
    for (size_t j = (hole + 1) & mask; keys_[j] != NO_KEY; j = (j + 1) & mask) {
        size_t h = home(keys_[j]);
        bool passes_hole = hole <= j ? (h <= hole || h > j) : (h <= hole && h > j);
        if (passes_hole) {
            keys_[hole] = keys_[j];
            hole = j;
        }
    }
    keys_[hole] = NO_KEY;
    count_--;
}

void KeySet::clear()
{
    keys_.assign(keys_.size(), NO_KEY);
    count_ = 0;
}
