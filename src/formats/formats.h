// The findings of a run in the forms tools read: gnu (one line per finding,
// as compilers print them), json (one document) and sarif (SARIF 2.1.0).
// Reads the findings only; knows nothing of parsing.
#pragma once
#include <cstdio>
#include <string>

void write_gnu(FILE *out);
void write_json(FILE *out);
void write_sarif(FILE *out);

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
