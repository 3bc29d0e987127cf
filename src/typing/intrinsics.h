// The table of intrinsic functions.
#pragma once

constexpr unsigned long INTRHASHSZ = 261;

// Fills the intrinsic hash table; returns the number of clashes.
unsigned long build_intrinsic_hash();
