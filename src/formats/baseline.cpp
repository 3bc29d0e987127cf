// Directives, baseline and the fingerprints that tie a finding to its
// entry in a baseline.
#include "formats/baseline.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "base/long_options.h"
#include "base/options.h"
#include "base/outputs.h"
#include "base/paths.h"
#include "lexer/directives.h"

using Json = nlohmann::ordered_json;

namespace {

// The name the run gives the standard input: no file to read again.
const char STANDARD_INPUT_NAME[] = "std_input";

// Set once directives and baseline have been applied, so later calls don't mark findings or count
// them a second time.
bool weighed;
// Turns true only after every entry of a baseline file has been accepted; weigh_findings compares
// nothing before that.
bool baseline_loaded;
std::vector<Fingerprint> baseline_entries;
// Entries that no finding of the run matched, in the order of the baseline file.
std::vector<Fingerprint> absent;
size_t left_out;

// Without the occurrence the key counts findings that look alike; with it, the key picks out
// exactly one entry.
std::string key_of(const Fingerprint &p, bool with_occurrence)
{
    std::string k = p.file + '\n' + p.unit + '\n' + p.rule + '\n' + p.message + '\n' + p.line_hash;
    return with_occurrence ? k + '\n' + std::to_string(p.occurrence) : k;
}

// The tuple holds references into p, so it may be compared only while p is alive. The occurrence
// comes last, so that entries otherwise equal sort by their number.
auto order_of(const Fingerprint &p)
{
    return std::tie(p.file, p.unit, p.rule, p.message, p.line_hash, p.occurrence);
}

// FNV-1a, 64 bits, as 16 hex digits.
std::string hash_text(const std::string &s)
{
    uint64_t h = 14695981039346656037ull;
    // Bytes are taken as unsigned: a negative char would be sign-extended and flip the upper bits
    // of the hash too.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[20];
    snprintf(out, sizeof out, "%016llx", (unsigned long long)h);
    return out;
}

// The statement text of a source line as the checker reads it: columns
// past the line length are no part of it, blanks mean nothing and case
// neither.
std::string line_hash(const std::string &file, unsigned line)
{
    // Text stays empty when there is no file, no line number, a line past the end or standard
    // input. All of these get one and the same hash, and the other fields must tell such findings
    // apart.
    std::string text;
    if (!file.empty() && line && file != STANDARD_INPUT_NAME) {
        const std::vector<std::string> &lines = source_lines(file);
        if (line <= lines.size()) {
            const std::string &l = lines[line - 1];
            // With no positive column option the standard last column applies. Within it, "      x
            // = 1" and "X=1" both become X=1, so a change of spacing or case keeps the hash.
            size_t n = std::min(l.size(), (size_t)(opt_columns > 0 ? opt_columns : STANDARD_LAST_COLUMN));
            for (size_t i = 0; i < n; ++i)
                if (l[i] != ' ' && l[i] != '\t')
                    text += (char)toupper((unsigned char)l[i]);
        }
    }
    return hash_text(text);
}

// The text as the baseline file holds it: JSON is UTF-8, so a byte that
// is no part of a UTF-8 sequence (a file name in Latin-1, say) is written
// as U+FFFD, and a finding must be compared in that form to find its entry.
std::string as_written(const std::string &s)
{
    if (std::all_of(s.begin(), s.end(), [](char c) { return (unsigned char)c < 0x80; }))
        return s;
    // Writing with replacement and parsing back yields the very string a later load will read from
    // the file, because write_baseline_file dumps with the same error handler.
    std::string dumped = Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    return Json::parse(dumped).get<std::string>();
}

// Paths in a baseline are relative to the directory of the baseline file, not to the one the run
// starts in, so both reading and writing go through here.
std::string dir_of_file(const std::string &file) { return directory_of(absolute_path(file)); }

// The fingerprints of the findings, in their order, paths relative to dir.
std::vector<Fingerprint> fingerprints(const std::vector<const Finding *> &list,
                                      const std::string &dir)
{
    std::vector<Fingerprint> out;
    // Counts the findings met so far for each key. Three alike get occurrences 1, 2 and 3; against
    // a baseline that holds two of them, the third is new.
    std::map<std::string, unsigned> seen;
    for (const Finding *f : list) {
        Fingerprint p;
        if (!f->at.file.empty())
            p.file = as_written(relative_path(dir, absolute_path(f->at.file)));
        p.unit = as_written(f->at.module);
        p.rule = f->rule ? f->rule->id : "error";
        // Line numbers are dropped from the message, and the line itself enters only as a hash of
        // its text, so code inserted above a finding doesn't change its fingerprint.
        p.message = as_written(message_without_line_numbers(f->message));
        p.line_hash = line_hash(f->at.file, f->at.line);
        p.occurrence = ++seen[key_of(p, false)];
        out.push_back(std::move(p));
    }
    return out;
}

// Findings silenced by a directive stay out of a written baseline. The baseline state is not
// looked at, so findings already matched by a loaded baseline are not dropped here. The call to
// shown_findings also makes sure that the directives have been applied first.
std::vector<const Finding *> unsilenced()
{
    std::vector<const Finding *> list;
    for (const Finding *f : shown_findings())
        if (f->suppressed_by.file.empty())
            list.push_back(f);
    return list;
}

bool names_rule(const Directive &d, const std::string &id)
{
    return std::find(d.rules.begin(), d.rules.end(), id) != d.rules.end();
}

bool ends_with(const std::string &s, const char *tail)
{
    // The length is tested first, since s.size() - n would wrap around for a string shorter than
    // the tail.
    size_t n = strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

Finding directive_finding(const char *rule, const std::string &file, unsigned line,
                          std::string message)
{
    Finding f;
    f.kind = FindingKind::report;
    f.message = std::move(message);
    f.located = true;
    f.at.file = file;
    f.at.line = line;
    f.rule = find_rule(rule);
    return f;
}

void apply_directives()
{
    // Every file of the run, include files too, and those that line
    // markers name; project files hold none, and the standard input cannot
    // be read again.
    std::vector<std::string> files;
    std::set<std::string> known;
    // Keeps each name once, in the order first met, so a file reached in several ways has its
    // directives judged once.
    auto add = [&](const std::string &name) {
        if (!name.empty() && !ends_with(name, ".prj") && name != STANDARD_INPUT_NAME &&
            known.insert(name).second)
            files.push_back(name);
    };
    for (const std::string &f : files_read())
        add(f);
    for (const IncludeRead &i : includes_read())
        add(i.path);
    for (const Finding &f : all_findings())
        add(f.at.file);
    // One flag for each directive of a file, at the same index as in file_directives.
    std::map<std::string, std::vector<bool>> used;
    for (const std::string &file : files)
        used[file].assign(file_directives(file).size(), false);
    for (Finding &f : findings_to_mark()) {
        // A finding without a rule can't be silenced, nor can one whose file was kept out of the
        // list above.
        auto u = used.find(f.at.file);
        if (u == used.end() || !f.rule)
            continue;
        const std::vector<Directive> &ds = file_directives(f.at.file);
        for (size_t k = 0; k < ds.size(); ++k) {
            const Directive &d = ds[k];
            bool covers = d.whole_file || (f.at.line && d.first <= f.at.line && f.at.line <= d.last);
            if (!covers || !names_rule(d, f.rule->id))
                continue;
            // Marked before looking at suppressed_by: a second directive that covers the same
            // finding counts as used as well, while the finding keeps the first one as its
            // silencer.
            u->second[k] = true;
            if (f.suppressed_by.file.empty()) {
                f.suppressed_by.file = f.at.file;
                f.suppressed_by.line = d.line;
            }
        }
    }
    // Named on its own: --check=all means the checks of the classic layout.
    bool unused_directives_wanted = std::find(long_opts.checks.begin(), long_opts.checks.end(),
                                              "suppressions") != long_opts.checks.end();
    // Gathered apart and recorded after the loops. Marking is over by then, so no directive
    // silences a finding about directives.
    std::vector<Finding> about;
    for (const std::string &file : files) {
        const std::vector<Directive> &ds = file_directives(file);
        for (size_t k = 0; k < ds.size(); ++k) {
            const Directive &d = ds[k];
            std::string list;
            for (const std::string &r : d.rules) {
                list += (list.empty() ? "" : ", ") + r;
                if (!find_rule(r))
                    about.push_back(directive_finding(
                        "suppression-unknown-rule", file, d.line,
                        "Unknown rule " + r + " in quibolt directive (see docs/rules.md)"));
            }
            if (!used[file][k] && unused_directives_wanted) {
                // A directive without rules silences every rule: no list to name.
                std::string words = d.whole_file ? "ignore-file" : "ignore";
                if (!list.empty())
                    words += " " + list;
                about.push_back(directive_finding("unused-suppression", file, d.line,
                                                  "Directive quibolt: " + words +
                                                      " silences no finding"));
            }
        }
    }
    for (Finding &f : about)
        record_finding(std::move(f));
    // Findings were just added, so the list is settled again before the baseline or a caller goes
    // through it.
    settle_findings();
}

void apply_baseline()
{
    std::map<std::string, size_t> held;  // key with occurrence: entry
    for (size_t i = 0; i < baseline_entries.size(); ++i)
        held[key_of(baseline_entries[i], true)] = i;
    // Lets each entry excuse one finding at most, and shows at the end which entries are left
    // over.
    std::vector<bool> matched(baseline_entries.size(), false);
    std::vector<const Finding *> list;
    // Runs parallel to list: fingerprints wants const pointers, while the state must be written to
    // the same findings.
    std::vector<Finding *> marked;
    // Takes the same kinds of findings as unsilenced, kept and not suppressed. The occurrence
    // numbers depend on which findings are counted, so a filter changed in one place must be
    // changed in the other.
    for (Finding &f : findings_to_mark())
        if (finding_kept(f) && f.suppressed_by.file.empty()) {
            list.push_back(&f);
            marked.push_back(&f);
        }
    std::vector<Fingerprint> prints = fingerprints(list, dir_of_file(long_opts.baseline_file));
    for (size_t i = 0; i < list.size(); ++i) {
        Finding &f = *marked[i];
        auto it = held.find(key_of(prints[i], true));
        if (it != held.end() && !matched[it->second]) {
            matched[it->second] = true;
            f.baseline = BaselineState::unchanged;
            ++left_out;
        } else {
            f.baseline = BaselineState::new_finding;
        }
    }
    for (size_t i = 0; i < baseline_entries.size(); ++i)
        if (!matched[i])
            absent.push_back(baseline_entries[i]);
}

// Returns false so that load_baseline can report and fail in one statement.
bool baseline_problem(const std::string &file, const std::string &what)
{
    fprintf(stderr, "quibolt: baseline %s: %s\n", file.c_str(), what.c_str());
    return false;
}

}  // namespace

std::string message_without_line_numbers(const std::string &m)
{
    std::string out;
    for (size_t i = 0; i < m.size();) {
        if (m.compare(i, 5, "line ") == 0 && i + 5 < m.size() && isdigit((unsigned char)m[i + 5])) {
            out += "line ";
            i += 5;
            while (i < m.size() && isdigit((unsigned char)m[i]))
                ++i;
        } else {
            out += m[i++];
        }
    }
    return out;
}

bool load_baseline(const std::string &file)
{
    // Read through stdio: a stream buffer reports a read error (a
    // directory, say) by throwing past the parser.
    FILE *in = fopen(file.c_str(), "rb");
    if (!in)
        return baseline_problem(file, strerror(errno));
    // A baseline of all of a large code base is some megabytes; a file
    // without end (a device) must not be read until memory runs out.
    const size_t limit = (size_t)256 << 20;
    std::string text;
    char buf[65536];
    size_t got;
    // May pass the limit by up to one buffer, which is how the size test below recognises a file
    // that is too large; one of exactly 256 MiB is still accepted.
    while (text.size() <= limit && (got = fread(buf, 1, sizeof buf, in)) > 0)
        text.append(buf, got);
    // errno is saved before fclose, which may change it.
    int read_error = ferror(in) ? errno : 0;
    fclose(in);
    if (read_error)
        return baseline_problem(file, strerror(read_error));
    if (text.size() > limit)
        return baseline_problem(file, "larger than 256 MiB, not a baseline");
    // The false turns exceptions off: bad input gives a discarded value instead.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded())
        return baseline_problem(file, "not valid JSON");
    // Each contains comes before the matching [], which on this non-const object would otherwise
    // add the missing member.
    if (!doc.is_object() || !doc.contains("quibolt_baseline") || doc["quibolt_baseline"] != 1 ||
        !doc.contains("findings") || !doc["findings"].is_array())
        return baseline_problem(file, "not a quibolt baseline (written with --write-baseline)");
    size_t n = 0;
    for (const Json &e : doc["findings"]) {
        ++n;
        Fingerprint p;
        bool ok = e.is_object();
        // The && chain keeps [] from being used on a missing member of a const object, which the
        // library doesn't allow.
        for (const char *member : {"file", "unit", "rule", "message", "line_hash"})
            ok = ok && e.contains(member) && e[member].is_string();
        // Occurrences are counted from 1 in fingerprints, so 0 could match no finding.
        ok = ok && e.contains("occurrence") && e["occurrence"].is_number_unsigned() &&
             e["occurrence"].get<unsigned long>() >= 1;
        if (!ok)
            return baseline_problem(file, "entry " + std::to_string(n) + " is not a finding");
        p.file = e["file"];
        p.unit = e["unit"];
        p.rule = e["rule"];
        p.message = e["message"];
        p.line_hash = e["line_hash"];
        p.occurrence = (unsigned)e["occurrence"].get<unsigned long>();
        baseline_entries.push_back(std::move(p));
    }
    baseline_loaded = true;
    return true;
}

// Findings are settled on every call but weighed once. The flag is set before the work, so a call
// made from within it would not start over. Directives go first because apply_baseline passes over
// the findings they silence.
void weigh_findings()
{
    settle_findings();
    if (weighed)
        return;
    weighed = true;
    apply_directives();
    if (baseline_loaded)
        apply_baseline();
}

// This list and the count below are filled by apply_baseline and don't start the weighing
// themselves, so they are empty and 0 until weigh_findings has run.
const std::vector<Fingerprint> &baseline_absent() { return absent; }
size_t baseline_left_out() { return left_out; }

// Turns a path held in the baseline into one for the current directory. With the baseline in /p,
// "src/a.f" stays "src/a.f" for a run in /p, but becomes /p/src/a.f for a run in /p/build, where
// the relative form would start with "../".
std::string baseline_path_in_run(const std::string &path)
{
    if (path.empty())
        return path;
    std::string full = absolute_path(dir_of_file(long_opts.baseline_file) + "/" + path);
    std::string here = absolute_path(".");
    std::string rel = relative_path(here, full);
    return rel.compare(0, 3, "../") == 0 ? full : rel;
}

// Weighs first, so callers see the silencer and baseline state already set. The pointers lead into
// the run's own list and are copies of nothing.
std::vector<const Finding *> shown_findings()
{
    weigh_findings();
    std::vector<const Finding *> shown;
    for (const Finding &f : all_findings())
        if (finding_kept(f))
            shown.push_back(&f);
    return shown;
}

// Shared by both claims below, so that the early claim and the one made when writing name the same
// role.
static const char BASELINE_ROLE[] = "the baseline";

bool claim_baseline_output(const std::string &file)
{
    return claim_output(file, BASELINE_ROLE) != nullptr;
}

bool write_baseline_file(const std::string &file)
{
    std::vector<Fingerprint> prints = fingerprints(unsilenced(), dir_of_file(file));
    // Sorting comes after the occurrences are numbered, so it can't change them, and the file
    // doesn't depend on the order in which findings were made.
    std::sort(prints.begin(), prints.end(),
              [](const Fingerprint &a, const Fingerprint &b) { return order_of(a) < order_of(b); });
    OutputFile *claim = claim_output(file, BASELINE_ROLE);
    if (!claim)
        return false;
    FILE *out = open_output(claim);
    if (!out) {
        fprintf(stderr, "quibolt: cannot write %s: %s\n", file.c_str(), strerror(errno));
        return false;
    }
    fputs("{\n  \"quibolt_baseline\": 1,\n  \"findings\": [", out);
    for (size_t i = 0; i < prints.size(); ++i) {
        const Fingerprint &p = prints[i];
        Json j = Json::object();
        j["file"] = p.file;
        j["unit"] = p.unit;
        j["rule"] = p.rule;
        j["message"] = p.message;
        j["line_hash"] = p.line_hash;
        j["occurrence"] = p.occurrence;
        // The comma goes before each entry but the first, and each entry takes one line.
        fprintf(out, "%s\n    %s", i ? "," : "",
                j.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    }
    fputs(prints.empty() ? "]\n}\n" : "\n  ]\n}\n", out);
    int error;
    // Success is decided only here, since buffered output may still fail when it is closed.
    bool ok = close_output(claim, &error);
    if (!ok)
        fprintf(stderr, "quibolt: cannot write %s\n", file.c_str());
    return ok;
}

// Clears everything one run leaves behind; a baseline must be loaded again before the next
// weighing can use it.
void reset_baseline()
{
    weighed = baseline_loaded = false;
    baseline_entries.clear();
    absent.clear();
    left_out = 0;
}
