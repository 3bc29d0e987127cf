// The facts an editor's navigation needs, dumped as JSON for the language
// server (--lsp-facts=FILE): the program units with their entries, common
// blocks and, for the files open in the editor, their names and labels;
// the definitions, invocations and common declarations of the global
// table; the INCLUDE lines.  They are read off the tables while each module
// ends and after the last file, so the server never parses Fortran itself.
#pragma once
struct Token;

// True under --lsp-facts: the hooks below record.
extern bool editor_facts_on;
void start_editor_facts();

// A statement is complete; `label` is its LABEL token or nullptr.
void editor_note_statement(const Token *label);
// A call or function reference with its argument list value.
void editor_note_call(const Token *name, const Token *args);
// The module ends; the local table still stands.  `end_line` is the line
// of its END statement (or of the statement that closed it).
void editor_module_done(unsigned end_line);
// Claims the file of the facts before the run writes anything.
bool claim_editor_facts_file(const char *file);
// After the last file: writes the facts.  False when the file cannot be
// written.
bool write_editor_facts(const char *file);
