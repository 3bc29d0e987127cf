// Run-wide state under every module: the report and file streams, the names
// of the files being read, the per-file counts and the include search path.
#pragma once
#include <cstdio>
#include <string>

extern FILE *report_stream;   // banner, messages, listing, reports
// The -debug lines: standard output, past any listing; nowhere when
// standard output holds a findings document.
extern FILE *debug_stream;
extern FILE *source_stream;   // the file being read
extern FILE *project_stream;  // project file being written, or nullptr
extern unsigned file_error_count;
extern unsigned file_warning_count;
extern const char *source_file_name;   // the file named on the command line
extern const char *reading_file_name;  // the file being read now (maybe an include file)

struct IncludeDir {
    IncludeDir *next;
    const char *dir;
};
extern IncludeDir *include_dirs;
void add_include_dir(const char *dir);

// No file named or being read, the per-file counts at zero, no include
// directory and no stand-in texts: as before the first file of a run.
// The streams stay as they are.
void reset_run_files();

// A fatal condition ends the run where it is met: end_run throws RunEnded,
// and the driver, which catches it, winds the run up (the findings, the
// outputs) and ends with `status`.  Nothing between the two catches it.
struct RunEnded {
    int status;
};
[[noreturn]] void end_run(int status);

// Clash count of the intrinsic hash table, kept for the resource report.
extern unsigned long intrinsic_clash_count;

// Opens a file for reading; a directory opens on most systems but reads as
// nothing, so it does not count as a file.  Nor does anything else that is
// not a regular file (a FIFO may never end, /dev/zero never does), unless
// it is the standard input.
FILE *open_for_reading(const char *name);
// True when `name` exists and is neither a regular file nor a directory.
bool is_special_file(const char *name);

// Texts that stand in place of files: an editor's unsaved buffers, each
// kept in a file of its own.  open_for_reading of a name that leads to one
// of the paths (made absolute from the working directory, "." and ".."
// taken out) opens its stand-in instead, so messages keep the name as the
// run was given it.  Reads the pairs from `list`: a line with the path, a
// line with the stand-in.  False when the list cannot be read.
bool read_buffer_overlay(const char *list);
// The absolute path of a name, "." and ".." taken out without asking the
// file system.
std::string absolute_lexical_path(const std::string &name);

// File names: extensions and case-blind comparison.
const char *with_default_extension(const char *name, const char *ext);
const char *with_extension(const char *name, const char *ext);
bool ends_with_extension(const char *name, const char *ext);
int same_text_ignoring_case(const char *a, const char *b);
// The index of the '.' that starts the extension of name, or -1.
long extension_start(const char *name);
