// The attribute bits of an expression value: the `subclass` of a Token
// that the typing operations (typing/typing.h) build, which the symbol
// tables read when they record arguments and constants.
#pragma once
#include <cstdint>

constexpr uint32_t name_value = 1u << 0;      // a bare name, maybe subscripted
constexpr uint32_t lvalue = 1u << 1;          // can be given a value
constexpr uint32_t const_value = 1u << 2;     // a constant whose value is at hand
constexpr uint32_t literal_number = 1u << 3;  // a numeric literal
constexpr uint32_t whole_array = 1u << 4;     // an array name without subscripts
constexpr uint32_t int_quotient = 1u << 5;    // integer expression holding an integer division
constexpr uint32_t stmt_function = 1u << 6;   // a statement function name
constexpr uint32_t constant_expr = 1u << 7;   // literals and parameters under operators and intrinsics
// A snapshot of the variable's flags when the name was read; argument
// lists keep it, so an invocation knows whether an argument was set.
constexpr uint32_t var_set = 1u << 8;
constexpr uint32_t var_assigned = 1u << 9;
constexpr uint32_t var_used_before_set = 1u << 10;
// The parser's own bookkeeping.
constexpr uint32_t comma_follows = 1u << 11;          // a COMMON or NAMELIST item before a comma
constexpr uint32_t saved_complex_context = 1u << 12;  // complex_context was on at a function name
// An array section (legacy code): its rank is in bits 24-27.
constexpr uint32_t array_section = 1u << 13;
inline uint32_t section_rank_bits(int rank) { return uint32_t(rank & 15) << 24; }
inline uint32_t section_rank(uint32_t subclass) { return (subclass >> 24) & 15; }
