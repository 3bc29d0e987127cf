// The tokenizer: reads characters from the line reader and returns one
// token per call, steered by context flags that the parser's actions set.
#pragma once
#include <cstdint>

#include "lexer/token.h"

constexpr int MAX_WORD_CHARS = 31;     // identifiers and edit descriptors
constexpr int MAX_DOTTED_CHARS = 7;    // letters of a dotted word
constexpr int MAX_STRING_CHARS = 200;  // stored characters of a string

// Context flags, set and cleared by the parser.  The tokenizer clears
// implicit_context and letter_context itself at each end of statement.
extern bool format_context;        // inside FORMAT: words are edit descriptors
extern bool complex_context;       // "(re, im)" may be one complex constant
extern bool integer_only_context;  // a number is an unsigned integer
extern bool letter_context;        // a letter is a LETTER token
extern bool implicit_context;      // inside IMPLICIT (keyword recognition)

// Code of the token returned last; the parser sets it to EOS at the start
// of each file.
extern int previous_token;

// Where each identifier read is entered: the symbol tables, which lie
// above the tokenizer; the parser fills this in as each file starts.
// `slot` gives the slot of the word from its full-length hash, entering
// the name when absent; `is_local_array` tells an array of the module
// being read (ARRAYID) from other names (IDENT).
struct IdentifierTable {
    int (*slot)(const char *word, uint32_t full_hash) = nullptr;
    bool (*is_local_array)(int slot) = nullptr;
};
extern IdentifierTable identifier_table;
// The line of the identifier read last (or made by make_name_token); a new
// local symbol takes it as the line that declares the name.
extern unsigned name_line;

// Reads the next token into *token and returns its code: a character code,
// EOS, one of the named codes of token.h, or -1 at the end of input.
int read_token(Token *token);

// The tokenizer as before the first file of a run: no context, no token
// read, nothing skipped or reported, the string texts given back.
void reset_tokenizer_run();

// Whether a module or CONTAINS section of legacy code that was passed over
// unchecked defines a subprogram of this name (upper case).
bool defined_in_skipped_code(const char *name);
