// The program's entry and the per-file steps it runs.
#pragma once
#include "base/run.h"

void check_source_file(const char *name);
void open_report_file(const char *name);
void finish_run();
// Returns every table, counter, flag and stream of the checker to its
// start-up value, so that quibolt_main may run again in the same process:
// what the next run prints and writes is what it would in a process of its
// own.  Files claimed for writing and not committed are thrown away.
void reset_run();
void print_resource_report();
int quibolt_main(int argc, char **argv);
// What the run does when the heap is exhausted: the classic message, the
// wrap-up of findings and outputs, exit status 1.
[[noreturn]] void heap_exhausted();
