// End-of-module transfer: what a module leaves in the global table for the
// cross-module checks, the call tree and the project files.  Each definition
// (header or ENTRY) and each invocation, EXTERNAL declaration and passing as
// an argument of another subprogram becomes an ArgList on that subprogram's
// global entry; each common block becomes one ComList with its variables in
// storage order; each subprogram the module uses is linked from the module
// by a CallLink.  After the transfer a transferred local entry's info word
// refers to the last list made from it.
//
// Lists arrive as token list heads (last item first); the list makers put
// the elements in source order.  Every record comes from the heap, zero
// filled, and stays for the run; running out of heap ends the process.
#pragma once

// Set before the first file when a report shows the names of dummies and
// of common block variables: the list makers then keep them (on the heap,
// not in the name string space, whose figures the resource report gives).
extern bool keep_list_names;

struct Token;
struct ArgList;
struct ComList;

// Called with the slot of the module's name after its END, before the
// module report and the clearing of the local tables.
void transfer_module(int module);

// An invocation: the elements describe the actual argument values.
ArgList *make_call_list(const Token *list);
// A definition: the elements describe the dummy arguments as the body
// left them.
ArgList *make_definition_list(const Token *list);
// An EXTERNAL declaration or a passing as argument: no elements, no flags.
ArgList *make_bare_list();
// A common block's variables (all COMMON statements of the module, joined).
ComList *make_common_list(const Token *list);
