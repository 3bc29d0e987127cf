// The long options: one table of names, each with the field it sets.
#include "base/long_options.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

// Takes the long options out of the argument list and stores them in long_opts, leaving the other
// arguments for the classic switches. take_long_options walks argv, apply_long_option splits and
// looks up one option, and set_value writes the field its table row points to. set_long_option
// uses the same table and set_value for a single name and value given without dashes. Errors on
// the command line go to stderr and end the scan with false; set_long_option returns its words
// instead, empty on success. The functions that read long_opts are of use only once the options
// are in.
LongOptions long_opts;

void reset_long_options() { long_opts = LongOptions(); }

namespace {

// The kind decides which member pointer of a row is used: FLAG the bool, VALUE the string, LIST
// and CPP the vector. LIST splits its value at commas, CPP keeps it whole behind a prefix.
// OPTIONAL_VALUE needs both the bool and the string.
enum Kind { FLAG, VALUE, LIST, CPP, OPTIONAL_VALUE };  // OPTIONAL_VALUE: flag, or value after '='

// One row of the table. The pointers to members name fields, not addresses; those the kind does
// not use are null.
struct LongOption {
    const char *name;
    Kind kind;
    bool LongOptions::*flag;
    std::string LongOptions::*value;
    std::vector<std::string> LongOptions::*list;
    // For CPP this holds the prefix instead, such as -D, so code that wants a list of values must
    // rule CPP out first.
    const char *choices;  // for VALUE: the allowed values, '|' between them
};

// A new option needs a row here and the field it sets. The pointer that fits the kind must be
// given, since set_value and apply_long_option go through it without a test. Names are searched
// from the top, so of two equal ones the second would not be found. An option that writes a file
// also belongs in output_options.
const LongOption table[] = {
    {"help", FLAG, &LongOptions::help, nullptr, nullptr, nullptr},
    {"version", FLAG, &LongOptions::version, nullptr, nullptr, nullptr},
    {"list-rules", FLAG, &LongOptions::list_rules, nullptr, nullptr, nullptr},
    {"format", VALUE, nullptr, &LongOptions::format, nullptr,
     "text|gnu|json|sarif|github|gitlab|checkstyle"},
    {"sarif", VALUE, nullptr, &LongOptions::sarif_file, nullptr, nullptr},
    {"json", VALUE, nullptr, &LongOptions::json_file, nullptr, nullptr},
    {"gitlab", VALUE, nullptr, &LongOptions::gitlab_file, nullptr, nullptr},
    {"checkstyle", VALUE, nullptr, &LongOptions::checkstyle_file, nullptr, nullptr},
    {"fail-on", VALUE, nullptr, &LongOptions::fail_on, nullptr, "error|warning|none"},
    {"include-findings", VALUE, nullptr, &LongOptions::include_findings, nullptr, "each|once"},
    {"max-results", VALUE, nullptr, &LongOptions::max_results, nullptr, nullptr},
    {"source-root", VALUE, nullptr, &LongOptions::source_root, nullptr, nullptr},
    {"sarif-category", VALUE, nullptr, &LongOptions::sarif_category, nullptr, nullptr},
    {"ignore", LIST, nullptr, nullptr, &LongOptions::ignore, nullptr},
    {"select", LIST, nullptr, nullptr, &LongOptions::select, nullptr},
    {"capacity", VALUE, nullptr, &LongOptions::capacity, nullptr, nullptr},
    {"preprocess", FLAG, &LongOptions::preprocess, nullptr, nullptr, nullptr},
    {"line-markers", FLAG, &LongOptions::line_markers, nullptr, nullptr, nullptr},
    {"cpp", VALUE, nullptr, &LongOptions::cpp_command, nullptr, nullptr},
    {"define", CPP, nullptr, nullptr, &LongOptions::cpp_args, "-D"},
    {"undefine", CPP, nullptr, nullptr, &LongOptions::cpp_args, "-U"},
    {"cpp-include", CPP, nullptr, nullptr, &LongOptions::cpp_args, "-I"},
    {"directories", FLAG, &LongOptions::directories, nullptr, nullptr, nullptr},
    {"recursive", FLAG, &LongOptions::recursive, nullptr, nullptr, nullptr},
    {"files-from", CPP, nullptr, nullptr, &LongOptions::files_from, ""},
    {"call-graph", VALUE, nullptr, &LongOptions::call_graph_file, nullptr, nullptr},
    {"call-graph-commons", FLAG, &LongOptions::call_graph_commons, nullptr, nullptr, nullptr},
    {"check", LIST, nullptr, nullptr, &LongOptions::checks, nullptr},
    {"std", VALUE, nullptr, &LongOptions::std_dialect, nullptr, "classic|legacy"},
    {"default-integer", VALUE, nullptr, &LongOptions::default_integer, nullptr, "4|8"},
    {"default-real", VALUE, nullptr, &LongOptions::default_real, nullptr, "4|8"},
    {"cpp-time-limit", VALUE, nullptr, &LongOptions::cpp_time_limit, nullptr, nullptr},
    {"config", OPTIONAL_VALUE, &LongOptions::config_search, &LongOptions::config_file, nullptr, nullptr},
    {"no-config", FLAG, &LongOptions::no_config, nullptr, nullptr, nullptr},
    {"show-config", FLAG, &LongOptions::show_config, nullptr, nullptr, nullptr},
    {"baseline", VALUE, nullptr, &LongOptions::baseline_file, nullptr, nullptr},
    {"write-baseline", VALUE, nullptr, &LongOptions::write_baseline_file, nullptr, nullptr},
    {"statistics", FLAG, &LongOptions::statistics, nullptr, nullptr, nullptr},
    {"lsp", FLAG, &LongOptions::lsp, nullptr, nullptr, nullptr},
    {"lsp-buffers", VALUE, nullptr, &LongOptions::lsp_buffers, nullptr, nullptr},
    {"lsp-facts", VALUE, nullptr, &LongOptions::lsp_facts, nullptr, nullptr},
    {"lsp-findings", VALUE, nullptr, &LongOptions::lsp_findings, nullptr, nullptr},
    {"lsp-files", VALUE, nullptr, &LongOptions::lsp_files, nullptr, nullptr},
    {"declarations", VALUE, nullptr, &LongOptions::declarations_dir, nullptr, nullptr},
    {"html", VALUE, nullptr, &LongOptions::html_dir, nullptr, nullptr},
};

// The checks of the table, "all", and the check of the suppression
// directives, which the diagnostics make.
const char *const check_names[] = {
#define CHECK(name, ...) #name,
#include "base/checks.def"
#undef CHECK
    "all", "suppressions"};

// The options whose value names a file the run writes.  In the form
// "--json FILE" a slip of the hand (the value left out) makes the shell's
// next word the file, often a source: such a value must be written
// "--json=FILE".
const char *const output_options[] = {"sarif",      "json",           "gitlab",
                                      "checkstyle", "call-graph",     "write-baseline",
                                      "html",       "declarations",   "lsp-facts",
                                      "lsp-findings"};
// Lower case is enough, because the comparison ignores case. Include files, headers and project
// files are listed as well as sources, since they too can be inputs of a run.
const char *const fortran_extensions[] = {".f", ".for", ".f77", ".fpp", ".inc", ".h", ".prj"};

bool names_output(const std::string &name)
{
    for (const char *o : output_options)
        if (name == o)
            return true;
    return false;
}

// Letters of the extension in either case (.F, .FOR, .INC alike).
bool looks_like_fortran_file(const std::string &value)
{
    for (const char *ext : fortran_extensions) {
        size_t n = strlen(ext);
        // The size test comes first so that the pointer does not start before the text; being
        // strict, it also refuses a name that is nothing but an extension. "main.F" has 6
        // characters, so its last 2 are compared with ".f" and match.
        if (value.size() > n && strcasecmp(value.c_str() + value.size() - n, ext) == 0)
            return true;
    }
    return false;
}

// Compares whole words, lengths first: against "each|once", "each" fits, while "on" fails because
// its length 2 differs from 4. An empty value fits none of the table's lists.
bool one_of(const std::string &value, const char *choices)
{
    size_t n = value.size();
    for (const char *p = choices; *p;) {
        const char *bar = strchr(p, '|');
        size_t len = bar ? (size_t)(bar - p) : strlen(p);
        if (len == n && strncmp(p, value.c_str(), n) == 0)
            return true;
        p += len + (bar ? 1 : 0);
    }
    return false;
}

// Splits "a,b,c" into its nonempty parts.
void append_list(std::vector<std::string> &list, const std::string &text)
{
    size_t start = 0;
    // In "a,,b" the comma at 1 gives "a" and the one at 2 an empty part, which is dropped; then
    // the end, 4, stands in for a comma and gives "b", start becomes 5 and the loop ends. Parts
    // are added to those already there, so a repeated option adds up.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        if (comma > start)
            list.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// The result is false in every case, so that a caller can report and fail in one return statement.
bool usage_error(const char *what, const std::string &arg)
{
    fprintf(stderr, "quibolt: %s '%s' (see quibolt --help)\n", what, arg.c_str());
    return false;
}

const LongOption *option_named(const std::string &name)
{
    for (const LongOption &o : table)
        if (name == o.name)
            return &o;
    return nullptr;
}

bool known_check(const std::string &c)
{
    for (const char *n : check_names)
        if (c == n)
            return true;
    return false;
}

// Sets option o to a value (the option takes one).  Returns the words of
// a usage error, or nullptr.
const char *set_value(const LongOption &o, const std::string &value)
{
    // An empty value is a slip too (an unset variable in a script).
    if (value.empty() && !(o.kind == VALUE && o.choices))
        return "option needs a value";
    switch (o.kind) {
    case VALUE:
    case OPTIONAL_VALUE:
        // Options with choices pass the empty test above, so an empty value for them ends here as
        // an invalid one. A later value replaces an earlier one.
        if (o.choices && !one_of(value, o.choices))
            return "invalid value for";
        long_opts.*o.value = value;
        break;
    case LIST: {
        // A value of commas alone is not empty but yields no part; the unchanged size shows that.
        size_t before = (long_opts.*o.list).size();
        append_list(long_opts.*o.list, value);
        if ((long_opts.*o.list).size() == before)
            return "option needs a value";
        break;
    }
    // The prefix is joined without a blank: --define=N=1 adds -DN=1. Definitions, undefinitions
    // and include directories share one vector and so keep the order they were given in.
    default:  // CPP: one value each, with the prefix of its kind
        (long_opts.*o.list).push_back(o.choices + value);
        break;
    }
    return nullptr;
}

// Applies one long option; *i moves past a value taken from the next
// argument.
bool apply_long_option(int &i, int argc, char **argv)
{
    std::string arg = argv[i];
    std::string name = arg.substr(2), value;
    // Only the first '=' divides, so --define=N=1 gives the name define and the value N=1.
    // has_value is kept apart from the value, so that --json= with nothing behind it is an error
    // and does not take the next argument.
    size_t eq = name.find('=');
    bool has_value = eq != std::string::npos;
    if (has_value) {
        value = name.substr(eq + 1);
        name.erase(eq);
    }
    const LongOption *o = option_named(name);
    if (!o)
        return usage_error("unrecognized option", arg);
    long_opts.from_command_line.push_back(name);
    // An optional value counts only when joined by '=': in "--config main.f" the flag is set and
    // the file stays an argument of its own. With --config=FILE only the string is set.
    if (o->kind == FLAG || (o->kind == OPTIONAL_VALUE && !has_value)) {
        if (has_value)
            return usage_error("option takes no value", arg);
        long_opts.*o->flag = true;
        return true;
    }
    if (!has_value) {
        if (i + 1 >= argc)
            return usage_error("option needs a value", arg);
        // Moves the caller's index too, so that the loop there does not see the value again. The
        // word is taken even when it begins with a dash.
        value = argv[++i];
        if (names_output(name) && looks_like_fortran_file(value)) {
            bool names_dir = name == "html" || name == "declarations";
            fprintf(stderr,
                    "quibolt: value of --%s looks like a Fortran file '%s'; write --%s=%s "
                    "to write that %s (see quibolt --help)\n",
                    name.c_str(), value.c_str(), name.c_str(), names_dir ? "DIR" : "FILE",
                    names_dir ? "directory" : "file");
            return false;
        }
    }
    // An invalid value is shown as --name=value even when it came as a separate word, since the
    // option alone would not show what was wrong. Other errors quote the argument as typed.
    if (const char *problem = set_value(*o, value))
        return usage_error(problem, o->kind == CPP || strcmp(problem, "invalid value for") != 0
                                        ? arg
                                        : "--" + name + "=" + value);
    return true;
}

}  // namespace

// Compacts argv in place: kept never passes i, so no argument is overwritten before it is read.
// From {prog, -f77, --json=out, a.f} with argc 4 it leaves {prog, -f77, a.f} with argc 3. When it
// returns false, argc has its old value while argv may be partly moved, so the list must not be
// used then.
bool take_long_options(int &argc, char **argv)
{
    int kept = 1;
    bool scanning = true;
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        // a[1] is read only after a dash in a[0], so an empty argument is not read past its end.
        // Words with a single dash are kept.
        if (scanning && a[0] == '-' && a[1] == '-') {
            long_opts.given = true;
            // The "--" itself is dropped; what follows is kept, including words that begin with
            // two dashes.
            if (a[2] == '\0') {  // "--": no long options after it
                scanning = false;
                continue;
            }
            if (!apply_long_option(i, argc, argv))
                return false;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    for (const std::string &c : long_opts.checks)
        if (!known_check(c))
            return usage_error("unknown check for", "--check=" + c);
    const std::string &results = long_opts.max_results;
    // Nine digits at most fit an unsigned long even of 32 bits, so max_sarif_results needs no
    // overflow test for them.
    if (results.empty() || results.size() > 9 ||
        results.find_first_not_of("0123456789") != std::string::npos)
        return usage_error("invalid value for", "--max-results=" + results);
    // Whole seconds, at most a day.
    const std::string &limit = long_opts.cpp_time_limit;
    // The length and digit tests come before std::stol, which throws on text without a number or
    // out of range. 86400 passes, 86401 does not, and an empty value is let through.
    if (!limit.empty() && (limit.size() > 5 || limit.find_first_not_of("0123456789") !=
                                                   std::string::npos || std::stol(limit) > 86400))
        return usage_error("invalid value for", "--cpp-time-limit=" + limit);
    // Done after the scan, so that the order of the options on the line does not matter.
    if (long_opts.recursive)
        long_opts.directories = true;
    if (long_opts.preprocess)
        long_opts.line_markers = true;
    return true;
}

// Takes a flag's value in words, and so can also turn a flag off, which the command line form
// cannot. It does not look at from_command_line: a caller that lets the command line win must ask
// given_on_command_line first.
std::string set_long_option(const std::string &name, const std::string &value)
{
    const LongOption *o = option_named(name);
    if (!o)
        return "unknown key";
    if (o->kind == FLAG) {
        if (value != "true" && value != "false")
            return "expects true or false";
        long_opts.*o->flag = value == "true";
        return "";
    }
    // Marks where the checks of this value begin, so that the error names one it brought. For
    // other options the size stays the same and the loop below does nothing.
    size_t checks_before = long_opts.checks.size();
    if (const char *problem = set_value(*o, value)) {
        // Listing the choices tells more than the words of set_value.
        if (o->choices && o->kind != CPP)
            return std::string("expects one of ") + o->choices;
        return problem;
    }
    for (size_t k = checks_before; k < long_opts.checks.size(); ++k)
        if (!known_check(long_opts.checks[k]))
            return "unknown check '" + long_opts.checks[k] + "'";
    return "";
}

bool given_on_command_line(const std::string &name)
{
    for (const std::string &n : long_opts.from_command_line)
        if (n == name)
            return true;
    return false;
}

// For a value from the command line, take_long_options has checked the digits; strtoul itself
// gives 0 for text without a number.
unsigned long max_sarif_results() { return strtoul(long_opts.max_results.c_str(), nullptr, 10); }

// "all" also turns on the check of the suppression directives. An unknown name is not reported; it
// gives false unless "all" is on.
bool check_enabled(const char *name)
{
    for (const std::string &c : long_opts.checks)
        if (c == name || c == "all")
            return true;
    return false;
}

void print_version(FILE *stream)
{
    // The year is cut from __cplusplus: 201703 / 100 is 2017, and % 100 leaves 17. Compiler name
    // and version are literals joined when compiling; clang is tested first because it defines
    // __GNUC__ as well.
    fprintf(stream, "quibolt 2.6 (C++%ld, %s)\n", (long)(__cplusplus / 100 % 100),
#if defined(__clang__)
            "clang " __clang_version__
#elif defined(__GNUC__)
            "g++ " __VERSION__
#else
            "unknown compiler"
#endif
    );
}

// Nothing ties this text to the table: names, choices and defaults are written out by hand and
// must be changed here together with the code. The adjacent literals are joined into one string,
// so each needs its own line break. fputs takes no format, so a percent sign would not need
// doubling.
void print_long_help(FILE *stream)
{
    fputs(
        "Usage: quibolt [OPTION]... [SWITCH]... [FILE]...\n"
        "Check Fortran 77 programs in fixed source form: each program unit, and across\n"
        "all the files of the run the calls, common blocks and the tree of calls.\n"
        "With no FILE, read standard input.  FILE.prj is a project file; a name\n"
        "without extension means FILE.prj when it exists, else FILE.f.\n"
        "\n"
        "Classic switches and settings, taken left to right (first three letters count):\n"
        "  -name / -noname     turn a switch on / off, e.g. -calltree, -f77, -portability,\n"
        "                      -declare, -division, -sixchar, -list, -symtab, -project,\n"
        "                      -library, -verbose, -novice, -pretty, -pure, -truncation\n"
        "  -array=0..3         check array arguments (3)\n"
        "  -columns=1..132     line length (72)\n"
        "  -common=0..3        common block strictness (3)\n"
        "  -usage=0..3         usage checks (3)\n"
        "  -output=FILE        report to a listing file (.lis)\n"
        "  -include=DIR        search DIR for include files\n"
        "  -help               the classic help screen with the defaults in force\n"
        "Every switch and setting may also be set as QUIBOLT_NAME in the environment.\n"
        "\n"
        "Long options, anywhere on the line, for the whole run:\n"
        "  --help              show this text and exit\n"
        "  --version           show the version and exit\n"
        "  --list-rules        show the rules (id, severity, switch, description) and exit\n"
        "  --format=FORMAT     report as text (classic, the default), gnu (one line per\n"
        "                      finding, FILE:LINE:COL: SEVERITY: MESSAGE [RULE]), json,\n"
        "                      sarif (SARIF 2.1.0), github (workflow annotations),\n"
        "                      gitlab (code quality JSON) or checkstyle (XML)\n"
        "  --sarif=FILE        also write the findings to FILE as SARIF 2.1.0\n"
        "  --json=FILE         also write the findings to FILE as JSON\n"
        "  --gitlab=FILE       also write GitLab's code quality report to FILE\n"
        "  --checkstyle=FILE   also write the findings to FILE as Checkstyle XML\n"
        "  --fail-on=LEVEL     exit 2 when a finding is at LEVEL or above: error,\n"
        "                      warning or none (the default: exit 0)\n"
        "  --include-findings=each|once  a finding in an include file for every\n"
        "                      module that includes it (each), or once with their number\n"
        "  --max-results=N     at most N SARIF results, the most severe first (25000)\n"
        "  --source-root=DIR   SARIF URIs relative to DIR, with a uriBaseId\n"
        "  --sarif-category=ID the SARIF run's automationDetails id\n"
        "  --ignore=RULE,...   leave these rules out of the findings and the exit status\n"
        "  --select=RULE,...   keep only these rules\n"
        "  --check=CHECK,...   more checks: labels, do, recursion, aliasing, flow,\n"
        "                      storage, save, usage, all (and suppressions:\n"
        "                      directives that silence nothing)\n"
        "  --std=DIALECT       classic (the default) or legacy: Fortran 77 as written\n"
        "                      after 1990, as gfortran accepts it in fixed form: every\n"
        "                      type with its size (INTEGER*8, COMPLEX*16, DOUBLE COMPLEX,\n"
        "                      CHARACTER lengths) compared across files, and the\n"
        "                      intrinsics of such code; \"strings\", ';', == /= < >,\n"
        "                      END SUBROUTINE name, RECURSIVE, EXIT, CYCLE, SELECT\n"
        "                      CASE, named DO and IF, :: declarations, REAL(8),\n"
        "                      CHARACTER(LEN=*), array sections and constructors; a\n"
        "                      MODULE, INTERFACE, TYPE, CONTAINS, USE, ALLOCATE,\n"
        "                      pointers and free-form files are reported as not\n"
        "                      checked and passed over; e.g. quibolt --std=legacy *.f\n"
        "  --default-integer=N, --default-real=N\n"
        "                      under --std=legacy: bytes of INTEGER/LOGICAL and of\n"
        "                      REAL (4 or 8), as -fdefault-integer-8/-fdefault-real-8\n"
        "  --capacity=N        multiply every table capacity by N; or TABLE=N,...\n"
        "                      with TABLE one of global, local, names, tokens, hash\n"
        "  --preprocess        run the C preprocessor on .F .FOR .F77 .FPP sources\n"
        "  --cpp=COMMAND       the preprocessor to run (cpp)\n"
        "  --define=NAME[=VAL], --undefine=NAME, --cpp-include=DIR\n"
        "                      passed to the preprocessor as -D, -U, -I\n"
        "  --line-markers      read '# N \"file\"' lines as line markers\n"
        "  --directories       a directory argument stands for its Fortran sources\n"
        "  --recursive         ... and those of its sub-directories\n"
        "  --files-from=FILE   read file names from FILE (- for standard input), one\n"
        "                      per line, after those of the command line\n"
        "  --call-graph=FILE   write the call graph as Graphviz DOT\n"
        "  --call-graph-commons  show the common blocks in the call graph\n"
        "  --cpp-time-limit=SECONDS  stop the preprocessor after this long (60; 0: no\n"
        "                      limit); the file then counts as not preprocessed\n"
        "  --config[=FILE]     read the configuration FILE (else quibolt.toml,\n"
        "                      .quibolt.toml or fpm.toml [extra.quibolt], here or\n"
        "                      above); with no FILE argument check its files\n"
        "  --no-config         read no configuration file\n"
        "  --show-config       show the settings in force and where each came from\n"
        "  --write-baseline=FILE  write the findings to FILE as a baseline\n"
        "  --baseline=FILE     leave out the findings the baseline FILE holds\n"
        "  --statistics        a count of the findings per rule instead of them\n"
        "  --lsp               run as a language server (LSP 3.17) on standard input\n"
        "                      and output, for editors; the other options and those\n"
        "                      the editor gives go to the checks\n"
        "  --declarations=DIR  write DIR/FILE.dcl for each source FILE: the type\n"
        "                      statements each program unit lacks under IMPLICIT NONE\n"
        "  --html=DIR          also write a browsable report of the run, a static\n"
        "                      site, into DIR (made if missing; a DIR that holds\n"
        "                      anything but an earlier site is refused)\n"
        "  --                  no long options after this\n"
        "\n"
        "Any long option reads the configuration file found; the command line\n"
        "overrides it.  A comment 'quibolt: ignore RULE,...' silences rules on its\n"
        "statement (or the next), 'quibolt: ignore-file RULE,...' in its file.\n"
        "\n"
        "Exit status: 0 when the run completes, 1 after a fatal condition (a table\n"
        "exhausted, an unreadable project file) or when output could not be written,\n"
        "2 for a usage error or, with --fail-on, when a finding reaches the level.\n"
        "No output is ever written over an input of the run or another output: it\n"
        "is refused, and an output is renamed into place only when it is whole.\n"
        "The value of an option that writes a file or a directory (--json, --sarif,\n"
        "--html, ...) goes after '=' when it looks like a Fortran file\n"
        "(--json=FILE): '--json main.f' is a usage error.\n"
        "\n"
        "The manual: man quibolt.\n",
        stream);
}
