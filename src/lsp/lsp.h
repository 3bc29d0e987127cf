// The language server: quibolt --lsp speaks the Language Server Protocol
// (3.17) on standard input and output for an editor.
#pragma once
#include <string>
#include <vector>

// Serves one editor session until it asks to exit or closes standard
// input; returns the exit status (0 after a shutdown request, else 1).
// `argv0` names this program in case /proc/self/exe cannot be read: every
// check runs it again in a child process.  `options` are the server's own
// command line after its name, --lsp left out: every check takes them,
// before the options the editor gives.
int run_language_server(const char *argv0, const std::vector<std::string> &options);
