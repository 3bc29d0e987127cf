// The record of findings: filled as messages are printed, settled once at
// the end of the run.
#include "base/findings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "base/diag.h"
#include "base/long_options.h"
#include "base/paths.h"
#include "base/run.h"

// Keeps the messages as records in the order they are made, then brings them into final form for
// the output formats. start_findings decides from the options whether anything is kept; while
// findings_on is false the recording calls return at once. append_finding and finding_place work
// on the record added last, so they must directly follow the call that made it.
// findings_module_done claims a module's records, settle_findings fills in rule and place, and
// finding_kept then filters. A record added after settling makes the next settle_findings go over
// all of them again.
bool findings_on;

// A deque: a finding recorded late (an output refused while the findings
// are written out) leaves those already taken by address where they are.
static std::deque<Finding> findings;
static std::vector<std::string> files;
static std::vector<IncludeRead> includes;
static size_t first_of_module;  // the first finding the current module may claim
static bool settled;

void start_findings()
{
    // The classic text alone needs no records; an option that writes, counts or compares findings
    // does. The options must be set before this runs.
    findings_on = long_opts.format != "text" || !long_opts.sarif_file.empty() ||
                  !long_opts.json_file.empty() || !long_opts.gitlab_file.empty() ||
                  !long_opts.checkstyle_file.empty() || long_opts.fail_on != "none" ||
                  long_opts.statistics || !long_opts.baseline_file.empty() ||
                  !long_opts.write_baseline_file.empty() || !long_opts.html_dir.empty() ||
                  !long_opts.lsp_findings.empty();
}

void reset_findings()
{
    findings.clear();
    files.clear();
    includes.clear();
    first_of_module = 0;
    settled = false;
}

std::string format_text_v(const char *format, va_list args)
{
    va_list copy;
    // Measuring uses up an argument list, so the first pass works on a copy and the second on the
    // original. A format error (negative n) gives an empty string.
    va_copy(copy, args);
    int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string s(n > 0 ? (size_t)n : 0, '\0');
    // The size passed counts the terminator, which falls on the string's own closing null.
    if (n > 0)
        vsnprintf(s.data(), (size_t)n + 1, format, args);
    return s;
}

std::string format_text(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = format_text_v(format, args);
    va_end(args);
    return s;
}

// The reference stays valid while later findings are added, since a deque does not move its
// elements when it grows at the end.
static Finding &new_finding(FindingKind kind, std::string message)
{
    settled = false;
    Finding f;
    f.kind = kind;
    f.message = std::move(message);
    findings.push_back(std::move(f));
    return findings.back();
}

void record_message(FindingKind kind, unsigned line, unsigned col, const char *text,
                    const Rule *rule)
{
    record_message_in(kind, reading_file_name, line, col, text, rule);
}

void record_message_in(FindingKind kind, const char *file, unsigned line, unsigned col,
                       const char *text, const Rule *rule)
{
    if (!findings_on)
        return;
    Finding &f = new_finding(kind, text);
    f.rule = rule;
    f.located = true;
    f.at.file = file ? file : "";
    f.source = source_file_name ? source_file_name : "";
    // The end of a statement has no column, so col stays 0, unknown. The mark 999 becomes 0 as
    // well, so that it does not pass for a real column.
    if (col == COL_STATEMENT_END) {
        f.at.line = statement_end_line;
    } else {
        f.at.line = line;
        f.at.col = col == COL_WHOLE_STATEMENT ? 0 : col;
    }
}

void findings_module_done(const char *module)
{
    if (!findings_on)
        return;
    for (size_t i = first_of_module; i < findings.size(); ++i) {
        Finding &f = findings[i];
        // Relies on the order of FindingKind: the four message kinds come first. Moving the start
        // to the end of the list afterwards keeps the next module from claiming these records.
        if (f.kind <= FindingKind::nonportable && f.at.module.empty())
            f.at.module = module;
    }
    first_of_module = findings.size();
}

void append_finding(const char *format, ...)
{
    if (!findings_on || findings.empty())
        return;
    va_list args;
    va_start(args, format);
    findings.back().message += format_text_v(format, args);
    va_end(args);
}

void finding_place(const char *text, const char *module, const char *file, unsigned line)
{
    if (!findings_on || findings.empty())
        return;
    Place p;
    p.text = text ? text : "";
    p.module = module ? module : "";
    p.file = file ? file : "";
    p.line = line;
    findings.back().related.push_back(std::move(p));
}

// Only the two ends are trimmed: "\n a\n b\n" becomes "a\n b", and one_line joins the rest when
// the findings are settled.
static std::string unframed(std::string text)
{
    size_t start = text.find_first_not_of("\n ");
    if (start == std::string::npos)
        return "";
    size_t end = text.find_last_not_of("\n ");
    return text.substr(start, end - start + 1);
}

void record_row(FindingKind kind, const Rule *rule, std::string text)
{
    if (!findings_on)
        return;
    // Leaves located false, so that settle_findings takes the place from the entries finding_place
    // adds.
    new_finding(kind, unframed(std::move(text))).rule = rule;
}

void record_row_at(FindingKind kind, const Rule *rule, std::string text, const char *file,
                   unsigned line, const char *module)
{
    if (!findings_on)
        return;
    Finding &f = new_finding(kind, unframed(std::move(text)));
    f.rule = rule;
    f.located = true;
    f.at.file = file ? file : "";
    f.at.line = line;
    f.at.module = module ? module : "";
}

