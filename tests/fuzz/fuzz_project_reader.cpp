// Fuzz target: the project file reader, and the cross-module checks and the
// call tree over whatever it merged into the global table.  The input is the
// project file; its length decides whether -library is in force.
#include <cstddef>
#include <cstdint>

#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::write_input("a.prj", data, size);
    std::vector<std::string> args{"quibolt", "-calltree", "-global", "-usage=3", "-array=3"};
    if (size % 2)
        args.push_back("-library");
    args.push_back("a.prj");
    fuzz::run_program(args);
    return 0;
}
