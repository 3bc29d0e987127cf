// Weighing the findings at the end of the run: the directives in the
// source that silence some of them, and a baseline of the findings
// accepted earlier.  A baseline is JSON, one finding a line in a fixed
// order, so that it diffs well under version control; a finding is known
// in it by a fingerprint that survives edits elsewhere in its file.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "base/findings.h"

// What knows a finding across runs: never its line number.
struct Fingerprint {
    std::string file;     // relative to the directory of the baseline
    std::string unit;     // the program unit
    std::string rule;
    std::string message;  // without its line numbers
    std::string line_hash;  // of the finding's source line, blanks taken out
    unsigned occurrence = 1;  // among the findings equal in all the rest
};

// The message with the number of every "line N" taken out.
std::string message_without_line_numbers(const std::string &message);

// Reads the --baseline file; on a problem prints one line on standard
// error and returns false.
bool load_baseline(const std::string &file);
// No baseline loaded or weighed.
void reset_baseline();

// Marks the findings: those a directive silences, and under --baseline
// those the baseline holds; adds the findings about the directives
// themselves.  Once per run; settles the findings first.
void weigh_findings();

// Entries of the baseline that no finding of the run matched.
const std::vector<Fingerprint> &baseline_absent();
// How many findings the baseline left out.
size_t baseline_left_out();
// A path of the baseline as a path of the run (relative to the working
// directory where it lies below it).
std::string baseline_path_in_run(const std::string &path);

// The findings the outputs show, silenced or not: kept by --select,
// --ignore and the per-file ignores, in the order of the run.
std::vector<const Finding *> shown_findings();

// Claims `file` as the baseline the run writes, before anything is
// written; false after a message when it is an input of the run.
bool claim_baseline_output(const std::string &file);
// Writes the findings of the run that no directive silences as a baseline
// to `file`; false after a message when it is refused or cannot be written.
bool write_baseline_file(const std::string &file);
