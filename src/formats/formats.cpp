// The structured forms of the findings.  JSON is written with nlohmann-json
// in ordered objects, so that the members stand in the documented order.
#include "formats/formats.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/findings.h"
#include "base/json_text.h"
#include "base/long_options.h"
#include "base/outputs.h"
#include "base/paths.h"
#include "base/run.h"
#include "formats/baseline.h"
#include "formats/ci_formats.h"

using Json = nlohmann::ordered_json;

// The findings that count: shown, silenced by no directive, not in the
// baseline.
std::vector<const Finding *> kept_findings()
{
    // The vector holds pointers into the findings that shown_findings() lists, so it owns nothing,
    // and it keeps their order. write_gnu, write_editor_findings, write_statistics and
    // findings_exit_status all start from this selection, so a change of the test here changes
    // their output and the exit status together.
    std::vector<const Finding *> kept;
    for (const Finding *f : shown_findings())
        if (f->suppressed_by.file.empty() && f->baseline != BaselineState::unchanged)
            kept.push_back(f);
    return kept;
}

// A finding may carry no rule. Such a finding ranks as an error here and goes by the id "error" in
// rule_id below; the two fallbacks must agree, since write_statistics repeats both for its null
// row.
Severity severity_of(const Finding &f) { return f.rule ? f.rule->severity : Severity::error; }
const char *rule_id(const Finding &f) { return f.rule ? f.rule->id : "error"; }

namespace {

// A file name on one line: control characters written as C escapes, as
// gcc writes them in its messages and line markers, so that one finding
// stays one line.
std::string one_line_name(const std::string &file)
{
    // The loop variable is unsigned so that bytes of 0x80 and above, as in UTF-8 names, pass the
    // first test and are copied unchanged; as negative chars they would fall into the escapes.
    std::string s;
    for (unsigned char c : file) {
        if (c >= 0x20 && c != 0x7f) {
            s += (char)c;
            continue;
        }
        switch (c) {
        case '\n': s += "\\n"; break;
        case '\t': s += "\\t"; break;
        case '\r': s += "\\r"; break;
        default: {
            // Room for a backslash, three octal digits and the terminating null: byte 0x01 becomes
            // \001 and 0x7f becomes \177.
            char octal[5];
            snprintf(octal, sizeof octal, "\\%03o", c);
            s += octal;
        }
        }
    }
    return s;
}

// "FILE:LINE:COL: ", "FILE:LINE: ", "FILE: " or "quibolt: ".
std::string gnu_place(const std::string &file, unsigned line, unsigned col)
{
    // With no file name the tool's own name leads the line, and a line number, if there is one, is
    // dropped, since it would refer to nothing. A column is added only after a line: ("a.f", 12,
    // 7) gives "a.f:12:7: ", while ("a.f", 0, 7) gives "a.f: ".
    std::string s = file.empty() ? TOOL_NAME : one_line_name(file);
    if (!file.empty() && line) {
        s += ':' + std::to_string(line);
        if (col)
            s += ':' + std::to_string(col);
    }
    return s + ": ";
}

}  // namespace

void write_gnu(FILE *out)
{
    // Related places and the module count follow their finding as separate note lines, both with
    // column 0 so that gnu_place leaves the column out.
    for (const Finding *f : kept_findings()) {
        fprintf(out, "%s%s: %s [%s]\n", gnu_place(f->at.file, f->at.line, f->at.col).c_str(),
                severity_name(severity_of(*f)), f->message.c_str(), rule_id(*f));
        for (const Place &p : f->related)
            fprintf(out, "%snote: %s\n", gnu_place(p.file, p.line, 0).c_str(), p.text.c_str());
        if (f->modules > 1)
            fprintf(out, "%snote: found in %u modules that include this file\n",
                    gnu_place(f->at.file, f->at.line, 0).c_str(), f->modules);
    }
}

// ---- JSON ----

static Json json_place(const Place &p, bool with_text)
{
    // Line and column 0 mean unknown, and an empty module means none; such members are left out
    // rather than written as 0 or "". Only related places carry a message of their own, as the
    // primary place's text is already the finding's message.
    Json j = Json::object();
    j["file"] = p.file;
    if (p.line)
        j["line"] = p.line;
    if (p.col)
        j["column"] = p.col;
    if (!p.module.empty())
        j["module"] = p.module;
    if (with_text)
        j["message"] = p.text;
    return j;
}

