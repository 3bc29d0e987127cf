// JSON text written directly: the pieces of a document too large to be
// built whole before it is written.
#pragma once
#include <string>

// Appends `text` as a JSON string: quotes, backslashes and control
// characters escaped, bytes that are no UTF-8 replaced by U+FFFD (as the
// JSON documents of a run write them).
void append_json_string(std::string &out, const std::string &text);
