// Until the statement grammar lands, a file is read through to its end
// token by token, so that the line reader's layout warnings, the listing,
// the lexical messages and the -tokens printout work.
#include "parser/parser.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "lexer/tokenizer.h"

void reset_parser()
{
    initialflag = true;
    previous_token = EOS;
}

int parse_file()
{
    Token token;
    while (read_token(&token) >= 0) {
    }
    return 0;
}

void check_missing_end(Token *) {}
