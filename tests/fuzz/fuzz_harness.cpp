// How the fuzz targets run the program: each input in a forked child.
//
// The checker keeps every table in process-wide state, built once at
// start-up and grown for the whole run, and it ends fatal conditions (a
// table full, an unreadable project file) with exit().  Rather than teach
// every module to reset itself, each input runs the program's entry from
// the top in a fresh child of the fuzzing process, which is thrown away
// afterwards; the parent only waits for it.  Three things make this work
// with libFuzzer:
//
//  - exit() in the child must not reach libFuzzer's exit handler (it would
//    report "fuzz target exited").  The targets are linked with
//    --wrap=exit, and __wrap_exit below ends a child with _exit();
//  - libFuzzer learns what an input covered from the coverage counters in
//    the __sancov_cntrs section, which the child updates in its own copy of
//    memory.  The child copies them into a shared mapping as it ends, and
//    the parent adds them into its own counters before libFuzzer reads them;
//  - a fault in the child shows in the parent as a death by signal (the
//    sanitizers abort on error), and the parent aborts in turn.  A child
//    that hangs is caught by libFuzzer's -timeout in the parent; it dies
//    with the parent.  A child that grows past the memory limit aborts.
#include "fuzz_harness.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sanitizer/common_interface_defs.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/driver.h"

extern "C" {
// Bounds of the coverage counters, made by the linker.
extern uint8_t __start___sancov_cntrs[] __attribute__((weak));
extern uint8_t __stop___sancov_cntrs[] __attribute__((weak));

void __real_exit(int status);
void __wrap_exit(int status);

// Sanitizer reports end the process by abort(), which the parent sees.
const char *__asan_default_options() { return "abort_on_error=1:detect_leaks=0"; }
const char *__ubsan_default_options()
{
    return "abort_on_error=1:halt_on_error=1:print_stacktrace=1";
}
}

namespace fuzz {
namespace {

bool in_child;
uint8_t *shared_counters;
size_t counter_count;
int report_fd = -1;  // the fuzzer's own standard error, for sanitizer reports
long rss_limit_pages;

size_t counters_size()
{
    return __start___sancov_cntrs ? (size_t)(__stop___sancov_cntrs - __start___sancov_cntrs) : 0;
}

void hand_back_counters()
{
    if (shared_counters)
        memcpy(shared_counters, __start___sancov_cntrs, counter_count);
}

void take_child_counters()
{
    for (size_t i = 0; i < counter_count; ++i) {
        unsigned sum = (unsigned)__start___sancov_cntrs[i] + shared_counters[i];
        __start___sancov_cntrs[i] = (uint8_t)(sum > 255 ? 255 : sum);
    }
}

// Set up once: a scratch directory to work in, a clean environment (the
// program reads settings from QUIBOLT_* and INCLUDE), the shared counters.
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
    counter_count = counters_size();
    if (counter_count) {
        void *p = mmap(nullptr, counter_count, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                       -1, 0);
        shared_counters = p == MAP_FAILED ? nullptr : (uint8_t *)p;
    }
    const char *mb = getenv("QUIBOLT_FUZZ_RSS_MB");
    rss_limit_pages = (mb ? atol(mb) : 2048) * (1024 * 1024 / sysconf(_SC_PAGESIZE));
}

// Watches the child's resident memory; past the limit the run counts as a
// fault.
void *watch_memory(void *)
{
    for (;;) {
        usleep(20000);
        FILE *f = fopen("/proc/self/statm", "r");
        long size = 0, resident = 0;
        if (f) {
            if (fscanf(f, "%ld %ld", &size, &resident) != 2)
                resident = 0;
            fclose(f);
        }
        if (rss_limit_pages > 0 && resident > rss_limit_pages) {
            dprintf(report_fd, "quibolt fuzz: run grew past the memory limit\n");
            abort();
        }
    }
    return nullptr;
}

[[noreturn]] void run_child(const std::vector<std::string> &args)
{
    in_child = true;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // libFuzzer's handlers and death callback belong to the parent.
    for (int sig : {SIGABRT, SIGILL, SIGINT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXFSZ})
        signal(sig, SIG_DFL);
    __sanitizer_set_death_callback(nullptr);
    report_fd = dup(2);
    __sanitizer_set_report_fd((void *)(intptr_t)report_fd);
    int null_in = open("/dev/null", O_RDONLY), null_out = open("/dev/null", O_WRONLY);
    dup2(null_in, 0);
    dup2(null_out, 1);
    dup2(null_out, 2);
    pthread_t watcher;
    pthread_create(&watcher, nullptr, watch_memory, nullptr);

    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(strdup(a.c_str()));
    argv.push_back(nullptr);
    exit(quibolt_main((int)args.size(), argv.data()));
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
    if (shared_counters)
        memset(shared_counters, 0, counter_count);
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        perror("quibolt fuzz: fork");
        abort();
    }
    if (pid == 0)
        run_child(args);
    int status;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            perror("quibolt fuzz: waitpid");
            abort();
        }
    if (shared_counters)
        take_child_counters();
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        fprintf(stderr, "\nquibolt fuzz: killed by signal %d: %s\n", WTERMSIG(status),
                command_line(args).c_str());
    else
        fprintf(stderr, "\nquibolt fuzz: exit status %d: %s\n", WEXITSTATUS(status),
                command_line(args).c_str());
    abort();
}

}  // namespace fuzz

// exit() anywhere in the program: in a child, the end of the run.
extern "C" void __wrap_exit(int status)
{
    if (!fuzz::in_child)
        __real_exit(status);
    fflush(nullptr);
    fuzz::hand_back_counters();
    _exit(status);
}
