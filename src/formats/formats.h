// The findings of a run in the forms tools read: gnu (one line per finding,
// as compilers print them), json (one document) and sarif (SARIF 2.1.0).
// Reads the findings only; knows nothing of parsing.
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/findings.h"

void write_gnu(FILE *out);
void write_json(FILE *out);
void write_sarif(FILE *out);
// The form the language server reads (--lsp-findings): grouped by file,
// a line each.
void write_editor_findings(FILE *out);
// A count of the findings per rule, most frequent first, with the rule's
// severity and description.
void write_statistics(FILE *out);

// Writes the --json and --sarif files and, unless the format is text, the
// findings in that format on `out`.  False when a file cannot be written
// (reported on standard error).
bool write_findings_outputs(FILE *out);
// Claims the --json and --sarif files before the run writes anything;
// false after a message when one is refused.
bool claim_findings_files();

// The exit status --fail-on asks for: 2 when a kept finding is at the
// level or above, else 0.
int findings_exit_status();

// The artifact URI of a file name: relative to the working directory when
// the name is, percent-encoded.
std::string artifact_uri(const std::string &file);

// ---- For the other forms of the findings (ci_formats) ----

// The findings --select, --ignore (and the merging of include-file copies)
// keep, settled, in the order they were made.
std::vector<const Finding *> kept_findings();
Severity severity_of(const Finding &f);
// "error" for a finding whose rule is unknown.
const char *rule_id(const Finding &f);
// A problem of the run itself, or a finding with no file: no place in the
// source to show it at.
bool is_run_notification(const Finding &f);
// A file's path relative to --source-root, or to the working directory
// when no root was given; absolute when it lies elsewhere.
std::string project_path(const std::string &file);

// Stable fingerprints, given out one finding at a time in the order of
// the report: the same finding (rule, file, module, message without its
// line numbers) keeps its print when lines above it come and go; copies
// of it are told apart by their count.
struct Fingerprints {
    std::map<std::string, int> seen;
    std::string next(const Finding &f);
};
