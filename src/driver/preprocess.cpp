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
#include <cstring>
#include <string>
#include <vector>

#include "base/findings.h"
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
    fprintf(stderr, "Cannot preprocess file %s: %s\n", name, why.c_str());
    record_problem(name, 0, "Cannot preprocess file %s: %s", name, why.c_str());
}

FILE *preprocess_source(const char *name)
{
    std::string command = long_opts.cpp_command.empty() ? "cpp" : long_opts.cpp_command;
    std::vector<std::string> args = {command, "-traditional-cpp"};
    args.insert(args.end(), long_opts.cpp_args.begin(), long_opts.cpp_args.end());
    args.push_back(name);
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
    pid_t pid;
    int err = posix_spawnp(&pid, command.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        preprocess_failed(name, command + ": " + strerror(err));
        fclose(out);
        return nullptr;
    }
    int status;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            preprocess_failed(name, command + ": " + strerror(errno));
            fclose(out);
            return nullptr;
        }
    }
    std::string why;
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
