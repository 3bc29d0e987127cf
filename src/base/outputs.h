// The one owner of every file a run writes.  No output may destroy an input
// of the run, nor another output of the same run, under any spelling of its
// name: each output is claimed by name and role, checked by file identity
// (device and inode) against every input registered so far and against the
// other claims, and written to a temporary file in its own directory that
// takes the output's name only when the run ends with the output whole.
// An input registered after an output was claimed (an include file met
// late in the run) still protects itself: the output is refused then, and
// its temporary file is thrown away.
//
// How an output uses it (a listing, a findings file, a call graph, ...):
//
//     OutputFile *out = claim_output(name, "the call graph");
//     if (!out)                     // refused: the message is out already
//         return false;
//     FILE *f = open_output(out);   // nullptr: errno says why; the caller
//     if (!f) ...                   //   prints its own "cannot open" line
//     ... write to f ...
//     int error;
//     if (!close_output(out, &error)) ...   // a write failed: errno value
//
// and nothing more: the driver commits every output that was closed whole
// when the run ends (commit_outputs), and on a fatal exit as well.  Claim as
// early as the name is known (refusals come before anything is written);
// claiming the same name in the same role again returns the same claim, so
// the writer may claim again where it writes.  Inputs register themselves
// where they are opened (note_input_stream), or by name when they are known
// before they are opened (note_planned_input).
#pragma once
#include <cstdio>
#include <string>

struct OutputFile;

// Registers the exit hook; called once at start-up, before any other
// exit hook that may still write an output.  A signal that ends the run
// (INT, TERM, HUP, QUIT, PIPE, where not ignored or handled already)
// removes the temporary files first; no output is renamed into place then.
void start_outputs();

// An input the run reads, open on `stream` (standard input included).  An
// output claimed already on the same file is refused now.
void note_input_stream(FILE *stream, const char *name);
// A file the run will read, by name (nothing when it does not exist).
void note_planned_input(const char *name);

// True when `name` is, under any name, a file registered as an input of
// the run: a writer that removes files of its own (a stale page of a site)
// asks first.
bool is_input_of_run(const char *name);

// Claims `name` for writing in `role`, a noun phrase that the refusal of a
// later claim names ("the listing", "the JSON findings").  nullptr after a
// message on standard error (and a finding) when the file is an input of
// the run or claimed already in another role, or when this claim was
// refused before.
OutputFile *claim_output(const std::string &name, const std::string &role);

// Claims are made on one thread; once made, different outputs may be
// opened, written and closed on different threads at once.

// The stream the output is written on: a temporary file beside it, or the
// file itself when it is not a regular file (a device, a FIFO) or its
// directory takes no new files.  nullptr with errno set when it cannot be
// opened.
FILE *open_output(OutputFile *out);
// Flushes and closes the stream.  False with *error set (an errno value,
// 0 when unknown) when any write to it failed; the output is then dropped.
bool close_output(OutputFile *out, int *error);
// The name the output was claimed under.
const char *output_name(const OutputFile *out);
// Says on standard error that `what` could not be written (reason: an
// errno value, 0 unknown); no finding, as the findings are out by then.
void print_write_failure(const std::string &what, int reason);

// Renames every output closed whole into place; an output still open is
// flushed and closed first.  Prints a message for each that cannot be.
void commit_outputs();

// True once an output was refused or lost.
bool outputs_lost();

// Forgets every claim and input, and throws away the files of the claims
// not committed (between runs in one process, and for tests).
void reset_outputs();