static Json json_finding(const Finding &f)
{
    // The members "rule", "severity", "message" and "related" are present for every finding,
    // "related" as an empty array if need be. The others appear only when they say something, so a
    // reader has to test for them.
    Json j = Json::object();
    j["rule"] = rule_id(f);
    j["severity"] = severity_name(severity_of(f));
    j["message"] = f.message;
    if (!f.at.file.empty())
        j["location"] = json_place(f.at, false);
    Json related = Json::array();
    for (const Place &p : f.related)
        related.push_back(json_place(p, true));
    j["related"] = related;
    if (!f.suppressed_by.file.empty())
        j["suppressed"] = {{"kind", "inSource"},
                           {"file", f.suppressed_by.file},
                           {"line", f.suppressed_by.line}};
    if (f.modules > 1)
        j["modules"] = f.modules;
    return j;
}

// Writes `frame`, in which the string LIST_MARK stands for an array of
// `count` items made by item(i): the items are made and written one at a
// time, so that a long list never stands whole in memory.  The text is
// the same as the whole document dumped with an indent of 2.
static const char LIST_MARK[] = "@@list@@";

template <typename Item>
static void write_with_list(FILE *out, const Json &frame, size_t count, Item item)
{
    // The replace handler turns invalid UTF-8 into U+FFFD. The library's default would throw on
    // such a byte, and file names or messages can hold text in another encoding.
    std::string text = frame.dump(2, ' ', false, Json::error_handler_t::replace);
    const std::string mark = std::string("\"") + LIST_MARK + "\"";
    // Quotes inside a JSON string are dumped as \", so this pattern matches only a member whose
    // whole value is the mark, not a message that merely mentions it. The first match is taken,
    // and the added 2 steps over ": " to the mark's opening quote.
    size_t at = text.find(": " + mark);
    at = at == std::string::npos ? text.size() : at + 2;
    // The indent of the line holding the mark is measured, because the closing bracket must line
    // up with it and the items stand two deeper. For "findings" in write_json that is 2 and 4
    // spaces; for "results" inside "runs" in write_sarif it is 6 and 8.
    size_t line_start = text.rfind('\n', at);
    line_start = line_start == std::string::npos ? 0 : line_start + 1;
    std::string pad(text.find_first_not_of(' ', line_start) - line_start, ' ');
    fwrite(text.data(), 1, at, out);
    // Without a mark the whole frame has just been written, and no item is made.
    if (at == text.size())
        return;
    // An empty array is dumped by the library as [] on one line, so it needs its own case to keep
    // the text identical.
    if (count == 0) {
        fputs("[]", out);
    } else {
        fputs("[\n", out);
        std::string inner = pad + "  ";
        // Items are made once each, in rising order. The item function of write_sarif counts
        // duplicates as it goes and depends on this.
        for (size_t i = 0; i < count; ++i) {
            std::string one = item(i).dump(2, ' ', false, Json::error_handler_t::replace);
            std::string indented = inner;
            for (char c : one) {
                // A newline inside a string is dumped as the two characters \n, so each real
                // newline seen here is layout, and indenting after it can't alter any value.
                indented += c;
                if (c == '\n')
                    indented += inner;
            }
            fputs(indented.c_str(), out);
            fputs(i + 1 < count ? ",\n" : "\n", out);
        }
        fputs((pad + "]").c_str(), out);
    }
    // Goes on just behind the mark's closing quote, with whatever members of the frame follow the
    // list.
    fputs(text.c_str() + at + mark.size(), out);
}