void record_file(const char *name)
{
    if (findings_on && name)
        files.push_back(name);
}

void record_finding(Finding f)
{
    if (!findings_on)
        return;
    settled = false;
    findings.push_back(std::move(f));
}

// One line in the report's own words: a line break or tab with the blanks
// around it becomes one blank; the colon that introduced a list of places
// goes.
static std::string one_line(const std::string &text)
{
    std::string out;
    size_t i = 0, n = text.size();
    if (text.find_first_of("\n\t") == std::string::npos) {
        out = text;  // most messages: blanks alone are kept as they are
        i = n;
    }
    while (i < n) {
        char c = text[i];
        if (c == ' ' || c == '\n' || c == '\t') {
            size_t j = i;
            bool breaks = false;
            while (j < n && (text[j] == ' ' || text[j] == '\n' || text[j] == '\t')) {
                // One line break or tab turns the whole run of white space into one blank: "x \n
                // y" gives "x y", while a run of two plain blanks stays two.
                breaks |= text[j] != ' ';
                ++j;
            }
            out.append(breaks ? std::string(1, ' ') : text.substr(i, j - i));
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    size_t start = out.find_first_not_of(' ');
    if (start == std::string::npos)
        return "";
    size_t end = out.find_last_not_of(' ');
    out = out.substr(start, end - start + 1);
    if (!out.empty() && out.back() == ':')
        out.pop_back();
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The identity of a finding apart from the module that made it.
static std::string copy_key(const Finding &f)
{
    // The finding's own module is left out, since that is what copies differ in. The modules of
    // the related places stay in, so findings that point to different modules are not merged.
    std::string key = std::string(f.rule ? f.rule->id : "") + '\n' + f.at.file + '\n' +
                      std::to_string(f.at.line) + ':' + std::to_string(f.at.col) + '\n' + f.message;
    for (const Place &p : f.related)
        key += '\n' + p.file + ':' + std::to_string(p.line) + ' ' + p.module + ' ' + p.text;
    return key;
}

// Copies of one finding made by different modules can only come from a
// file that they all include: a line of a source file belongs to one
// module.  Copies within one module (a message given twice there) stay.
static void merge_included_copies()
{
    std::unordered_map<std::string, size_t> first;
    std::unordered_map<size_t, std::set<std::string>> modules;
    for (size_t i = 0; i < findings.size(); ++i) {
        Finding &f = findings[i];
        f.modules = 1;
        f.repeat = false;
        // Without a file, a line and a module there is nothing to tell copies by; problems and
        // fatal conditions are not merged either.
        if (f.at.file.empty() || f.at.line == 0 || f.at.module.empty() ||
            f.kind > FindingKind::report)
            continue;
        // emplace keeps the first index. If module A makes a finding at 3 and B the same at 7,
        // modules[3] becomes {A, B}: finding 3 counts 2 modules and 7 is the repeat.
        auto [at, fresh] = first.emplace(copy_key(f), i);
        if (fresh) {
            modules[i].insert(f.at.module);
            continue;
        }
        std::set<std::string> &seen = modules[at->second];
        if (seen.insert(f.at.module).second) {
            f.repeat = true;
            findings[at->second].modules = (unsigned)seen.size();
        }
    }
}

void settle_findings()
{
    if (settled)
        return;
    for (Finding &f : findings) {
        f.message = one_line(f.message);
        for (Place &p : f.related)
            p.text = one_line(p.text);
        if (!f.rule)
            f.rule = generic_rule_of(f.kind);
        // A report about several places is located at the one compared
        // with the reference (the second), or at its only place.
        if (!f.located && !f.related.empty()) {
            const Place &p = f.related[f.related.size() >= 2 ? 1 : 0];
            f.at.file = p.file;
            f.at.line = p.line;
            f.at.module = p.module;
            f.located = true;
        }
    }
    // Comes last because copy_key compares rule, place and text in their final form.
    if (long_opts.include_findings == "once")
        merge_included_copies();
    settled = true;
}

const std::deque<Finding> &all_findings() { return findings; }
const std::vector<std::string> &files_read() { return files; }
const std::vector<IncludeRead> &includes_read() { return includes; }

void record_include(const char *path)
{
    if (findings_on && path)
        includes.push_back({path, source_file_name ? source_file_name : ""});
}
std::deque<Finding> &findings_to_mark() { return findings; }

// The repeat mark is set by settle_findings, so that must have run before.
bool finding_kept(const Finding &f)
{
    if (f.repeat)
        return false;
    const std::string id = f.rule ? f.rule->id : "";
    auto named = [&](const std::vector<std::string> &list) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    // An empty --select keeps all rules. --ignore is tested after it and wins when a rule is in
    // both.
    if (!long_opts.select.empty() && !named(long_opts.select))
        return false;
    if (named(long_opts.ignore))
        return false;
    if (!long_opts.per_file_ignores.empty() && !f.at.file.empty()) {
        // Globs are matched against the path relative to the configuration's directory, not the
        // name as given. A glob that fits drops the finding only when its own list names the rule.
        std::string path = relative_path(long_opts.config_dir, absolute_path(f.at.file));
        for (const LongOptions::FileIgnore &fi : long_opts.per_file_ignores)
            if (glob_match(fi.glob, path) && named(fi.rules))
                return false;
    }
    return true;
}
