// Keyword recognition.  Fortran reserves no words, so whether a word read
// by the tokenizer is a keyword depends on where it stands: at the start of
// a statement, before '(' or '=', after GO or DOUBLE, inside IMPLICIT.
#pragma once
#include <cstdint>

constexpr int KEYHASHSZ = 195;
constexpr int KEYWORD_COUNT = 58;

// Flag bits of a keyword.  0x04 and 0x08 steer nothing; they only show in
// the -tokens printout.
constexpr unsigned KW_STMT_START = 0x01;     // only at the start of a statement
constexpr unsigned KW_NOT_PAREN_EQ = 0x02;   // not before '(' or '='
constexpr unsigned KW_ENDS_START = 0x10;     // the next word no longer starts the statement
constexpr unsigned KW_TYPE_WORD = 0x20;

struct Keyword {
    const char *name;
    int code;
    unsigned flags;
};

extern const Keyword keyword_table[KEYWORD_COUNT];

// Code of the word last read at the start of a statement, or IDENT when
// that word was not a keyword.
extern int statement_keyword;

// Packs the name four characters to a 32-bit word, first character in the
// high byte, and xors the words.  Also hashes the intrinsic function table.
uint32_t name_hash(const char *text);

// Builds the keyword slots once at start-up; a clash is fatal (exit 1).
void build_keyword_hash();
// Enters each name of `table` in `slots` (KEYHASHSZ entries, -1 for empty)
// without probing; prints the clash and exits with status 1 when two names
// share a slot.
void fill_keyword_slots(const Keyword *table, int count, int16_t *slots);
// Index in keyword_table of the keyword in a slot, or -1.
int keyword_in_slot(int slot);

// `word` as collected by the tokenizer (upper case, at most 31 characters).
// Returns the keyword's token code, or 0 when the word is not a keyword
// here.  May pass over blanks in the source; updates initialflag and
// statement_keyword.
int recognise_keyword(const char *word);
// The same, for a word whose name_hash the caller already has.
int recognise_keyword_hashed(const char *word, uint32_t hash);
