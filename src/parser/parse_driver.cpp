// Until the statement grammar lands, a file is read through to its end so
// that the line reader's layout warnings and the listing work.
#include "parser/parser.h"
#include "lexer/reader.h"

void reset_parser() { initialflag = true; }

int parse_file()
{
    while (curr_char != EOF_CHAR)
        advance_char();
    return 0;
}

void check_missing_end(Token *) {}
