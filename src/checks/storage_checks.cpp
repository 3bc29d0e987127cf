// Storage that two names share.
#include "checks/check_facts.h"
#include "checks/extra_checks.h"
#include "lexer/token.h"

void note_equivalence_name(const Token *) {}
void note_equivalence(const Token *, const Token *) {}
