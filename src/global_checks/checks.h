// Cross-module checks and reports run once after the last file.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

struct ArgList;
struct CallLink;
struct ComList;
struct GlobalSymbol;

void call_tree_pass();
// Walks the calls below G, printing them under -calltree; depth 0 is a root.
void visit_subprogram(GlobalSymbol *g, int depth);
// Sorts a module's call links by callee name and unlinks the repeats.
void sort_callees(CallLink *chain);
void check_common_blocks();
// Compares declaration D of common block `name` with its reference R.
void compare_common_by_words(const char *name, const ComList *r, const ComList *d);
void compare_common_by_variables(const char *name, const ComList *r, const ComList *d);
void check_subprograms();
// Compares list B of subprogram `name` with its reference list A.
void compare_arg_lists(const char *name, const ArgList *a, const ArgList *b);