void write_json(FILE *out)
{
    // The findings silenced in the source are listed, marked; those the
    // baseline holds are not.
    std::vector<const Finding *> listed;
    // The counters are indexed by the value of Severity, so the enumerators must stay within 0 to
    // 2. A finding silenced in the source raises only `suppressed`: two errors of which one is
    // silenced give "errors": 1 and "suppressed": 1, with both in the list.
    unsigned counts[3] = {0, 0, 0}, suppressed = 0;
    for (const Finding *f : shown_findings()) {
        if (f->baseline == BaselineState::unchanged)
            continue;
        listed.push_back(f);
        if (f->suppressed_by.file.empty())
            counts[(int)severity_of(*f)]++;
        else
            suppressed++;
    }
    Json doc = Json::object();
    doc["tool"] = {{"name", TOOL_NAME}, {"version", TOOL_VERSION}};
    // Only the mark is stored here; write_with_list puts the findings in its place. The counts had
    // to be taken in the loop above, because the summary is part of the frame and is complete
    // before the first finding is turned into JSON.
    doc["findings"] = LIST_MARK;
    doc["summary"] = {{"files", files_read()},
                      {"errors", counts[(int)Severity::error]},
                      {"warnings", counts[(int)Severity::warning]},
                      {"notes", counts[(int)Severity::note]}};
    if (suppressed)
        doc["summary"]["suppressed"] = suppressed;
    if (!long_opts.baseline_file.empty())
        doc["summary"]["baseline"] = {{"left_out", baseline_left_out()},
                                      {"no_longer_found", baseline_absent().size()}};
    write_with_list(out, doc, listed.size(), [&](size_t i) { return json_finding(*listed[i]); });
    fputc('\n', out);
}

// ---- The language server's form ----

// [rule,severity,message,line,column,[[file,line,message],...]] and a
// newline, appended to `line`.
static void write_editor_finding(std::string &line, const Finding &f, const Place &at)
{
    // The place comes in as an argument instead of being read from f.at, because the caller may
    // have chosen the first related place. Line and column are written even when 0: the fields are
    // known by position, so none may be left out.
    line += '[';
    append_json_string(line, rule_id(f));
    line += ',';
    append_json_string(line, severity_name(severity_of(f)));
    line += ',';
    append_json_string(line, f.message);
    line += ',' + std::to_string(at.line) + ',' + std::to_string(at.col) + ",[";
    // The related places are listed in full, including the first one when it already serves as the
    // primary place.
    for (size_t i = 0; i < f.related.size(); i++) {
        const Place &p = f.related[i];
        line += i ? ",[" : "[";
        append_json_string(line, p.file);
        line += ',' + std::to_string(p.line) + ',';
        append_json_string(line, p.text);
        line += ']';
    }
    line += "]]\n";
}

// For a server that compares each file's findings with those of its check
// before and reads only what changed: the findings grouped by the file of
// their primary place (in the order found within a file), each group led
// by a line {"file":NAME}, then a line per finding:
// [rule,severity,message,line,column,[[file,line,message],...]].
// Compact, one line each: the server splits groups without parsing them.
void write_editor_findings(FILE *out)
{
    std::vector<const Finding *> kept = kept_findings();
    // A finding with no file of its own is filed under its first related place; with none of those
    // either, it goes to the group of the empty name. The return type is spelled out as a
    // reference because the map below keeps views of the file names: a returned copy would leave
    // those views dangling.
    auto at_of = [](const Finding *f) -> const Place & {
        return f->at.file.empty() && !f->related.empty() ? f->related[0] : f->at;
    };
    // Grouped in the order the files first occur.
    std::unordered_map<std::string_view, size_t> group_of;
    std::vector<std::vector<const Finding *>> groups;
    for (const Finding *f : kept) {
        // emplace leaves an existing entry alone, so groups.size() is used as the number only for
        // a new file, which then gets its vector. Findings in a.f, b.f, a.f yield group 0 with the
        // first and third and group 1 with the second.
        auto [it, added] = group_of.emplace(at_of(f).file, groups.size());
        if (added)
            groups.emplace_back();
        groups[it->second].push_back(f);
    }
    std::string line;
    for (const std::vector<const Finding *> &group : groups) {
        // The header stays in `line` and goes out in the same fwrite as the group's first finding;
        // clear() then empties the buffer for the next one. A group is created only when a finding
        // is put in it, so front() is valid.
        line = "{\"file\":";
        append_json_string(line, at_of(group.front()).file);
        line += "}\n";
        for (const Finding *f : group) {
            write_editor_finding(line, *f, at_of(f));
            fwrite(line.data(), 1, line.size(), out);
            line.clear();
        }
    }
}

