// Shared by the fuzz targets: one run of the whole program on a file made
// from the fuzz input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Writes `size` bytes to `name` in the scratch directory the harness works
// in (the current directory of the process).
void write_input(const char *name, const uint8_t *data, size_t size);
// Removes a file that an earlier input may have left behind.
void remove_file(const char *name);

// Runs the program's entry with these arguments (the program name comes
// first) in this process, then reset_run, with standard input, output and
// error on /dev/null, and returns its exit status.  A run that ends with a
// status other than 0 or 1 aborts the fuzzing process, so that libFuzzer
// keeps the input as a crash.
int run_program(const std::vector<std::string> &args);

}  // namespace fuzz
