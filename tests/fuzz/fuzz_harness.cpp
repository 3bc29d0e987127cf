// How the fuzz targets run the program: each input in the fuzzing process
// itself, the run's state put back by reset_run before the next one.
//
// A fatal condition (a table full, an unreadable project file) ends a run
// by an exception that quibolt_main catches, so a run always returns its
// status.  exit() is no longer called anywhere a run goes: the targets are
// linked with --wrap=exit, and __wrap_exit below treats a call of exit()
// during a run as a fault.
//
// Nothing of a run needs a fork of the harness.  What the program itself
// runs as child processes stays out of the option sets: the C preprocessor
// (--preprocess), the language server (--lsp) and its checks.  The HTML
// site renders its call graphs with Graphviz's dot, as child processes of
// the run, where dot is installed.  libFuzzer's -timeout and -rss_limit_mb
// and the leak check after each input work on the fuzzing process itself.
#include "fuzz_harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/driver.h"

extern "C" {
void __real_exit(int status);
void __wrap_exit(int status);

// A sanitizer report ends the process by abort(), which libFuzzer catches
// with the input that caused it.
const char *__asan_default_options() { return "abort_on_error=1"; }
const char *__ubsan_default_options()
{
    return "abort_on_error=1:halt_on_error=1:print_stacktrace=1";
}
}

namespace fuzz {
namespace {

bool in_run;
int null_in = -1, null_out = -1;
int fuzzer_out = -1, fuzzer_err = -1;  // the fuzzer's own output and error

// Set up once: a scratch directory to work in, a clean environment (the
// program reads settings from QUIBOLT_* and INCLUDE).
void set_up()
{
    static bool done;
    if (done)
        return;
    done = true;
    const char *tmp = getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/quibolt-fuzz-XXXXXX";
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0) {
        perror("quibolt fuzz: scratch directory");
        abort();
    }
    std::vector<std::string> names;
    for (char **e = environ; *e; ++e)
        if (strncmp(*e, "QUIBOLT_", 8) == 0)
            names.emplace_back(*e, strcspn(*e, "="));
    for (const std::string &n : names)
        unsetenv(n.c_str());
    unsetenv("INCLUDE");
    null_in = open("/dev/null", O_RDONLY);
    null_out = open("/dev/null", O_WRONLY);
    fuzzer_out = dup(1);
    fuzzer_err = dup(2);
    if (null_in < 0 || null_out < 0 || fuzzer_out < 0 || fuzzer_err < 0) {
        perror("quibolt fuzz: descriptors");
        abort();
    }
    // Reports go where the fuzzer's own messages go, past the run's
    // standard error.
    __sanitizer_set_report_fd((void *)(intptr_t)fuzzer_err);
}

std::string command_line(const std::vector<std::string> &args)
{
    std::string text = "quibolt";
    for (size_t i = 1; i < args.size(); ++i)
        text += " " + args[i];
    return text;
}

}  // namespace

void write_input(const char *name, const uint8_t *data, size_t size)
{
    set_up();
    // A new file each time: truncating one the file system holds dirty
    // pages of makes it write them out first.
    unlink(name);
    FILE *f = fopen(name, "wb");
    if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0) {
        perror("quibolt fuzz: writing the input");
        abort();
    }
}

void remove_file(const char *name)
{
    set_up();
    unlink(name);
}

int run_program(const std::vector<std::string> &args)
{
    set_up();
    std::vector<std::string> texts = args;
    std::vector<char *> argv;
    for (std::string &a : texts)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    fflush(nullptr);
    dup2(null_in, 0);
    dup2(null_out, 1);
    dup2(null_out, 2);
    in_run = true;
    int status = quibolt_main((int)texts.size(), argv.data());
    in_run = false;
    // The run gives back what it took before the input ends: libFuzzer
    // looks for leaks after an input that took more than it gave back.
    reset_run();
    fflush(nullptr);
    dup2(fuzzer_out, 1);
    dup2(fuzzer_err, 2);
    if (status == 0 || status == 1)
        return status;
    fprintf(stderr, "\nquibolt fuzz: exit status %d: %s\n", status, command_line(args).c_str());
    abort();
}

}  // namespace fuzz

// exit() during a run: a fatal condition that does not unwind to the
// driver.
extern "C" void __wrap_exit(int status)
{
    if (fuzz::in_run) {
        dprintf(fuzz::fuzzer_err, "\nquibolt fuzz: exit(%d) called during a run\n", status);
        abort();
    }
    __real_exit(status);
}
