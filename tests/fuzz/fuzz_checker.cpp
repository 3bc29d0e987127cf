// Fuzz target: the whole checker on one source file.  The first byte of the
// input chooses the switches, the rest is the Fortran text:
//   0  none;
//   1  every check, report and debug dump;
//   2  -project, then the project file written is read back, which must
//      succeed whenever the first run ended normally;
//   3  the "no" forms and the other ends of the settings;
//   4  every check of --check, with the findings as SARIF;
//   5  legacy code (--std=legacy);
//   6  legacy code with every check, report and debug dump;
//   7  every other output at once (site, declarations, CI formats, a
//      baseline), then a run against the baseline written, which must
//      read it whenever the first run ended normally.
//   8  every check with line markers, the findings as JSON to a file and
//      one line each on standard output;
//   9  legacy code with every check and line markers, the findings once
//      as SARIF to a file, with the listing and the symbol tables;
//  10  legacy code with line markers, the findings on GitHub's lines and
//      as JSON, the call tree and every usage report;
//  11  tables of a small capacity, so that runs end as the tables fill
//      up, with every check and the findings as JSON.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_harness.h"

namespace {

const std::vector<std::string> option_sets[] = {
    {},
    {"-f77", "-portability", "-calltree", "-symtab", "-list", "-declare", "-division",
     "-sixchar", "-usage=3", "-array=3", "-common=3", "-novice", "-hashtable", "-global",
     "-local", "-tokens", "-grammar", "-debug", "-resources"},
    {"-project"},
    {"-noverbose", "-nopretty", "-noextern", "-nolinebreak", "-notruncation", "-nohollerith",
     "-nopure", "-library", "-columns=132", "-usage=0", "-array=0", "-common=0", "-calltree"},
    {"--check=all", "--format=sarif"},
    {"--std=legacy"},
    {"--std=legacy", "--check=all", "-f77", "-portability", "-symtab", "-list", "-declare",
     "-usage=3", "-array=3", "-common=3", "-tokens", "-grammar", "-debug", "-nolinebreak"},
    {"--check=all,suppressions", "--include-findings=once", "--html=site", "--declarations=dcl",
     "--format=github", "--gitlab=g.json", "--checkstyle=c.xml", "--sarif=s.sarif",
     "--max-results=3", "--source-root=..", "--write-baseline=base.json"},
    {"--check=all", "--line-markers", "--json=f.json", "--format=gnu"},
    {"--std=legacy", "--check=all", "--line-markers", "--sarif=s.sarif", "--include-findings=once",
     "-list", "-symtab"},
    {"--std=legacy", "--line-markers", "--format=github", "--json=f.json", "-calltree",
     "-usage=3"},
    {"--capacity=tokens=40,local=30,global=20,names=600,hash=100", "--check=all",
     "--json=f.json"},
};

constexpr size_t OUTPUTS_SET = 7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    size_t set = data[0] % (sizeof option_sets / sizeof option_sets[0]);
    fuzz::remove_file("a.prj");
    fuzz::remove_file("base.json");
    fuzz::write_input("a.f", data + 1, size - 1);
    std::vector<std::string> args{"quibolt"};
    args.insert(args.end(), option_sets[set].begin(), option_sets[set].end());
    args.push_back("a.f");
    int status = fuzz::run_program(args);
    if (set == 2 && status == 0 && fuzz::run_program({"quibolt", "-calltree", "a.prj"}) != 0) {
        fprintf(stderr, "\nquibolt fuzz: the project file written cannot be read back\n");
        abort();
    }
    if (set == OUTPUTS_SET && status == 0 &&
        fuzz::run_program({"quibolt", "--check=all,suppressions", "--include-findings=once",
                           "--baseline=base.json", "--statistics", "a.f"}) != 0) {
        fprintf(stderr, "\nquibolt fuzz: the baseline written cannot be read back\n");
        abort();
    }
    return 0;
}
