// Directories and file lists as sources of file names.
#include "driver/file_lists.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/findings.h"
#include "base/messages.h"
#include "base/outputs.h"
#include "base/run.h"
#include "base/text_arena.h"

namespace fs = std::filesystem;

// Names and paths live to the end of the run, so they are never freed
// one by one.
static TextArena kept_names;
static const char *kept(const std::string &s) { return kept_names.copy(s); }

void forget_listed_names() { kept_names.clear(); }

// A failed stat counts as no directory, so a missing name is left for the caller to treat as a
// file.
bool is_directory(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_fortran_source(const std::string &name, bool preprocessed)
{
    for (const char *ext : {".f", ".for", ".f77", ".fpp"}) {
        if (!preprocessed && strcmp(ext, ".fpp") == 0)
            continue;
        // The suffix alone is no source name.
        if (name.size() > strlen(ext) && ends_with_extension(name.c_str(), ext))
            return true;
    }
    return false;
}

bool directory_sources(const char *dir, bool recursive, bool preprocessed,
                       std::vector<const char *> &names)
{
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    if (ec)
        return false;
    struct Entry {
        std::string name;
        bool directory;
    };
    std::vector<Entry> entries;
    for (; it != end; it.increment(ec)) {
        if (ec)
            return false;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code e2;
        if (it->is_directory(e2)) {
            if (recursive && !it->is_symlink(e2))
                entries.push_back({name, true});
        } else if (it->is_regular_file(e2) && is_fortran_source(name, preprocessed)) {
            entries.push_back({name, false});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.name < b.name; });
    std::string prefix = dir;
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    for (const Entry &e : entries) {
        std::string path = prefix + e.name;
        if (e.directory) {
            if (!directory_sources(path.c_str(), recursive, preprocessed, names)) {
                problem(Msg::cannot_open_directory, path.c_str(), 0, path);
            }
        }
        else
            names.push_back(kept(path));
    }
    return true;
}

// No path is longer than this; a longer line is no file name but the sign
// of a list that is no list (a binary file, a device).
static const size_t LONGEST_NAME = PATH_MAX;

bool read_file_list(const char *list, std::vector<const char *> &names)
{
    bool from_stdin = strcmp(list, "-") == 0;
    FILE *f = from_stdin ? stdin : fopen(list, "r");
    if (!f)
        return false;
    // A list is a file or a pipe: a directory reads as nothing, and a device
    // such as /dev/zero never ends.
    struct stat st;
    if (!from_stdin && fstat(fileno(f), &st) == 0 &&
        !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
        fclose(f);
        return false;
    }
    note_input_stream(f, list);
    std::string line;
    unsigned line_number = 1;
    bool too_long = false;
    int c;
    do {
        c = getc(f);
        // A NUL ends a name as a newline does (find -print0, xargs -0).
        if (c != '\n' && c != '\0' && c != EOF) {
            if (line.size() < LONGEST_NAME)
                line += (char)c;
            else
                too_long = true;
            continue;
        }
        if (too_long) {
            problem(Msg::file_list_line_too_long, list, line_number, list, line_number);
        } else {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                names.push_back(kept(line));
        }
        line.clear();
        too_long = false;
        line_number++;
    } while (c != EOF);
    if (!from_stdin)
        fclose(f);
    return true;
}
