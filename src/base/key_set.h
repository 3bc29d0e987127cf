// A set of 64-bit keys in one open-addressed table: a key is found, added
// or taken out with a probe along the table and no allocation per key.
// Every key but KeySet::NO_KEY may be kept.  The table stays at most half
// full and grows by doubling; clear keeps its size for the next use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class KeySet {
public:
    static constexpr uint64_t NO_KEY = UINT64_MAX;

    // False when the key is there already.
    bool insert(uint64_t key);
    bool contains(uint64_t key) const;
    void erase(uint64_t key);
    void clear();
    size_t size() const { return count_; }

private:
    size_t home(uint64_t key) const;
    size_t place_of(uint64_t key) const;  // its place, or the free place it would take
    void grow();

    std::vector<uint64_t> keys_;  // NO_KEY in the free places; size a power of two
    size_t count_ = 0;
};
