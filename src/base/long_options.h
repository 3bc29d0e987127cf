// Extensions of the classic command line: GNU-style long options with two
// dashes, "--name" or "--name=value" (a value may also follow as the next
// argument).  They are taken out of the command line before the classic
// left-to-right walk, wherever they stand, and hold for the whole run; a run
// without them behaves exactly as the classic switches say.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct LongOptions {
    bool given = false;  // at least one long option was on the command line

    // Information.
    bool help = false, version = false, list_rules = false;

    // Findings: the form of the report stream, extra files, the exit status.
    std::string format = "text";  // text | gnu | json | sarif
    std::string sarif_file, json_file;
    std::string fail_on = "none";  // error | warning | none
    std::vector<std::string> ignore, select;  // rule ids
    // A finding in an include file, made in every module that includes it:
    // each copy (the default) or once, with the number of modules.
    std::string include_findings = "each";  // each | once
    // SARIF as code scanning reads it: at most max_results results, URIs
    // relative to source_root (when given), the run's automation id.
    std::string max_results = "25000";
    std::string source_root, sarif_category;

    // Capacity of the tables: a factor for all ("4") or table=value pairs.
    std::string capacity;

    // Sources: the C preprocessor, line markers, directories, file lists.
    bool preprocess = false;    // run cpp on sources with the upper-case suffixes
    bool line_markers = false;  // honour "# N "file"" lines (implied by preprocess)
    std::string cpp_command;    // the preprocessor to run (default: cpp)
    std::vector<std::string> cpp_args;  // -DNAME[=V], -UNAME, -IDIR as given
    std::string cpp_time_limit;  // seconds the preprocessor may take (0: no limit)
    bool directories = false;   // a directory argument stands for its sources
    bool recursive = false;     // ... and those of its sub-directories
    std::vector<std::string> files_from;  // files that list file names

    // The call graph as Graphviz DOT.
    std::string call_graph_file;
    bool call_graph_commons = false;

    // Checks beyond the classic ones: labels, do, recursion, aliasing.
    std::vector<std::string> checks;

    // The dialect: classic (Fortran 77 as the classic checker reads it) or
    // legacy (Fortran 77 as written after 1990, as gfortran accepts it in
    // fixed form).
    std::string std_dialect = "classic";  // classic | legacy

    // The language server (--lsp), and what it asks of the check it runs
    // in a child process: the stand-ins of the editor's unsaved buffers and
    // a file for the facts that navigation needs (neither is in --help).
    bool lsp = false;
    std::string lsp_buffers, lsp_facts;
};

extern LongOptions long_opts;

// Takes the long options out of argv (compacting it, argc updated).  On a
// usage error prints one line on standard error and returns false.
bool take_long_options(int &argc, char **argv);

// True under --std=legacy.
inline bool legacy_dialect() { return long_opts.std_dialect == "legacy"; }

// The SARIF result limit (--max-results).
unsigned long max_sarif_results();

// True when --check named the check (or "all").
bool check_enabled(const char *name);

void print_long_help(FILE *stream);
void print_version(FILE *stream);

// Back to the state before any option was read (for tests and fuzzing).
void reset_long_options();
