// Findings: every message a run reports, kept as a record that tools can
// read.  The printers of the catalogue (messages.h) record them here as
// they print them, each with its rule; the formats (gnu, json, sarif) read
// them at the end of the run.  Nothing is recorded unless a long option
// asks for findings.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

enum class Severity : uint8_t { note, warning, error };

// Which printer made the message; with its text it picks the rule.
enum class FindingKind : uint8_t {
    error,        // emit_error
    warning,      // emit_warning
    nonstandard,  // emit_nonstandard
    nonportable,  // emit_nonportable
    report,       // the module report and the cross-module checks
    problem,      // a file or an option the run could not use
    fatal,        // a condition that ends the run
};

// A place in a file: line 0 when unknown, col 0 when unknown.
struct Place {
    std::string file;
    unsigned line = 0;
    unsigned col = 0;
    std::string module;
    std::string text;  // for a related place: its own words ("Dummy type real ...")
};

struct Rule {
    const char *id;
    Severity severity;
    const char *option;       // the switch or setting that controls it
    const char *description;  // one line, for SARIF and the documentation
};

// A finding measured against a baseline: not compared (no baseline), not
// in it, or in it.
enum class BaselineState : uint8_t { none, new_finding, unchanged };

struct Finding {
    FindingKind kind;
    std::string message;   // as printed; made one line when the run ends
    Place at;              // the primary place (file empty: none)
    bool located = false;  // `at` was given; otherwise it comes from `related`
    std::vector<Place> related;
    const Rule *rule = nullptr;  // set when the run ends
    // Set when the findings are weighed at the end of the run: the
    // directive in the source that silences it (file empty: none), and
    // where it stands against the baseline.
    Place suppressed_by;
    BaselineState baseline = BaselineState::none;
    // A finding in an include file is made again in every module that
    // includes it; the structured forms show it once.  `modules` counts
    // the modules that made it (on the first copy), `repeat` marks the
    // other copies.  Set when the run ends.
    unsigned modules = 1;
    bool repeat = false;
    // The file named on the command line that was being checked when a
    // message about its lines was printed (empty for the reports of the
    // run's end): a message in an include file belongs to one includer.
    std::string source;
};

// An include file the run read, and the file named on the command line
// that included it (directly or through another include file).
struct IncludeRead {
    std::string path;
    std::string source;
};

// ---- Recording ----

// True once the run records findings (set by start_findings).
extern bool findings_on;
void start_findings();
// Forgets every finding and file (for tests).
void reset_findings();

// The message layer: a message of `kind` at the current file; col as the
// message operations take it (999 whole statement, 0 statement end).
// With a rule, the finding has it; without, the text picks it when the run
// ends.
void record_message(FindingKind kind, unsigned line, unsigned col, const char *text,
                    const Rule *rule = nullptr);
// The same for a line of a named file read earlier.
void record_message_in(FindingKind kind, const char *file, unsigned line, unsigned col,
                       const char *text, const Rule *rule = nullptr);
// The messages of the module that ends now, recorded without a module,
// belong to it.
void findings_module_done(const char *module);

// printf into a string of whatever length it needs.
std::string format_text(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The same, of arguments already taken (args is used up).
std::string format_text_v(const char *format, va_list args);

// Appends text to the message recorded last, as it stands.
void append_finding(const char *format, ...) __attribute__((format(printf, 1, 2)));
// A place the message recorded last names, with its own words.
void finding_place(const char *text, const char *module, const char *file, unsigned line);
// A finding of a catalogue row (messages.h) with its rule: without a place
// (finding_place adds them), or at a file and line (line 0: the whole
// file) of a module.  The line breaks and blanks that frame the printed
// text go.
void record_row(FindingKind kind, const Rule *rule, std::string text);
void record_row_at(FindingKind kind, const Rule *rule, std::string text, const char *file,
                   unsigned line, const char *module);
// A file the run read.
void record_file(const char *name);
// An include file opened under `path` while the current source is read.
void record_include(const char *path);
// A finding made whole by its maker (the rule set), recorded as it is.
void record_finding(Finding f);

// ---- Reading, at the end of the run ----

// Puts every finding in its final form: one-line message, rule, primary
// place.  Idempotent.
void settle_findings();
const std::deque<Finding> &all_findings();
const std::vector<std::string> &files_read();
const std::vector<IncludeRead> &includes_read();
// The findings for marking them (suppressed, baseline) once they are settled.
std::deque<Finding> &findings_to_mark();
// The findings --select and --ignore keep, each once, and the per-file
// ignores of the configuration.
bool finding_kept(const Finding &f);

// ---- Rules (rules.cpp) ----

// The rule of a finding that no catalogue row made.
const Rule *generic_rule_of(FindingKind kind);
const Rule *find_rule(const std::string &id);
const std::vector<const Rule *> &every_rule();
const char *severity_name(Severity s);
// The rule table, a rule a line: id, severity, the switch that controls it,
// description (for --list-rules).
void print_rule_table(FILE *stream);

// Version of the tool as the structured formats report it.
constexpr const char *TOOL_NAME = "quibolt";
constexpr const char *TOOL_VERSION = "2.6";
