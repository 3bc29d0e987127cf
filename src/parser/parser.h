// The parse driver: parses a whole source file, module by module.
#pragma once

struct Token;

void reset_parser();
// 0 when the end of input is accepted, 1 when the parse is abandoned.
int parse_file();
// The missing-END check, with the header keyword token or nullptr.
void check_missing_end(Token *token);
