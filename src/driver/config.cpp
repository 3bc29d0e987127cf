// Reading the configuration file with toml++, which keeps the line of
// every key and value, so that each problem names the line it stands on.
#include "driver/config.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include <toml++/toml.h>

#include "base/findings.h"
#include "base/long_options.h"
#include "base/paths.h"
#include "driver/file_lists.h"

namespace {

// Where each setting of the file stands ("FILE:LINE").
std::map<std::string, std::string> origin;
// Set by load_configuration before any key is read, because path_in_run and program_files resolve
// against it. It stays empty when no configuration file is found.
std::string config_dir;  // absolute

// stat follows links, so a link to a regular file counts, while a directory that happens to be
// called quibolt.toml does not.
bool exists(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name of a path for messages and for the run: relative to the working
// directory.
std::string name_in_run(const std::string &absolute)
{
    return relative_path(absolute_path("."), absolute);
}

// A path of the file, relative to its directory, as a path of the run.
std::string path_in_run(const std::string &path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    // With the configuration in /p and the run started in /p/src, "inc" first becomes /p/inc and
    // is then named as seen from /p/src. Absolute paths have already returned unchanged.
    return name_in_run(absolute_path(config_dir + "/" + path));
}

// Problems are gathered and not printed at once: toml++ walks a table in key order, not in file
// order, so the earliest line is known only after all keys have been read.
struct Problem {
    unsigned line;
    std::string key, what;
};

struct Reader {
    std::string shown;  // the file as messages name it
    std::vector<Problem> problems;

    void problem(const toml::node &at, const std::string &key, const std::string &what)
    {
        problems.push_back({(unsigned)at.source().begin.line, key, what});
    }
    // For items already copied out of the document, where only the recorded line is left and no
    // node is at hand.
    void problem(unsigned line, const std::string &key, const std::string &what)
    {
        problems.push_back({line, key, what});
    }
    std::string where(const toml::node &at) const
    {
        return shown + ":" + std::to_string(at.source().begin.line);
    }

    // A list of strings (a single string counts as a list of one), with
    // the line of each when asked.
    bool strings(const toml::node &v, const std::string &key, std::vector<std::string> &out,
                 std::vector<unsigned> *lines = nullptr)
    {
        // Items are appended to out, and lines stays parallel to it only if both start out empty;
        // callers rely on this when they pair list[i] with lines[i].
        if (v.is_string()) {
            out.push_back(*v.value<std::string>());
            if (lines)
                lines->push_back((unsigned)v.source().begin.line);
            return true;
        }
        const toml::array *a = v.as_array();
        if (a) {
            for (const toml::node &e : *a) {
                auto s = e.value<std::string>();
                // One element of another type fails the whole list. The strings before it remain
                // in out, so callers must heed the result and not the contents. An empty array
                // succeeds and adds nothing.
                if (!s || !e.is_string()) {
                    problem(e, key, "expects a list of strings");
                    return false;
                }
                out.push_back(*s);
                if (lines)
                    lines->push_back((unsigned)e.source().begin.line);
            }
            return true;
        }
        problem(v, key, "expects a list of strings");
        return false;
    }
};

// Keys whose values go through set_long_option. A key that is neither here nor handled by its own
// branch in load_configuration is reported as unknown.
const char *const long_keys[] = {"std",     "check",  "select", "ignore",      "fail-on",
                                 "format",  "capacity", "cpp",  "define",      "undefine",
                                 "cpp-include", "preprocess", "line-markers", "baseline"};

bool is_long_key(const std::string &k)
{
    return std::any_of(std::begin(long_keys), std::end(long_keys),
                       [&](const char *n) { return k == n; });
}

// Every file below dir (relative names, in byte order, depth first), not
// those whose names begin with '.'.
void walk(const std::string &dir, const std::string &rel, std::vector<std::string> &out)
{
    // A directory that cannot be opened contributes no files and raises no error.
    DIR *d = opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> names;
    while (dirent *e = readdir(d))
        if (e->d_name[0] != '.')
            names.push_back(e->d_name);
    // Closed before the recursion, so a deep tree holds no more than one directory open at a time.
    closedir(d);
    // readdir promises no order; sorting makes the file list the same on every run. The order
    // holds per directory: directory "a" sorts before "a.f", so a/x.f is listed ahead of a.f.
    std::sort(names.begin(), names.end());
    for (const std::string &n : names) {
        std::string full = dir + "/" + n, r = rel.empty() ? n : rel + "/" + n;
        struct stat st;
        // lstat does not follow links, so a link to a directory is listed as a name and never
        // entered. This keeps a link that points back up the tree from causing endless recursion.
        if (lstat(full.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            walk(full, r, out);
        else if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
            out.push_back(r);
    }
}

// True when the path or a directory above it matches one of the globs;
// *whole is true when the path itself does.
bool matched(const std::vector<std::string> &globs, const std::string &path, bool *whole)
{
    *whole = false;
    // The full path is tried against every glob before any directory is. A file that matches both
    // ways must report *whole as true, or program_files would apply its source-name test to a file
    // that was named directly.
    for (const std::string &g : globs)
        if (glob_match(g, path)) {
            *whole = true;
            return true;
        }
    // For "src/lib/a.f" this tries "src" and then "src/lib", each against all globs.
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        for (const std::string &g : globs)
            if (glob_match(g, path.substr(0, slash)))
                return true;
    return false;
}

// The program's files: a glob names files, or directories that stand for
// the Fortran sources below them.
std::vector<std::string> program_files(const std::vector<std::string> &files,
                                       const std::vector<std::string> &exclude)
{
    // Globs are matched against names relative to config_dir, so the result does not depend on
    // where the run was started; only the accepted names are turned into paths of the run.
    std::vector<std::string> all, out;
    walk(config_dir, "", all);
    for (const std::string &f : all) {
        bool whole;
        if (!matched(files, f, &whole))
            continue;
        // A file matched by its own name is taken whatever its suffix; one reached through a
        // directory must look like Fortran source, and which names do can depend on the preprocess
        // setting.
        if (!whole && !is_fortran_source(f, long_opts.preprocess))
            continue;
        // Exclusion wins over files, even for a file named directly, and an excluded directory
        // removes all that lies below it. The value left in whole is not used here.
        if (matched(exclude, f, &whole))
            continue;
        out.push_back(path_in_run(f));
    }
    return out;
}

// The configuration file of the working directory or the nearest above
// it; an fpm.toml counts when it has an [extra.quibolt] table.
std::string find_configuration(toml::table &doc, bool &fpm, std::string &syntax_error)
{
    // Returns "" when nothing is found up to the root. doc is of use to the caller only when fpm
    // is true and syntax_error is empty; otherwise the caller still has to parse or report.
    std::string dir = absolute_path(".");
    for (;;) {
        for (const char *name : {"quibolt.toml", ".quibolt.toml", "fpm.toml"}) {
            // The root is treated apart so that its files are named "/quibolt.toml" and not
            // "//quibolt.toml".
            std::string path = (dir == "/" ? "" : dir) + "/" + name;
            if (!exists(path))
                continue;
            fpm = std::string(name) == "fpm.toml";
            // Returned unread, since the name alone settles it. An fpm.toml has to be parsed first
            // to see whether it has the table.
            if (!fpm)
                return path;
            try {
                doc = toml::parse_file(path);
            } catch (const toml::parse_error &e) {
                // A broken fpm.toml ends the search, because it cannot be told whether it holds
                // the table; going on could silently pick a configuration from a higher directory.
                syntax_error = std::to_string(e.source().begin.line) + ":" +
                               std::to_string(e.source().begin.column) + ": TOML syntax error: " +
                               std::string(e.description());
                return path;
            }
            if (doc["extra"]["quibolt"].as_table())
                return path;
        }
        // Tested after the names have been tried, so the root directory itself is searched too.
        if (dir == "/")
            return "";
        dir = directory_of(dir);
    }
}

}  // namespace

// Finds and parses the file, applies each key to config or long_opts, then reports the first
// problem or expands the file list. The command line must have been read before, since its options
// decide which file is used and which keys are skipped. False means that a message has been
// printed; settings applied before the failure are not undone.
bool load_configuration(Configuration &config)
{
    toml::table doc;
    bool fpm = false;
    std::string path, syntax_error;
    bool parsed = false;
    if (!long_opts.config_file.empty()) {
        path = long_opts.config_file;
        if (!exists(path)) {
            fprintf(stderr, "quibolt: cannot read configuration file %s\n", path.c_str());
            return false;
        }
        // Only the base name decides the layout: "conf/fpm.toml" is read through its
        // [extra.quibolt] table, and a file of any other name has its keys at the top level.
        std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        fpm = base == "fpm.toml";
        path = absolute_path(path);
    } else {
        path = find_configuration(doc, fpm, syntax_error);
        // The search has already parsed an fpm.toml into doc, so it is not read a second time.
        parsed = fpm;
        if (path.empty()) {
            // Finding no file is an error only when a search was asked for; otherwise the run goes
            // on with the settings it has.
            if (!long_opts.config_search)
                return true;
            fprintf(stderr, "quibolt: --config: no quibolt.toml, .quibolt.toml or fpm.toml with "
                            "[extra.quibolt] here or above\n");
            return false;
        }
    }
    config_dir = directory_of(path);
    Reader r;
    r.shown = long_opts.config_file.empty() ? name_in_run(path) : long_opts.config_file;
    config.file = r.shown;
    config.path = path;
    if (!parsed && syntax_error.empty()) {
        try {
            doc = toml::parse_file(path);
        } catch (const toml::parse_error &e) {
            syntax_error = std::to_string(e.source().begin.line) + ":" +
                           std::to_string(e.source().begin.column) +
                           ": TOML syntax error: " + std::string(e.description());
        }
    }
    if (!syntax_error.empty()) {
        fprintf(stderr, "quibolt: %s:%s\n", r.shown.c_str(), syntax_error.c_str());
        return false;
    }
    // Points into doc, which therefore has to outlive the loop below.
    const toml::table *tbl = &doc;
    if (fpm) {
        tbl = doc["extra"]["quibolt"].as_table();
        if (!tbl) {
            fprintf(stderr, "quibolt: %s: no [extra.quibolt] table\n", r.shown.c_str());
            return false;
        }
    }

    std::vector<std::string> files, exclude;
    for (auto &&[k, v] : *tbl) {
        std::string key(k.str());
        // Compared again at the end of the loop body, so that a key gets an origin only if it
        // added no problem. Keys that leave by continue, such as those overridden on the command
        // line, get none either.
        size_t before = r.problems.size();
        if (key == "files" || key == "exclude") {
            std::vector<std::string> &list = key == "files" ? files : exclude;
            std::vector<unsigned> lines;
            if (r.strings(v, key, list, &lines))
                for (size_t i = 0; i < list.size(); ++i)
                    if (std::string p = glob_problem(list[i]); !p.empty())
                        r.problem(lines[i], key, "bad glob \"" + list[i] + "\": " + p);
        } else if (key == "switches") {
            std::vector<std::string> list;
            std::vector<unsigned> lines;
            if (r.strings(v, key, list, &lines))
                for (size_t i = 0; i < list.size(); ++i) {
                    // "-f" passes; "-" is too short, and "--std" is refused because long options
                    // have keys of their own.
                    const std::string &s = list[i];
                    if (s.size() < 2 || s[0] != '-' || s[1] == '-')
                        r.problem(lines[i], key,
                                  "\"" + s + "\" is no classic switch (one '-', then a name)");
                    else
                        config.switches.push_back(s);
                }
        } else if (key == "include") {
            // These join the same list as the classic switches. As toml++ visits keys in sorted
            // order, they come before the entries of "switches" wherever the two stand in the
            // file.
            std::vector<std::string> list;
            if (r.strings(v, key, list))
                for (const std::string &d : list)
                    config.switches.push_back("-include=" + path_in_run(d));
        } else if (key == "per-file-ignores") {
            const toml::table *t = v.as_table();
            if (!t) {
                r.problem(v, key, "expects a table of globs, each with a list of rules");
            } else {
                for (auto &&[g, rules] : *t) {
                    LongOptions::FileIgnore fi;
                    fi.glob = std::string(g.str());
                    if (std::string p = glob_problem(fi.glob); !p.empty()) {
                        // The bad entry is dropped but the loop goes on, so that a problem on an
                        // earlier line can still be found and reported first.
                        r.problem(rules, key, "bad glob \"" + fi.glob + "\": " + p);
                        continue;
                    }
                    if (!r.strings(rules, key, fi.rules))
                        continue;
                    for (const std::string &id : fi.rules)
                        if (!find_rule(id))
                            r.problem(rules, key, "unknown rule '" + id + "'");
                    long_opts.per_file_ignores.push_back(fi);
                }
            }
        } else if (is_long_key(key)) {
            // A run that writes a baseline records every finding: the
            // baseline in force is the one being replaced.
            if (given_on_command_line(key) ||
                (key == "baseline" && given_on_command_line("write-baseline")))
                continue;
            // Each accepted form is reduced to strings, so that one loop can hand flags, single
            // values and lists to set_long_option.
            std::vector<std::string> values;
            bool list_key = key == "check" || key == "select" || key == "ignore" ||
                            key == "define" || key == "undefine" || key == "cpp-include";
            bool flag_key = key == "preprocess" || key == "line-markers";
            if (flag_key) {
                if (!v.is_boolean()) {
                    r.problem(v, key, "expects true or false");
                    continue;
                }
                values.push_back(*v.value<bool>() ? "true" : "false");
            } else if (list_key) {
                if (!r.strings(v, key, values))
                    continue;
            } else if (!v.is_string()) {
                r.problem(v, key, "expects a string");
                continue;
            } else {
                values.push_back(*v.value<std::string>());
            }
            for (std::string value : values) {
                // Both name places on disk and are meant relative to the configuration file, so
                // they are converted before being stored; the other values pass as written.
                if (key == "baseline" || key == "cpp-include")
                    value = path_in_run(value);
                // Takes effect at once, value by value; the first one refused ends the list for
                // this key.
                std::string what = set_long_option(key, value);
                if (what.empty() && (key == "select" || key == "ignore") && !find_rule(value))
                    what = "unknown rule '" + value + "'";
                if (!what.empty()) {
                    r.problem(v, key, what);
                    break;
                }
            }
        } else {
            r.problem(v, key, "unknown key");
        }
        if (r.problems.size() == before)
            origin[key] = r.where(v);
    }
    if (!r.problems.empty()) {
        std::stable_sort(r.problems.begin(), r.problems.end(),
                         [](const Problem &a, const Problem &b) { return a.line < b.line; });
        const Problem &p = r.problems.front();
        fprintf(stderr, "quibolt: %s:%u: %s: %s\n", r.shown.c_str(), p.line, p.key.c_str(),
                p.what.c_str());
        return false;
    }
    // Done after the loop so that it holds whatever the order of the keys; preprocessing turns
    // line markers on even where they were set to false.
    if (long_opts.preprocess)
        long_opts.line_markers = true;
    long_opts.config_dir = config_dir;
    // Without "files", or with an empty list, config.files is left alone and "exclude" has no
    // effect. A list that is given but matches nothing is an error, so that a mistyped glob does
    // not pass as an empty run.
    if (!files.empty()) {
        config.files = program_files(files, exclude);
        if (config.files.empty()) {
            fprintf(stderr, "quibolt: %s: files: no file matches\n", origin["files"].c_str());
            return false;
        }
    }
    return true;
}

// Gives ["a", "b"] for two items and [] for none.
static std::string quoted_list(const std::vector<std::string> &list)
{
    std::string s = "[";
    for (size_t i = 0; i < list.size(); ++i)
        s += (i ? ", \"" : "\"") + list[i] + "\"";
    return s + "]";
}

void print_configuration(FILE *out, const Configuration &config,
                         const std::vector<std::string> &command_switches,
                         const std::vector<std::string> &command_files)
{
    // The command line is asked first because it overrides the file; a key with no recorded origin
    // was set by neither.
    auto from = [&](const std::string &key) -> std::string {
        if (given_on_command_line(key))
            return "command line";
        auto it = origin.find(key);
        return it == origin.end() ? "default" : it->second;
    };
    auto line = [&](const std::string &key, const std::string &value, const std::string &where) {
        fprintf(out, "%s = %s  # %s\n", key.c_str(), value.c_str(), where.c_str());
    };
    fprintf(out, "# configuration file: %s\n",
            config.file.empty() ? "none" : config.file.c_str());
    // Files from the command line replace the configured ones in the listing, whereas switches
    // from both places are shown, each on its own line with its source.
    if (!command_files.empty())
        line("files", quoted_list(command_files), "command line");
    else
        line("files", quoted_list(config.files), origin.count("files") ? origin["files"] : "default");
    line("switches", quoted_list(config.switches),
         origin.count("switches") ? origin["switches"] : "default");
    if (!command_switches.empty())
        line("switches", quoted_list(command_switches), "command line");
    auto str = [](const std::string &s) { return "\"" + s + "\""; };
    line("std", str(long_opts.std_dialect), from("std"));
    line("check", quoted_list(long_opts.checks), from("check"));
    line("select", quoted_list(long_opts.select), from("select"));
    line("ignore", quoted_list(long_opts.ignore), from("ignore"));
    line("fail-on", str(long_opts.fail_on), from("fail-on"));
    line("format", str(long_opts.format), from("format"));
    line("capacity", str(long_opts.capacity), from("capacity"));
    line("preprocess", long_opts.preprocess ? "true" : "false", from("preprocess"));
    line("line-markers", long_opts.line_markers ? "true" : "false", from("line-markers"));
    line("cpp", str(long_opts.cpp_command.empty() ? "cpp" : long_opts.cpp_command), from("cpp"));
    // cpp_args holds all three kinds together, told apart by their first two characters: "-DN=4"
    // is listed under define as "N=4".
    for (const char *key : {"define", "undefine", "cpp-include"}) {
        const char *prefix = key[0] == 'd' ? "-D" : key[0] == 'u' ? "-U" : "-I";
        std::vector<std::string> values;
        for (const std::string &a : long_opts.cpp_args)
            if (a.compare(0, 2, prefix) == 0)
                values.push_back(a.substr(2));
        line(key, quoted_list(values), from(key));
    }
    line("baseline", str(long_opts.baseline_file), from("baseline"));
    if (long_opts.per_file_ignores.empty()) {
        line("per-file-ignores", "{}", "default");
    } else {
        std::string s = "{ ";
        for (size_t i = 0; i < long_opts.per_file_ignores.size(); ++i)
            s += (i ? ", \"" : "\"") + long_opts.per_file_ignores[i].glob +
                 "\" = " + quoted_list(long_opts.per_file_ignores[i].rules);
        line("per-file-ignores", s + " }", origin["per-file-ignores"]);
    }
}

// load_configuration adds to origin without clearing it, so a second load in the same process
// would otherwise show places from the first. Values already stored in long_opts are not touched
// here.
void reset_configuration()
{
    origin.clear();
    config_dir.clear();
}
