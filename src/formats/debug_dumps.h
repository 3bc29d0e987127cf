// The debugging prints of the identifier hash table (-hashtable) and of
// the global symbol table with its argument lists and common declarations
// (-global), after each module's transfer and at the end of the run.
#pragma once

struct ArgList;
struct ComList;

void debug_dumps();
void dump_arg_list(const ArgList *h);
void dump_common_list(const ComList *d);