// ---- SARIF ----

static bool unreserved(unsigned char c)
{
    // The slash is kept too, since whole paths are encoded and their separators must survive. The
    // argument is an unsigned char because isalnum is undefined for negative values other than
    // EOF.
    return isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

static std::string percent_encoded(const std::string &path)
{
    std::string uri;
    static const char hex[] = "0123456789ABCDEF";
    // Works byte by byte, as URIs require: a space becomes %20, and a letter of two UTF-8 bytes
    // such as C3 A9 becomes %C3%A9. The shift and mask index the hex table, so the byte has to be
    // unsigned.
    for (unsigned char c : path) {
        if (unreserved(c)) {
            uri += (char)c;
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

std::string artifact_uri(const std::string &file)
{
    std::string path = file;
    bool absolute = !path.empty() && path[0] == '/';
    if (absolute) {
        std::string cwd = working_directory();
        if (!cwd.empty()) {
            // The slash is part of the comparison so that /work does not match /workshop/a.f.
            std::string base = cwd + "/";
            if (path.compare(0, base.size(), base) == 0) {
                path = path.substr(base.size());
                absolute = false;
            }
        }
    }
    // Leading "./" is removed as often as it occurs, so that ./a.f, ././a.f and a.f share one URI
    // and therefore one fingerprint.
    while (path.compare(0, 2, "./") == 0)
        path = path.substr(2);
    return (absolute ? "file://" : "") + percent_encoded(path);
}

// SARIF accepts only "none", "note", "warning" and "error" as a level, so the words of
// severity_name must stay among these.
static const char *sarif_level(Severity s) { return severity_name(s); }

// The base id of URIs relative to --source-root.
static const char SOURCE_ROOT_ID[] = "SRCROOT";

// The source root as an absolute directory ending in '/'; empty when no
// root was given.
static std::string source_root()
{
    // The slash at the end matters twice: callers cut the root off as a plain prefix, which
    // without it would also match a sibling directory with a longer name, and a SARIF base URI has
    // to end in one for relative URIs to resolve below it.
    if (long_opts.source_root.empty())
        return "";
    std::string root = absolute_lexical_path(long_opts.source_root);
    return root.back() == '/' ? root : root + "/";
}

// Under --source-root, the URI of a file below the root is relative to it
// and carries the root's base id; a file elsewhere gets its absolute URI.
static Json artifact_location(const std::string &file)
{
    std::string root = source_root();
    if (root.empty())
        return {{"uri", artifact_uri(file)}};
    std::string path = absolute_lexical_path(file);
    if (path.compare(0, root.size(), root) == 0)
        return {{"uri", artifact_uri(path.substr(root.size()))}, {"uriBaseId", SOURCE_ROOT_ID}};
    return {{"uri", "file://" + percent_encoded(path)}};
}

// A finding about a whole file stands at its first line.
static Json physical_location(const std::string &file, unsigned line, unsigned col)
{
    Json j = Json::object();
    j["artifactLocation"] = artifact_location(file);
    Json region = Json::object();
    region["startLine"] = line ? line : 1;
    if (line && col)
        region["startColumn"] = col;
    j["region"] = region;
    return j;
}

static Json logical_location(const std::string &module)
{
    // The braces nest so that the result is an array of one object, the form SARIF wants for
    // "logicalLocations".
    return Json::array({{{"name", module}, {"kind", "module"}}});
}

// Problems of the run itself, and findings with no file, are notifications
// of the run's invocation: code scanning takes only results with a place.
static bool is_notification(const Finding &f)
{
    // An include file that cannot be opened is a fault of the source at
    // its INCLUDE line, which the reader of an alert can mend there.
    bool at_a_line = f.kind == FindingKind::problem && f.at.line > 0 && f.rule &&
                     strcmp(f.rule->id, "cannot-open-include") == 0;
    return (f.kind == FindingKind::problem && !at_a_line) || f.kind == FindingKind::fatal ||
           f.at.file.empty();
}

// FNV-1a, 64 bits (the first fingerprint of a SARIF result).
static uint64_t text_hash(const std::string &s)
{
    // The bytes are taken as unsigned: a negative char would be sign-extended and flip the upper
    // bits of the hash, giving different fingerprints where char is signed. The constants and this
    // order of xor and multiply have to stay, or all fingerprints change.
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Fingerprints::next(const Finding &f)
{
    // The key leaves out the finding's line, and line numbers are taken from the message, so code
    // moved within its file keeps its fingerprint. Findings with equal keys are told apart by a
    // running number: the first ends in ":1", the next in ":2". One object must therefore see the
    // findings of a run in a steady order. The `fingerprint` lambda in write_sarif builds the same
    // key and must be changed along with this.
    std::string uri = artifact_location(f.at.file)["uri"];
    std::string key = std::string(rule_id(f)) + "\n" + uri + "\n" + f.at.module + "\n" +
                      message_without_line_numbers(f.message);
    char print[40];
    snprintf(print, sizeof print, "%016llx:%d", (unsigned long long)text_hash(key), ++seen[key]);
    return print;
}

bool is_run_notification(const Finding &f) { return is_notification(f); }

std::string project_path(const std::string &file)
{
    // Without --source-root the working directory serves as the root. When that is "/", the added
    // slash would make "//", which is no prefix of any ordinary path, hence the correction. A file
    // outside the root keeps its absolute path.
    std::string root = source_root();
    if (root.empty()) {
        std::string cwd = working_directory();
        root = cwd.empty() ? "" : cwd + "/";
        if (root == "//")
            root = "/";
    }
    std::string path = absolute_lexical_path(file);
    if (!root.empty() && path.compare(0, root.size(), root) == 0)
        return path.substr(root.size());
    return path;
}

void write_sarif(FILE *out)
{
    // Silenced findings are results too, marked so: in the source, or by
    // the baseline; entries of the baseline no longer found come last.
    std::vector<const Finding *> shown = shown_findings();
    const std::vector<Fingerprint> &absent = baseline_absent();
    bool against_baseline = !long_opts.baseline_file.empty();
    // The same test as in kept_findings, needed here per finding because the silenced ones are
    // also written.
    auto counts = [](const Finding *f) {
        return f->suppressed_by.file.empty() && f->baseline != BaselineState::unchanged;
    };
    // The rules the results use, in the table's order.
    std::map<const Rule *, int> index;
    // This pass only marks the rules as used; the 0 is a placeholder until the table is walked
    // below. A silenced notification is not written, so it does not bring its rule in. A baseline
    // entry may name a rule that find_rule doesn't know, which then gets no index.
    for (const Finding *f : shown)
        if (counts(f) || !is_notification(*f))
            index[f->rule] = 0;
    for (const Fingerprint &p : absent)
        if (const Rule *r = find_rule(p.rule))
            index[r] = 0;
    Json rules = Json::array();
    int next = 0;
    for (const Rule *r : every_rule()) {
        if (!index.count(r))
            continue;
        // The number must equal the rule's position in `rules`, since "ruleIndex" refers to it; it
        // grows only for rules that are pushed. If the table holds A, B, C and only A and C are
        // used, they get 0 and 1.
        index[r] = next++;
        Json j = Json::object();
        j["id"] = r->id;
        j["shortDescription"] = {{"text", r->description}};
        std::string full = r->description;
        // toupper needs a value in the range of unsigned char, hence the inner cast. An empty
        // option string means that no option controls the rule, and the sentence and the
        // "properties" member are then left out.
        full[0] = (char)toupper((unsigned char)full[0]);
        full += *r->option ? std::string(". Controlled by ") + r->option + "." : std::string(".");
        j["fullDescription"] = {{"text", full}};
        j["help"] = {{"text", full + " The rules are listed in docs/rules.md."}};
        j["defaultConfiguration"] = {{"level", sarif_level(r->severity)}};
        if (*r->option)
            j["properties"] = {{"option", r->option}};
        rules.push_back(j);
    }

    Json notifications = Json::array();
    std::vector<const Finding *> results;
    bool fatal = false;
    for (const Finding *f : shown) {
        // Taken before the tests below, so that even a silenced fatal finding makes
        // "executionSuccessful" false.
        fatal |= f->kind == FindingKind::fatal;
        if (is_notification(*f)) {
            if (!counts(f))
                continue;
            Json n = Json::object();
            n["associatedRule"] = {{"id", rule_id(*f)}, {"index", index[f->rule]}};
            n["level"] = sarif_level(severity_of(*f));
            n["message"] = {{"text", f->message}};
            if (!f->at.file.empty()) {
                Json where = physical_location(f->at.file, f->at.line, f->at.col);
                // physical_location puts an unknown line at 1, which suits results; a notification
                // about a whole file names just the file.
                if (!f->at.line)
                    where.erase("region");
                n["locations"] = Json::array({{{"physicalLocation", where}}});
            }
            notifications.push_back(n);
        } else {
            results.push_back(f);
        }
    }
    // Code scanning takes at most so many results a run: over the limit,
    // the findings that count come first (not those a directive or the
    // baseline silences), then the most severe, in the order of their
    // places, and a notification says how many were left out.
    unsigned long limit = max_sarif_results();
    // Under the limit the results stay in the order found. The sort is stable, so findings equal
    // in all the compared fields keep that order too. With a limit of 100 and 130 results, 30 are
    // dropped from the end and the notification says so. The rules were collected before this cut,
    // so one may be listed without a result.
    if (results.size() > limit) {
        std::stable_sort(results.begin(), results.end(), [&](const Finding *a, const Finding *b) {
            if (counts(a) != counts(b))
                return counts(a);
            Severity sa = severity_of(*a), sb = severity_of(*b);
            if (sa != sb)
                return sa > sb;
            if (a->at.file != b->at.file)
                return a->at.file < b->at.file;
            if (a->at.line != b->at.line)
                return a->at.line < b->at.line;
            return a->at.col < b->at.col;
        });
        size_t left_out = results.size() - limit;
        results.resize(limit);
        Json n = Json::object();
        n["level"] = "warning";
        const char *order = against_baseline ? "the new findings first, then the most severe"
                                             : "the most severe first";
        n["message"] = {{"text", format_text("%zu results left out: at most %lu are written "
                                             "(--max-results), %s",
                                             left_out, limit, order)}};
        notifications.push_back(n);
    }
    // Shared by current and absent results, so that a key found in both goes on counting instead
    // of repeating a fingerprint. The numbers follow the order in which the results are made.
    std::map<std::string, int> seen;
    auto fingerprint = [&](const std::string &rule, const std::string &uri,
                           const std::string &module, const std::string &message) {
        std::string key = rule + "\n" + uri + "\n" + module + "\n" + message;
        char print[40];
        snprintf(print, sizeof print, "%016llx:%d", (unsigned long long)text_hash(key), ++seen[key]);
        return Json{{"quiboltFinding/v1", print}};
    };
    auto absent_result = [&](const Fingerprint &p) {
        Json j = Json::object();
        const Rule *r = find_rule(p.rule);
        j["ruleId"] = p.rule;
        if (r) {
            j["ruleIndex"] = index[r];
            j["level"] = sarif_level(r->severity);
        }
        j["message"] = {{"text", p.message}};
        // No line is known: the file as a whole, as for file-wide findings.
        Json where = physical_location(baseline_path_in_run(p.file), 0, 0);
        std::string uri = where["artifactLocation"]["uri"];
        Json loc = Json::object();
        if (!p.file.empty())
            loc["physicalLocation"] = where;
        if (!p.unit.empty())
            loc["logicalLocations"] = logical_location(p.unit);
        if (!loc.empty())
            j["locations"] = Json::array({loc});
        j["partialFingerprints"] = fingerprint(p.rule, uri, p.unit, p.message);
        j["baselineState"] = "absent";
        return j;
    };
    auto result = [&](size_t i) {
        // The list is two lists end to end: with 3 results and 2 absent entries, index 2 is the
        // last result and index 4 is absent[1]. The call must pass the sum of both sizes as the
        // count.
        if (i >= results.size())
            return absent_result(absent[i - results.size()]);
        const Finding *f = results[i];
        Json j = Json::object();
        j["ruleId"] = rule_id(*f);
        j["ruleIndex"] = index[f->rule];
        j["level"] = sarif_level(severity_of(*f));
        j["message"] = {{"text", f->message}};
        if (f->modules > 1)
            j["occurrenceCount"] = f->modules;
        Json loc = Json::object();
        loc["physicalLocation"] = physical_location(f->at.file, f->at.line, f->at.col);
        if (!f->at.module.empty())
            loc["logicalLocations"] = logical_location(f->at.module);
        j["locations"] = Json::array({loc});
        if (!f->related.empty()) {
            Json related = Json::array();
            int id = 0;
            // The ids number the related places from 0 within one result, as SARIF wants them
            // unique only there.
            for (const Place &p : f->related) {
                Json r = Json::object();
                r["id"] = id++;
                r["physicalLocation"] = physical_location(p.file, p.line, 0);
                if (!p.module.empty())
                    r["logicalLocations"] = logical_location(p.module);
                r["message"] = {{"text", p.text}};
                related.push_back(r);
            }
            j["relatedLocations"] = related;
        }
        std::string uri = artifact_location(f->at.file)["uri"];
        j["partialFingerprints"] = fingerprint(rule_id(*f), uri, f->at.module,
                                               message_without_line_numbers(f->message));
        if (against_baseline)
            j["baselineState"] = f->baseline == BaselineState::unchanged ? "unchanged" : "new";
        // A directive in the source takes precedence: a finding that is also in the baseline gets
        // only the "inSource" suppression, though its "baselineState" still says "unchanged".
        if (!f->suppressed_by.file.empty()) {
            Json where = physical_location(f->suppressed_by.file, f->suppressed_by.line, 0);
            j["suppressions"] = Json::array(
                {{{"kind", "inSource"}, {"location", {{"physicalLocation", where}}}}});
        } else if (f->baseline == BaselineState::unchanged) {
            j["suppressions"] = Json::array(
                {{{"kind", "external"}, {"justification", "in the baseline " + long_opts.baseline_file}}});
        }
        return j;
    };

    Json driver = Json::object();
    driver["name"] = TOOL_NAME;
    driver["version"] = TOOL_VERSION;
    driver["rules"] = rules;
    Json run = Json::object();
    run["tool"] = {{"driver", driver}};
    if (!long_opts.sarif_category.empty())
        run["automationDetails"] = {{"id", long_opts.sarif_category}};
    if (!source_root().empty())
        run["originalUriBaseIds"] = {{SOURCE_ROOT_ID, {{"uri", "file://" + percent_encoded(source_root())}}}};
    Json invocation = Json::object();
    invocation["executionSuccessful"] = !fatal;
    if (!notifications.empty())
        invocation["toolExecutionNotifications"] = notifications;
    // The invocation is put together after the limit was applied, so the notice of left-out
    // results is among its notifications.
    run["invocations"] = Json::array({invocation});
    run["results"] = LIST_MARK;
    Json doc = Json::object();
    doc["$schema"] = "https://json.schemastore.org/sarif-2.1.0.json";
    doc["version"] = "2.1.0";
    doc["runs"] = Json::array({run});
    write_with_list(out, doc, results.size() + absent.size(), result);
    fputc('\n', out);
}

// ---- Statistics ----

void write_statistics(FILE *out)
{
    std::map<const Rule *, unsigned> count;
    for (const Finding *f : kept_findings())
        count[f->rule]++;
    // The map is ordered by the address of the rules, so the rows are sorted anew: highest count
    // first, then by id, which keeps the output the same from run to run. The null key collects
    // the findings without a rule and is shown as "error".
    std::vector<std::pair<const Rule *, unsigned>> rows(count.begin(), count.end());
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        if (a.second != b.second)
            return a.second > b.second;
        return strcmp(a.first ? a.first->id : "error", b.first ? b.first->id : "error") < 0;
    });
    size_t width = 0;
    // The longest id sets the column width; printf takes the width for * as an int, hence the cast
    // below.
    for (const auto &r : rows)
        width = std::max(width, strlen(r.first ? r.first->id : "error"));
    for (const auto &[rule, n] : rows)
        fprintf(out, "%7u  %-*s  %-7s  %s\n", n, (int)width, rule ? rule->id : "error",
                severity_name(rule ? rule->severity : Severity::error),
                rule ? rule->description : "");
}

// ---- Outputs and the exit status ----

static const char JSON_ROLE[] = "the JSON findings";
// Each role text is a shared constant because claim_findings_files and write_file both pass it to
// claim_output for the same file; the two calls must describe the output alike.
static const char SARIF_ROLE[] = "the SARIF findings";
static const char EDITOR_ROLE[] = "the editor's findings";
static const char GITLAB_ROLE[] = "the GitLab code quality report";
static const char CHECKSTYLE_ROLE[] = "the Checkstyle findings";

static bool write_file(const std::string &name, const char *role, void (*write)(FILE *))
{
    // A failed claim returns without a message here, whereas a failed open is reported with errno,
    // which must be read before another call can change it.
    OutputFile *file = claim_output(name, role);
    if (!file)
        return false;
    FILE *f = open_output(file);
    if (!f) {
        fprintf(stderr, "quibolt: cannot write %s: %s\n", name.c_str(), strerror(errno));
        return false;
    }
    write(f);
    int error;
    // The result counts as much as that of the open: buffered output may fail to reach the disk
    // only at closing, for instance when it is full.
    bool ok = close_output(file, &error);
    if (!ok)
        fprintf(stderr, "quibolt: cannot write %s\n", name.c_str());
    return ok;
}

bool claim_findings_files()
{
    // The call stands left of && ok so that it is made even after an earlier failure; the other
    // way round, the first refused file would keep the rest from being claimed.
    bool ok = true;
    if (!long_opts.json_file.empty())
        ok = claim_output(long_opts.json_file, JSON_ROLE) && ok;
    if (!long_opts.sarif_file.empty())
        ok = claim_output(long_opts.sarif_file, SARIF_ROLE) && ok;
    if (!long_opts.lsp_findings.empty())
        ok = claim_output(long_opts.lsp_findings, EDITOR_ROLE) && ok;
    if (!long_opts.gitlab_file.empty())
        ok = claim_output(long_opts.gitlab_file, GITLAB_ROLE) && ok;
    if (!long_opts.checkstyle_file.empty())
        ok = claim_output(long_opts.checkstyle_file, CHECKSTYLE_ROLE) && ok;
    return ok;
}

bool write_findings_outputs(FILE *out)
{
    // As with the claims, one file that fails doesn't stop the others, and the result is false if
    // any did.
    bool ok = true;
    if (!long_opts.json_file.empty())
        ok = write_file(long_opts.json_file, JSON_ROLE, write_json) && ok;
    if (!long_opts.sarif_file.empty())
        ok = write_file(long_opts.sarif_file, SARIF_ROLE, write_sarif) && ok;
    if (!long_opts.lsp_findings.empty())
        ok = write_file(long_opts.lsp_findings, EDITOR_ROLE, write_editor_findings) && ok;
    if (!long_opts.gitlab_file.empty())
        ok = write_file(long_opts.gitlab_file, GITLAB_ROLE, write_gitlab) && ok;
    if (!long_opts.checkstyle_file.empty())
        ok = write_file(long_opts.checkstyle_file, CHECKSTYLE_ROLE, write_checkstyle) && ok;
    const std::string &format = long_opts.format;
    // The files above are written whatever the format is; `out` gets just one form. The statistics
    // replace the findings there, and a format that matches none of the names writes nothing.
    if (long_opts.statistics)
        write_statistics(out);
    else if (format == "gnu")
        write_gnu(out);
    else if (format == "json")
        write_json(out);
    else if (format == "sarif")
        write_sarif(out);
    else if (format == "github")
        write_github(out);
    else if (format == "gitlab")
        write_gitlab(out);
    else if (format == "checkstyle")
        write_checkstyle(out);
    return ok;
}

int findings_exit_status()
{
    const std::string &level = long_opts.fail_on;
    if (level == "none")
        return 0;
    // The comparison needs Severity to rise from note through warning to error. Any level other
    // than "none" and "error" is treated as warning, so notes alone never give status 2. Findings
    // silenced by a directive or held in the baseline don't count either.
    Severity least = level == "error" ? Severity::error : Severity::warning;
    for (const Finding *f : kept_findings())
        if (severity_of(*f) >= least)
            return 2;
    return 0;
}
