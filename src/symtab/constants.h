// Integer constants: the value that an expression value known to be an
// integer constant stands for (a literal, a folded expression, a
// parameter).
#pragma once
#include <cstdint>

struct Token;

// The value of an integer constant expression; "constant expression
// required" and 0 when it is not one.  A real literal is truncated toward
// zero and held to the 32-bit range; other values give 0.
int32_t int_const_value(const Token *value);
