// The C preprocessor as a child process: "cpp -traditional-cpp [-D/-U/-I
// values] FILE", run from an argument vector with no shell in between, so
// that no file name or value is ever read as shell text.  It writes into an
// unnamed temporary file, which is read once its exit status says the
// output is whole; its own messages go to standard error as they come.
#include "driver/preprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <string>
#include <vector>

#include "base/findings.h"
#include "base/messages.h"
#include "base/long_options.h"

extern char **environ;

bool has_preprocessor_suffix(const char *name)
{
    static const char *const suffixes[] = {".F", ".FOR", ".F77", ".FPP"};
    size_t n = strlen(name);
    for (const char *s : suffixes) {
        size_t k = strlen(s);
        if (n > k && strcmp(name + n - k, s) == 0)
            return true;
    }
    return false;
}

static void preprocess_failed(const char *name, const std::string &why)
{
    problem(Msg::cannot_preprocess, name, 0, name, why);
}

long preprocessor_time_limit()
{
    const std::string &v = long_opts.cpp_time_limit;
    return v.empty() ? DEFAULT_PREPROCESSOR_TIME_LIMIT : strtol(v.c_str(), nullptr, 10);
}

// The preprocessor runs in a group of its own, out of reach of the
// terminal's Ctrl-C: a signal that ends the run while it waits ends the
// preprocessor's group too, and then the run as it would have.
static volatile sig_atomic_t waited_group;
static const int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
static const size_t ending_signal_count = sizeof ending_signals / sizeof *ending_signals;
static struct sigaction before_wait[ending_signal_count];

// The signal goes on, on return, to what was in place before the wait
// (the removal of temporary outputs, or the default action).
static void end_with_group(int sig)
{
    if (waited_group > 0)
        kill(-(pid_t)waited_group, SIGKILL);
    for (size_t i = 0; i < ending_signal_count; i++)
        if (ending_signals[i] == sig)
            sigaction(sig, &before_wait[i], nullptr);
    raise(sig);
}

struct GroupEndsWithRun {
    explicit GroupEndsWithRun(pid_t group)
    {
        waited_group = group;
        struct sigaction act = {};
        act.sa_handler = end_with_group;
        sigemptyset(&act.sa_mask);
        for (size_t i = 0; i < ending_signal_count; i++) {
            sigaction(ending_signals[i], nullptr, &before_wait[i]);
            // A signal ignored when the run started (nohup) stays ignored.
            if (before_wait[i].sa_handler != SIG_IGN)
                sigaction(ending_signals[i], &act, nullptr);
        }
    }
    ~GroupEndsWithRun()
    {
        for (size_t i = 0; i < ending_signal_count; i++)
            sigaction(ending_signals[i], &before_wait[i], nullptr);
        waited_group = 0;
    }
};

// Waits for the child, no longer than the time limit (0: no limit); past it
// the child's group is killed.  False with the reason after ": " or " ...".
static bool wait_within_limit(pid_t pid, int *status, std::string *why)
{
    GroupEndsWithRun guard(pid);
    long limit = preprocessor_time_limit();
    struct timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    long pause_ns = 1000000;  // 1 ms at first, up to 50 ms
    for (;;) {
        pid_t done = waitpid(pid, status, limit > 0 ? WNOHANG : 0);
        if (done == pid)
            return true;
        if (done < 0 && errno != EINTR) {
            *why = std::string(": ") + strerror(errno);
            return false;
        }
        if (done == 0) {
            clock_gettime(CLOCK_MONOTONIC, &now);
            if (now.tv_sec - start.tv_sec + (now.tv_nsec - start.tv_nsec) / 1e9 >= (double)limit) {
                kill(-pid, SIGKILL);
                kill(pid, SIGKILL);
                while (waitpid(pid, status, 0) < 0 && errno == EINTR) {
                }
                *why = " did not finish within " + std::to_string(limit) + " second" +
                       (limit == 1 ? "" : "s") + " (see --cpp-time-limit)";
                return false;
            }
            struct timespec pause = {0, pause_ns};
            nanosleep(&pause, nullptr);
            pause_ns = pause_ns * 2 > 50000000 ? 50000000 : pause_ns * 2;
        }
    }
}

FILE *preprocess_source(const char *name)
{
    std::string command = long_opts.cpp_command.empty() ? "cpp" : long_opts.cpp_command;
    std::vector<std::string> args = {command, "-traditional-cpp"};
    args.insert(args.end(), long_opts.cpp_args.begin(), long_opts.cpp_args.end());
    // A file name is never an option: "-oVICTIM.F" would tell cpp where to
    // write.
    args.push_back(name[0] == '-' ? std::string("./") + name : std::string(name));
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    FILE *out = tmpfile();
    if (!out) {
        preprocess_failed(name, std::string("no temporary file: ") + strerror(errno));
        return nullptr;
    }
    fflush(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(out), 1);
    // A group of its own, so that a preprocessor stopped at its time limit
    // takes the programs it started (cc1) with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid;
    int err = posix_spawnp(&pid, command.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (err != 0) {
        preprocess_failed(name, command + ": " + strerror(err));
        fclose(out);
        return nullptr;
    }
    int status;
    std::string why;
    if (!wait_within_limit(pid, &status, &why)) {
        preprocess_failed(name, command + why);
        fclose(out);
        return nullptr;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        why = command + ": could not be run";
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        why = command + " exited with status " + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        why = command + " killed by signal " + std::to_string(WTERMSIG(status));
    if (!why.empty()) {
        preprocess_failed(name, why);
        fclose(out);
        return nullptr;
    }
    rewind(out);
    return out;
}
