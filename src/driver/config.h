// The configuration file of a program: quibolt.toml or .quibolt.toml, or
// the [extra.quibolt] table of an fpm.toml, found by looking upward from
// the working directory (or named with --config=FILE).  Only a run with a
// long option reads one, and not under --no-config; the command line
// overrides it.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct Configuration {
    std::string file;  // as shown in messages; empty when there is none
    std::string path;  // absolute
    std::vector<std::string> switches;  // classic switches, before the command line's
    std::vector<std::string> files;     // the program's files, when the command line names none
};

// Finds and reads the configuration and sets the long options the command
// line left alone.  False after a usage error on standard error (the file,
// the line and the key).
bool load_configuration(Configuration &config);
// Forgets where the settings of the file read last stood.
void reset_configuration();

// The settings in force and where each came from (--show-config).
void print_configuration(FILE *out, const Configuration &config,
                         const std::vector<std::string> &command_switches,
                         const std::vector<std::string> &command_files);
