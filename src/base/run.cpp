// Run-wide state and the file-name helpers every module may use.
#include "base/run.h"
#include "base/paths.h"
#include "base/text_arena.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

FILE *report_stream;
FILE *debug_stream = stdout;
FILE *source_stream;
FILE *project_stream;
unsigned file_error_count;
unsigned file_warning_count;
const char *source_file_name;
const char *reading_file_name;
IncludeDir *include_dirs;
unsigned long intrinsic_clash_count;

void end_run(int status) { throw RunEnded{status}; }

// Names and paths live to the end of the run: kept here, never freed one
// by one.
static TextArena kept_texts;
static const char *new_text(const std::string &s) { return kept_texts.copy(s); }

// The index of the '.' that starts the extension of name, or -1.  The search
// runs back from the last character to the second and stops at the first
// '.' or '/'; a '/' means the dot, if any, is in a directory part.
long extension_start(const char *name)
{
    long n = (long)strlen(name);
    if (n == 0)
        return -1;
    long i = n - 1;
    while (i > 0 && name[i] != '.' && name[i] != '/')
        i--;
    return name[i] == '.' ? i : -1;
}

const char *with_default_extension(const char *name, const char *ext)
{
    if (extension_start(name) >= 0)
        return name;
    return new_text(std::string(name) + ext);
}

const char *with_extension(const char *name, const char *ext)
{
    long dot = extension_start(name);
    std::string base = dot >= 0 ? std::string(name, (size_t)dot) : std::string(name);
    return new_text(base + ext);
}

bool ends_with_extension(const char *name, const char *ext)
{
    size_t n = strlen(name), e = strlen(ext);
    return n >= e && same_text_ignoring_case(name + n - e, ext) == 0;
}

int same_text_ignoring_case(const char *a, const char *b)
{
    for (;; a++, b++) {
        int fa = tolower((unsigned char)*a), fb = tolower((unsigned char)*b);
        if (fa != fb)
            return (unsigned char)*a - (unsigned char)*b;
        if (*a == '\0')
            return 0;
    }
}

void add_include_dir(const char *dir)
{
    IncludeDir *node = (IncludeDir *)calloc(1, sizeof(IncludeDir));
    if (!node) {
        fprintf(stderr, "\nmalloc error getting path list");
        return;
    }
    node->dir = dir;
    IncludeDir **tail = &include_dirs;
    while (*tail)
        tail = &(*tail)->next;
    *tail = node;
}

// Absolute path -> the file that holds its text for this run.
static std::unordered_map<std::string, std::string> buffer_overlay;

void reset_run_files()
{
    source_file_name = reading_file_name = nullptr;
    file_error_count = file_warning_count = 0;
    while (IncludeDir *node = include_dirs) {
        include_dirs = node->next;
        free(node);
    }
    buffer_overlay.clear();
}

std::string absolute_lexical_path(const std::string &name)
{
    std::string path = name;
    if (path.empty() || path[0] != '/') {
        path = working_directory() + "/" + path;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string &p : parts)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

bool read_buffer_overlay(const char *list)
{
    FILE *f = fopen(list, "r");
    if (!f)
        return false;
    std::string lines[2];
    int n = 0;
    for (int c; (c = getc(f)) != EOF;) {
        if (c != '\n') {
            lines[n] += (char)c;
            continue;
        }
        if (++n == 2) {
            buffer_overlay[absolute_lexical_path(lines[0])] = lines[1];
            lines[0].clear();
            lines[1].clear();
            n = 0;
        }
    }
    fclose(f);
    return true;
}

FILE *open_for_reading(const char *name)
{
    if (!buffer_overlay.empty()) {
        auto it = buffer_overlay.find(absolute_lexical_path(name));
        if (it != buffer_overlay.end())
            name = it->second.c_str();
    }
    // Opened without waiting, so that a FIFO with no writer is seen for what
    // it is rather than waited on.
    int fd = open(name, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat st, in;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    // Reading a regular file never waits, so only another kind of file
    // (standard input, the one other kind read) is set to wait again.
    if (!S_ISREG(st.st_mode)) {
        if (fstat(fileno(stdin), &in) != 0 || st.st_dev != in.st_dev || st.st_ino != in.st_ino) {
            close(fd);
            return nullptr;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    FILE *f = fdopen(fd, "r");
    if (!f)
        close(fd);
    return f;
}

bool is_special_file(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

