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
    std::string format = "text";  // text | gnu | json | sarif | github | gitlab | checkstyle
    std::string sarif_file, json_file, gitlab_file, checkstyle_file;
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
    // Under legacy: the bytes of INTEGER and LOGICAL, and of REAL (COMPLEX
    // and DOUBLE PRECISION follow it), as the compiler was told to build.
    std::string default_integer = "4";  // 4 | 8
    std::string default_real = "4";     // 4 | 8

    // Adopting the checker on an existing code: a configuration file
    // (found upward from the working directory unless named or refused),
    // a baseline of accepted findings, a count per rule.
    bool config_search = false;  // --config with no value: find one
    std::string config_file;     // --config=FILE
    bool no_config = false, show_config = false;
    std::string baseline_file, write_baseline_file;
    bool statistics = false;
    // Rules left out for the files a glob names; the globs are relative
    // to config_dir, the directory of the configuration file.
    struct FileIgnore {
        std::string glob;
        std::vector<std::string> rules;
    };
    std::vector<FileIgnore> per_file_ignores;
    std::string config_dir;
    std::vector<std::string> from_command_line;  // names of the options given there

    // The language server (--lsp), and what it asks of the check it runs
    // in a child process: the stand-ins of the editor's unsaved buffers and
    // a file for the facts that navigation needs (neither is in --help).
    // The findings go to `lsp_findings` in the server's own form;
    // `lsp_files` lists the workspace's sources, read as --files-from
    // unless a configuration file names the program's files.
    bool lsp = false;
    std::string lsp_buffers, lsp_facts, lsp_findings, lsp_files;
    // Generated declarations for IMPLICIT NONE: the folder of the .dcl files.
    std::string declarations_dir;
    // A browsable report of the run: a static site written into this
    // directory.
    std::string html_dir;
};

extern LongOptions long_opts;

// Takes the long options out of argv (compacting it, argc updated).  On a
// usage error prints one line on standard error and returns false.
bool take_long_options(int &argc, char **argv);

// Sets the long option `name` to `value` as a configuration file gives it
// (a flag takes "true"); returns what is wrong, or "" when it is set.
std::string set_long_option(const std::string &name, const std::string &value);
// True when the command line gave the long option `name`.
bool given_on_command_line(const std::string &name);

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
