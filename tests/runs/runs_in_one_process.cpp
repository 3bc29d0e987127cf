// Runs the checker several times in one process, as a library user or an
// in-process fuzzer does: reset_run between runs.  Each run's standard
// output, standard error and exit status go to files, for comparison with
// the same runs made one process each.
//
// Usage: runs_in_one_process PREFIX ARGS... [-- ARGS...]...
// Run N (from 1) writes PREFIX.N.stdout, PREFIX.N.stderr, PREFIX.N.status;
// standard input is /dev/null.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "driver/driver.h"

static void redirect(int fd, const std::string &file)
{
    int f = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (f < 0 || dup2(f, fd) < 0) {
        perror(file.c_str());
        _exit(2);
    }
    close(f);
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: runs_in_one_process PREFIX ARGS... [-- ARGS...]...\n");
        return 2;
    }
    std::string prefix = argv[1];
    std::vector<std::vector<std::string>> runs(1);
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "--") == 0)
            runs.emplace_back();
        else
            runs.back().push_back(argv[i]);
    }
    int saved_out = dup(1), saved_err = dup(2);
    int null_in = open("/dev/null", O_RDONLY);
    dup2(null_in, 0);
    for (size_t n = 0; n < runs.size(); n++) {
        std::string base = prefix + "." + std::to_string(n + 1);
        std::vector<std::string> args{"quibolt"};
        args.insert(args.end(), runs[n].begin(), runs[n].end());
        std::vector<char *> run_argv;
        for (std::string &a : args)
            run_argv.push_back(a.data());
        run_argv.push_back(nullptr);

        fflush(nullptr);
        redirect(1, base + ".stdout");
        redirect(2, base + ".stderr");
        if (n > 0)
            reset_run();
        int status = quibolt_main((int)args.size(), run_argv.data());
        fflush(nullptr);
        dup2(saved_out, 1);
        dup2(saved_err, 2);
        FILE *s = fopen((base + ".status").c_str(), "w");
        if (!s || fprintf(s, "%d\n", status) < 0 || fclose(s) != 0) {
            perror(base.c_str());
            return 2;
        }
    }
    return 0;
}
