// The pages of the site: the summary (index.html), the rules, one page per
// source and include file, the program (subprograms, call tree, call graph,
// common blocks), for a large program one page per subprogram with the
// picture of its neighbourhood, and for many findings one page per rule.
// Pages are named by number (file-3.html, sub-12.html, findings-2.html),
// never by a name from the sources.
#include "html/html_site.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <unordered_map>
#include <set>
#include <unordered_set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/findings.h"
#include "base/messages.h"
#include "base/outputs.h"
#include "formats/call_graph.h"
#include "symtab/symtab.h"

namespace {

// The marker file of a site; its first line says what it is, the others
// name the files of the site, so that a later run can remove those it no
// longer writes.
const char MARKER[] = ".quibolt-site";
const char MARKER_HEAD[] = "Quibolt HTML site: written by quibolt --html; the files below are its own";

// More subprograms than this and the call graph is drawn per subprogram,
// each one's callers and callees on its own page.
constexpr size_t WHOLE_GRAPH_LIMIT = 60;
// More findings than this and the summary lists them by rule, each rule's
// findings on a page of their own, instead of one table too large for a
// browser to show soon.
constexpr size_t INDEX_FINDINGS_LIMIT = 5000;
// Longer command lines (a whole tree of file names) are shown folded.
constexpr size_t COMMAND_LINE_SHOWN = 20;
// Callers or callees drawn around one subprogram; the rest are counted
// (the table above the picture names them all).  dot's time grows with
// the picture: a taller one would also be harder to read.
constexpr size_t NEIGHBOURS_DRAWN = 15;

std::string esc(const std::string &s) { return html_escaped(s); }
std::string esc(const char *s) { return html_escaped(s ? s : ""); }

// ---- Writing files ----

// Every file of the site is an output of the run, claimed by name before
// any is written: one that is an input of the run (a source kept under a
// page's name), or another output, is refused there.  The claims are all
// made before the pages are written on a few threads; each thread then
// writes files of its own.
struct Writer {
    std::string dir;
    std::unordered_map<std::string, OutputFile *> claims;  // nullptr: refused
    bool ok = true;
};
Writer writer;

const char SITE_ROLE[] = "the HTML site";

// Guards the messages and the record of findings that a failure adds to,
// and the writer's flag.
std::mutex writer_lock;

void cannot_write(const std::string &path, int error)
{
    std::lock_guard<std::mutex> hold(writer_lock);
    if (error) {
        problem(Msg::write_failed, path.c_str(), 0, path, strerror(error));
    } else {
        // Printed without a reason, recorded with one.
        fputs(message_text(Msg::write_failed_no_reason, path).c_str(), stderr);
        record_text(Msg::write_failed, path.c_str(), 0,
                    message_text(Msg::write_failed, path, "write error"));
    }
    writer.ok = false;
}

// Claims the site's file `name`.  Whatever stands under that name and is
// not a regular file goes first: a symbolic link planted in an earlier
// site would otherwise send the page to the file it points to, and a FIFO
// would hold the run.  A link to an input of the run stays, and the claim
// is refused.
void claim_site_file(const std::string &name)
{
    std::string path = writer.dir + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) &&
        !is_input_of_run(path.c_str()))
        unlink(path.c_str());
    OutputFile *out = claim_output(path, SITE_ROLE);
    if (!out)
        writer.ok = false;
    writer.claims[name] = out;
}

bool write_site_file(const std::string &name, const std::string &content)
{
    auto it = writer.claims.find(name);
    if (it == writer.claims.end() || !it->second)
        return false;  // refused when claimed, with a message
    std::string path = writer.dir + "/" + name;
    FILE *f = open_output(it->second);
    if (!f) {
        cannot_write(path, errno);
        return false;
    }
    fwrite(content.data(), 1, content.size(), f);
    int error;
    if (!close_output(it->second, &error)) {
        cannot_write(path, error);
        return false;
    }
    return true;
}

// Runs make(0) ... make(n - 1) on a few threads.  What they read is fixed
// by then; each makes and writes pages of its own.
template <typename Make>
void in_parallel(size_t n, Make make)
{
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < n;)
            make(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads && t < n; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();
}

// The names an earlier site's marker lists, or none.
std::vector<std::string> marker_names(const std::string &dir, bool *is_site)
{
    std::vector<std::string> names;
    std::ifstream in(dir + "/" + MARKER);
    std::string line;
    *is_site = in && std::getline(in, line) && line == MARKER_HEAD;
    while (*is_site && std::getline(in, line))
        if (!line.empty() && line.find('/') == std::string::npos && line[0] != '.')
            names.push_back(line);
    return names;
}

// mkdir -p.
bool make_directories(const std::string &dir)
{
    std::string path;
    size_t at = 0;
    while (at != std::string::npos) {
        at = dir.find('/', at + 1);
        path = dir.substr(0, at);
        if (path.empty() || path == "/")
            continue;
        if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
            cannot_write(path, errno);
            return false;
        }
    }
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        cannot_write(dir, ENOTDIR);
        return false;
    }
    return true;
}

// ---- Pages ----

const char STYLE[] = R"(body{font-family:sans-serif;margin:1em 2em;color:#222;background:#fff}
nav{margin-bottom:1em}nav a{margin-right:1em}
table{border-collapse:collapse;margin:.5em 0 1.5em}
th,td{border:1px solid #ccc;padding:.2em .5em;text-align:left;vertical-align:top}
th{background:#f0f0f0}table.sortable th{cursor:pointer}
td.num{text-align:right}td ol{margin:0;padding-left:1.5em}
.s-error{color:#a40000}.s-warning{color:#8a5a00}.s-note{color:#205080}
div.f{margin:.1em 0 .4em 4em;padding:.2em .6em;border-left:.35em solid;font-family:sans-serif;white-space:normal}
div.f.s-error{border-color:#cc0000;background:#fdecec}
div.f.s-warning{border-color:#e0a000;background:#fff6e0}
div.f.s-note{border-color:#4080c0;background:#eaf2fb}
div.f .sev{font-weight:bold;text-transform:uppercase;font-size:.8em}
div.m{margin:.1em 0 .4em 4em;padding:0 .6em;border-left:.2em dotted #999;font-size:.9em;color:#444}
div.f ul{margin:.2em 0;padding-left:1.5em;color:#333}
pre{margin:0;font-size:.9em;line-height:1.25}
pre b,pre .n{font-weight:normal;color:#999;user-select:none}
pre a.n{color:#666}pre a.n:target{background:#ffe97a;color:#000}
tr.differ td{background:#fdecec}
td.gap{background:#f6f6f6}
.note{background:#f4f4f4;padding:.5em 1em;border-left:.3em solid #999}
details{margin-left:1em}summary{cursor:pointer}
ul.tree{list-style:none;padding-left:1em}ul.tree ul{list-style:none;padding-left:1.5em}
#filters label{margin-right:1.5em}
img.graph{max-width:100%;border:1px solid #ddd}
.scroll{overflow-x:auto}
)";

// Sorting of every table.sortable by a click on its heading (severities in
// their order, numbers as numbers), and the filters of the findings table.
// The values come from the cells' text and are only ever set as text.
const char SCRIPT[] = R"((function () {
  var rank = {error: 0, warning: 1, note: 2};
  function key(cell) {
    var v = cell.textContent;
    if (/^s-/.test(cell.className) && v in rank) return rank[v];
    var n = Number(v);
    return v !== '' && !isNaN(n) ? n : v.toLowerCase();
  }
  // What a findings row is filtered by: its severity, its rule and the
  // file of its place (the text before ":LINE:COL").
  function field(r, f) {
    var v = r.cells[f === 'sev' ? 0 : f === 'rule' ? 1 : 2].textContent;
    return f === 'file' ? v.replace(/:[0-9]+(:[0-9]+)?$/, '') : v;
  }
  Array.prototype.forEach.call(document.querySelectorAll('table.sortable'), function (table) {
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (th, col) {
      var up = true;
      th.tabIndex = 0;
      th.title = 'Sort by this column';
      function sort() {
        var body = table.tBodies[0];
        var rows = Array.prototype.slice.call(body.rows);
        rows.sort(function (a, b) {
          var x = key(a.cells[col]), y = key(b.cells[col]);
          if (typeof x !== typeof y) { x = String(x); y = String(y); }
          return (x < y ? -1 : x > y ? 1 : 0) * (up ? 1 : -1);
        });
        up = !up;
        rows.forEach(function (r) { body.appendChild(r); });
      }
      th.addEventListener('click', sort);
      th.addEventListener('keydown', function (e) { if (e.key === 'Enter') sort(); });
    });
  });
  var table = document.getElementById('findings'), bar = document.getElementById('filters');
  if (!table || !bar) return;
  var rows = Array.prototype.slice.call(table.tBodies[0].rows), selects = [];
  var shown = document.createElement('span');
  function apply() {
    var n = 0;
    rows.forEach(function (r) {
      var keep = selects.every(function (s) {
        return s[1].value === '' || field(r, s[0]) === s[1].value;
      });
      r.hidden = !keep;
      if (keep) n++;
    });
    shown.textContent = n + ' of ' + rows.length + ' shown';
  }
  [['sev', 'Severity'], ['rule', 'Rule'], ['file', 'File']].forEach(function (f) {
    var values = {};
    rows.forEach(function (r) { values[field(r, f[0])] = true; });
    var label = document.createElement('label'), s = document.createElement('select');
    label.textContent = f[1] + ' ';
    var all = document.createElement('option');
    all.value = '';
    all.textContent = 'all';
    s.appendChild(all);
    Object.keys(values).sort().forEach(function (v) {
      var o = document.createElement('option');
      o.value = v;
      o.textContent = v;
      s.appendChild(o);
    });
    s.addEventListener('change', function () {
      apply();
      // The choice in the address, so that it can be kept and sent.
      var parts = [];
      selects.forEach(function (t) {
        if (t[1].value !== '') parts.push(t[0] + '=' + encodeURIComponent(t[1].value));
      });
      try { history.replaceState(null, '', parts.length ? '#' + parts.join('&') : '#'); } catch (e) {}
    });
    label.appendChild(s);
    bar.appendChild(label);
    selects.push([f[0], s]);
  });
  bar.appendChild(shown);
  // index.html#sev=error&rule=ID&file=NAME opens with those filters; a
  // value that no row has selects nothing.
  function from_address() {
    var wanted = {};
    location.hash.replace(/^#/, '').split('&').forEach(function (p) {
      var eq = p.indexOf('=');
      if (eq > 0) {
        try { wanted[p.slice(0, eq)] = decodeURIComponent(p.slice(eq + 1)); } catch (e) {}
      }
    });
    selects.forEach(function (t) {
      var v = wanted[t[0]] || '';
      t[1].value = Array.prototype.some.call(t[1].options, function (o) { return o.value === v; })
                       ? v : '';
    });
    apply();
  }
  window.addEventListener('hashchange', function () {
    from_address();
    table.scrollIntoView();
  });
  from_address();
})();
)";

std::string page_start(const std::string &title)
{
    std::string s =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        // Nothing outside the page loads, and only the page's own script runs.
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    s += esc(title);
    s += "</title>\n<style>\n";
    s += STYLE;
    s += "</style>\n</head>\n<body>\n<nav><a href=\"index.html\">Summary</a> "
         "<a href=\"program.html\">Program</a> <a href=\"rules.html\">Rules</a></nav>\n";
    return s;
}

std::string page_end(bool script)
{
    std::string s;
    if (script) {
        s += "<script>\n";
        s += SCRIPT;
        s += "</script>\n";
    }
    return s + "</body>\n</html>\n";
}

// ---- What the pages show ----

Severity severity_of(const Finding &f) { return f.rule ? f.rule->severity : Severity::error; }
const char *rule_id(const Finding &f) { return f.rule ? f.rule->id : "error"; }

struct FilePage {
    std::string name;
    std::string page;   // file-N.html
    bool include = false;
    std::string text;  // the file as read, 0-terminated
    std::vector<std::pair<size_t, size_t>> lines;  // start and length in text
    bool readable = false;
    std::unordered_set<unsigned> targets;  // lines that links point at
    std::vector<const Finding *> findings;
    // Findings elsewhere that name a line of this file as one of their
    // places (the definition a call disagrees with, another declaration of
    // a common block), by line.
    std::vector<std::pair<unsigned, const Finding *>> mentions;
    std::vector<size_t> related_pages;  // includes of a source, includers of an include
    unsigned counts[3] = {0, 0, 0};
};

struct Site {
    std::vector<FilePage> files;
    std::unordered_map<std::string, size_t> page_of;
    std::vector<const Finding *> findings;  // kept, each place once
    // The sources whose check printed each of them (none: a report of the
    // run's end).
    std::unordered_map<const Finding *, std::set<std::string>> printed_for;
    std::vector<std::string> other_inputs;  // project files, standard input
    // Above INDEX_FINDINGS_LIMIT: each rule's findings, on findings-N.html.
    struct RulePage {
        const Rule *rule;
        std::string page;
        std::vector<const Finding *> findings;
    };
    std::vector<RulePage> rule_pages;
    unsigned long lines = 0;
    unsigned counts[3] = {0, 0, 0};
};
Site site;
// Counts the sites made, so that what a thread remembers of an earlier one
// is not taken for this one.
std::atomic<unsigned> site_generation{0};

FilePage *page_for(const std::string &file)
{
    // Findings come by file: the last answer is asked for again most often.
    thread_local std::string last_file;
    thread_local FilePage *last_page = nullptr;
    thread_local unsigned last_generation = 0;
    if (last_generation == site_generation && last_page && file == last_file)
        return last_page;
    auto it = site.page_of.find(file);
    FilePage *p = it == site.page_of.end() ? nullptr : &site.files[it->second];
    last_generation = site_generation;
    last_file = file;
    last_page = p;
    return p;
}

size_t add_page(const std::string &name, bool include)
{
    auto it = site.page_of.find(name);
    if (it != site.page_of.end())
        return it->second;
    FilePage p;
    p.name = name;
    p.include = include;
    p.page = "file-" + std::to_string(site.files.size() + 1) + ".html";
    site.files.push_back(std::move(p));
    site.page_of[name] = site.files.size() - 1;
    return site.files.size() - 1;
}

bool is_project_file(const std::string &name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".prj") == 0;
}

void read_lines(FilePage &p)
{
    FILE *in = fopen(p.name.c_str(), "rb");
    if (!in)
        return;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, in)) > 0)
        p.text.append(buffer, n);
    p.readable = !ferror(in);
    fclose(in);
    for (size_t at = 0; at < p.text.size();) {
        size_t end = p.text.find('\n', at);
        size_t next = end == std::string::npos ? p.text.size() : end + 1;
        if (end == std::string::npos)
            end = p.text.size();
        if (end > at && p.text[end - 1] == '\r')
            end--;
        p.lines.emplace_back(at, end - at);
        at = next;
    }
}

// The line of a file that a link points at gets an anchor on its page.
void mark_target(const std::string &file, unsigned line)
{
    FilePage *p = page_for(file);
    if (p && line && line <= p->lines.size())
        p->targets.insert(line);
}

// A link to a line of a file that has a page, or the place as text,
// appended to out.  The line is one that mark_targets marked.
void append_place_link(std::string &out, const std::string &file, unsigned line, unsigned col = 0)
{
    char numbers[32] = "";
    if (line && col)
        snprintf(numbers, sizeof numbers, ":%u:%u", line, col);
    else if (line)
        snprintf(numbers, sizeof numbers, ":%u", line);
    FilePage *p = page_for(file);
    if (p) {
        out += "<a href=\"";
        out += p->page;
        if (line && line <= p->lines.size()) {
            out += "#L";
            out += std::to_string(line);
        }
        out += "\">";
    }
    append_html_escaped(out, file.empty() ? "(the run)" : file.c_str(),
                        file.empty() ? 9 : file.size());
    out += numbers;
    if (p)
        out += "</a>";
}

std::string place_link(const std::string &file, unsigned line, unsigned col = 0)
{
    std::string out;
    append_place_link(out, file, line, col);
    return out;
}

std::string rule_link(const Finding &f)
{
    return std::string("<a href=\"rules.html#r-") + rule_id(f) + "\">" + rule_id(f) + "</a>";
}

std::string severity_cell(const Finding &f)
{
    const char *s = severity_name(severity_of(f));
    return std::string("<td class=\"s-") + s + "\">" + s + "</td>";
}

std::string severity_cell(Severity severity)
{
    const char *s = severity_name(severity);
    return std::string("<td class=\"s-") + s + "\">" + s + "</td>";
}

void collect_files()
{
    for (const std::string &f : files_read()) {
        if (f == "std_input" || is_project_file(f))
            site.other_inputs.push_back(f);
        else
            add_page(f, false);
    }
    for (const IncludeRead &i : includes_read()) {
        size_t inc = add_page(i.path, true);
        auto it = site.page_of.find(i.source);
        if (it == site.page_of.end())
            continue;
        size_t src = it->second;
        auto &a = site.files[src].related_pages;
        if (std::find(a.begin(), a.end(), inc) == a.end())
            a.push_back(inc);
        auto &b = site.files[inc].related_pages;
        if (std::find(b.begin(), b.end(), src) == b.end())
            b.push_back(src);
    }
    in_parallel(site.files.size(), [](size_t i) { read_lines(site.files[i]); });
    for (const FilePage &p : site.files)
        site.lines += p.lines.size();
}

void collect_findings()
{
    settle_findings();
    // A finding in an include file is made again in each module that
    // includes it (unless --include-findings=once keeps one copy): the
    // site shows it once, on the include file's page, and lists it on the
    // page of each source that printed a copy.
    std::unordered_map<std::string, const Finding *> first_copy;
    for (const Finding &f : all_findings()) {
        FilePage *page = page_for(f.at.file);
        if (page && page->include) {
            std::string key = f.at.file + '\n' + std::to_string(f.at.line) + '\n' +
                              std::to_string(f.at.col) + '\n' + rule_id(f) + '\n' + f.message;
            if (f.repeat) {
                auto it = first_copy.find(key);
                if (it != first_copy.end() && !f.source.empty())
                    site.printed_for[it->second].insert(f.source);
                continue;
            }
            if (!finding_kept(f))
                continue;
            auto [it, first] = first_copy.emplace(key, &f);
            if (!f.source.empty())
                site.printed_for[it->second].insert(f.source);
            if (!first)
                continue;
        } else if (!finding_kept(f)) {
            continue;  // left out by --select or --ignore
        }
        site.findings.push_back(&f);
        site.counts[(int)severity_of(f)]++;
        if (page) {
            page->findings.push_back(&f);
            page->counts[(int)severity_of(f)]++;
        }
    }
}

std::string counts_text(const unsigned counts[3])
{
    auto one = [](unsigned n, const char *what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    return one(counts[(int)Severity::error], "error") + ", " +
           one(counts[(int)Severity::warning], "warning") + ", " +
           one(counts[(int)Severity::note], "note");
}

// One finding as it stands under its line.
std::string finding_box(const Finding &f)
{
    const char *sev = severity_name(severity_of(f));
    std::string s = std::string("<div class=\"f s-") + sev + "\"><span class=\"sev\">" + sev +
                    "</span> " + rule_link(f) + " ";
    if (f.at.col)
        s += "col " + std::to_string(f.at.col) + ": ";
    s += esc(f.message);
    if (!f.at.module.empty())
        s += " <span class=\"mod\">(in " + esc(f.at.module) + ")</span>";
    if (!f.related.empty()) {
        s += "<ul>";
        for (const Place &p : f.related) {
            s += "<li>" + place_link(p.file, p.line) + " ";
            s += esc(p.text);
            s += "</li>";
        }
        s += "</ul>";
    }
    return s + "</div>\n";
}

// A finding that stands elsewhere and names this line, as it stands under
// the line: a link to the finding's own place.
std::string mention_box(const Finding &f)
{
    const char *sev = severity_name(severity_of(f));
    return std::string("<div class=\"m\">&#8618; ") + sev + " " + rule_link(f) + " at " +
           place_link(f.at.file, f.at.line, f.at.col) + ": " + esc(f.message) + "</div>\n";
}

// ---- The program: subprograms and their calls ----

struct Subprogram {
    GlobalSymbol *g;
    const ArgList *definition = nullptr;  // the first one
    std::vector<GlobalSymbol *> callers, callees;
    std::string page;  // where its description stands
};

struct Program {
    std::vector<Subprogram> subs;  // in name order
    std::map<const GlobalSymbol *, size_t> index;
    std::vector<GlobalSymbol *> blocks;  // common blocks, in name order
    bool per_subprogram_pages = false;
    unsigned units = 0;
};
Program program;

bool is_subprogram(const GlobalSymbol &g) { return storage_class(g.type) == class_subprog; }

const ArgList *first_definition(const GlobalSymbol &g)
{
    const ArgList *found = nullptr;
    for (const ArgList *l = g.info.arglist; l; l = l->next)
        if (l->definition)
            found = l;
    return found;
}

bool by_name(const GlobalSymbol *a, const GlobalSymbol *b) { return strcmp(a->name, b->name) < 0; }

void collect_program()
{
    std::vector<GlobalSymbol *> subs;
    for (int i = 0; i < global_symbol_count; ++i) {
        GlobalSymbol &g = global_symtab[i];
        if (is_subprogram(g))
            subs.push_back(&g);
        else if (storage_class(g.type) == class_common)
            program.blocks.push_back(&g);
    }
    std::sort(subs.begin(), subs.end(), by_name);
    std::sort(program.blocks.begin(), program.blocks.end(), by_name);
    program.per_subprogram_pages = subs.size() > WHOLE_GRAPH_LIMIT;
    for (GlobalSymbol *g : subs) {
        Subprogram s;
        s.g = g;
        s.definition = first_definition(*g);
        if (s.definition && !g->entry_point)
            program.units++;
        program.index[g] = program.subs.size();
        s.page = program.per_subprogram_pages
                     ? "sub-" + std::to_string(program.subs.size() + 1) + ".html"
                     : "program.html#s-" + std::to_string(program.subs.size() + 1);
        program.subs.push_back(s);
    }
    for (Subprogram &s : program.subs) {
        const GlobalSymbol *host = s.g->entry_point && s.g->assoc.host ? s.g->assoc.host : s.g;
        if (s.g->entry_point && !s.g->assoc.host)
            continue;
        std::set<GlobalSymbol *> seen;
        for (const CallLink *c = host->assoc.links; c; c = c->next)
            if (seen.insert(c->callee).second)
                s.callees.push_back(c->callee);
        std::sort(s.callees.begin(), s.callees.end(), by_name);
        if (s.g->entry_point)
            continue;
        for (GlobalSymbol *c : s.callees) {
            auto it = program.index.find(c);
            if (it != program.index.end())
                program.subs[it->second].callers.push_back(s.g);
        }
    }
}

std::string sub_link(const GlobalSymbol *g)
{
    auto it = program.index.find(g);
    if (it == program.index.end())
        return esc(g->name);
    return "<a href=\"" + program.subs[it->second].page + "\">" + esc(g->name) + "</a>";
}

std::string links(const std::vector<GlobalSymbol *> &list)
{
    std::string s;
    for (const GlobalSymbol *g : list) {
        if (!s.empty())
            s += ", ";
        s += sub_link(g);
    }
    return s;
}

const char *type_words(int type)
{
    static const char *const words[] = {"undefined", "INTEGER", "REAL", "DOUBLE PRECISION",
                                        "COMPLEX", "LOGICAL", "CHARACTER", "Hollerith"};
    int t = data_type(type);
    return t < 8 ? words[t] : data_type_name(t);
}

std::string kind_of(const Subprogram &s)
{
    const GlobalSymbol &g = *s.g;
    std::string k;
    if (!s.definition)
        k = "never defined";
    else if (g.entry_point)
        k = std::string("entry point of ") + (g.assoc.host ? g.assoc.host->name : "?");
    else if (data_type(g.type) == type_prog)
        k = "main program";
    else if (data_type(g.type) == type_data)
        k = "block data";
    else if (data_type(s.definition->type) == type_subr)
        k = "subroutine";
    else
        k = "function";
    if (g.library)
        k += " (library)";
    return k;
}

std::string type_of(const Subprogram &s)
{
    if (!s.definition)
        return "";
    int t = data_type(s.definition->type);
    if (t == type_subr || t == type_prog || t == type_data)
        return "";
    return type_words(t);
}

// "REAL", "CHARACTER*8", "REAL array (2 dimensions, 12 elements)",
// "subprogram".  A size is known only under --std=legacy; else it is the
// default and not shown.
std::string item_type(int type, uint32_t dims, int32_t size)
{
    std::string s = storage_class(type) == class_subprog ? "subprogram" : type_words(type);
    if (storage_class(type) != class_subprog) {
        if (size > 0)
            s += "*" + std::to_string(size);
        else if (size == SIZE_ASSUMED)
            s += "*(*)";
    }
    if (dim_count(dims) > 0) {
        unsigned n = dim_count(dims);
        s += " array (" + std::to_string(n) + (n == 1 ? " dimension" : " dimensions");
        if (dim_size(dims))
            s += ", " + std::to_string(dim_size(dims)) + " elements";
        s += ")";
    }
    return s;
}

std::string arguments_of(const Subprogram &s)
{
    const ArgList *d = s.definition;
    if (!d)
        return "";
    if (d->arg_count == 0)
        return "none";
    std::string out = "<ol>";
    for (int i = 0; i < d->arg_count; ++i) {
        const ArgListItem &a = d->args[i];
        std::string name = d->names && d->names[i] ? d->names[i] : "";
        out += "<li>";
        if (name.empty() && a.dims == 0)
            out += "* (alternate return)";
        else if (name.empty())  // read from a project file, which keeps no names
            out += esc(item_type(a.type, a.dims, a.size));
        else
            out += "<code>" + esc(name) + "</code> " + esc(item_type(a.type, a.dims, a.size));
        out += "</li>";
    }
    return out + "</ol>";
}

std::string defined_at(const Subprogram &s)
{
    if (!s.definition)
        return "";
    const char *file = s.definition->file_name ? s.definition->file_name : "";
    return place_link(file, s.definition->line);
}

// ---- Graphviz ----

bool dot_on_path()
{
    const char *path = getenv("PATH");
    if (!path)
        return false;
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        if (colon == std::string::npos)
            colon = dirs.size();
        std::string dir = dirs.substr(start, colon - start);
        std::string file = (dir.empty() ? "." : dir) + "/dot";
        if (access(file.c_str(), X_OK) == 0)
            return true;
        start = colon + 1;
    }
    return false;
}

// A run of dot -Tsvg on some graphs, started at once and waited for when
// its pictures are wanted, so that it draws while the pages are written.
struct DotJob {
    pid_t pid = -1;
    std::string out_name;
    size_t first = 0, count = 0;  // the subprograms whose pictures it draws
};

DotJob start_dot(const std::string &graphs)
{
    DotJob job;
    char in_name[] = "/tmp/quibolt-dot-XXXXXX", out_name[] = "/tmp/quibolt-svg-XXXXXX";
    int in = mkstemp(in_name);
    if (in < 0)
        return job;
    int out = mkstemp(out_name);
    if (out < 0) {
        close(in);
        unlink(in_name);
        return job;
    }
    bool written = true;
    for (size_t at = 0; written && at < graphs.size();) {
        ssize_t n = write(in, graphs.data() + at, graphs.size() - at);
        written = n > 0;
        at += n > 0 ? (size_t)n : 0;
    }
    lseek(in, 0, SEEK_SET);
    pid_t child = written ? fork() : -1;
    if (child == 0) {
        dup2(in, 0);
        dup2(out, 1);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, 2);
        execlp("dot", "dot", "-Tsvg", (char *)nullptr);
        _exit(127);
    }
    close(in);
    close(out);
    unlink(in_name);  // dot has it open already
    if (child < 0) {
        unlink(out_name);
        return job;
    }
    job.pid = child;
    job.out_name = out_name;
    return job;
}

// The SVG documents the job printed, one per graph, or none when it failed.
std::vector<std::string> finish_dot(DotJob &job)
{
    std::vector<std::string> svgs;
    if (job.pid < 0)
        return svgs;
    int status = -1;
    while (waitpid(job.pid, &status, 0) < 0 && errno == EINTR) {
    }
    job.pid = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream result(job.out_name, std::ios::binary);
        std::stringstream text;
        text << result.rdbuf();
        std::string all = text.str();
        size_t at = all.find("<?xml");
        while (at != std::string::npos) {
            size_t next = all.find("<?xml", at + 1);
            svgs.push_back(all.substr(at, next == std::string::npos ? std::string::npos : next - at));
            at = next;
        }
    }
    unlink(job.out_name.c_str());
    return svgs;
}

std::string svg_image(const std::string &svg, const std::string &alt)
{
    return "<p><img class=\"graph\" alt=\"" + esc(alt) + "\" src=\"data:image/svg+xml;base64," +
           base64(svg) + "\"></p>\n";
}

const char NO_DOT[] =
    "<p class=\"note\">No picture of the call graph: Graphviz's <code>dot</code> was not found "
    "on PATH.  Install Graphviz (on Debian: <code>apt install graphviz</code>) and run again to "
    "get the pictures; <code>--call-graph=FILE</code> writes the graph as DOT.</p>\n";
const char DOT_FAILED[] =
    "<p class=\"note\">No picture of the call graph: Graphviz's <code>dot</code> failed on "
    "it.</p>\n";

// One subprogram with its callers and callees, as many as are drawn.
std::string neighbourhood_graph(const Subprogram &s)
{
    std::string g = "digraph \"neighbourhood\" {\n"
                    "  graph [rankdir=LR, fontname=\"Helvetica\", fontsize=12];\n"
                    "  node [shape=box, fontname=\"Helvetica\", fontsize=10, style=filled, "
                    "fillcolor=\"#dae8fc\"];\n  edge [arrowsize=0.7];\n";
    std::string self = dot_quoted(s.g->name);
    g += "  " + self + " [style=\"filled,bold\", fillcolor=\"#ffd966\"];\n";
    auto side = [&](const std::vector<GlobalSymbol *> &list, bool callers) {
        size_t others = (size_t)std::count_if(list.begin(), list.end(),
                                               [&](const GlobalSymbol *o) { return o != s.g; });
        size_t drawn = 0;
        for (const GlobalSymbol *o : list) {
            if (o == s.g)
                continue;
            if (drawn++ == NEIGHBOURS_DRAWN) {
                std::string more = callers ? "\"more callers\"" : "\"more callees\"";
                g += "  " + more + " [label=\"and " + std::to_string(others - NEIGHBOURS_DRAWN) +
                     " more\", style=dashed];\n";
                g += callers ? "  " + more + " -> " + self + ";\n" : "  " + self + " -> " + more + ";\n";
                break;
            }
            std::string other = dot_quoted(o->name);
            g += callers ? "  " + other + " -> " + self + ";\n" : "  " + self + " -> " + other + ";\n";
        }
    };
    side(s.callers, true);
    side(s.callees, false);
    for (const GlobalSymbol *o : s.callees)
        if (o == s.g)
            g += "  " + self + " -> " + self + ";\n";
    return g + "}\n";
}

std::string whole_graph()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&text, &size);
    if (!f)
        return "";
    write_call_graph(f, false);
    fclose(f);
    std::string g(text, size);
    free(text);
    return g;
}

// ---- Page makers ----

std::string description_table(const Subprogram &s)
{
    std::string out = "<table>\n";
    auto row = [&](const char *head, const std::string &cell) {
        out += std::string("<tr><th>") + head + "</th><td>" + cell + "</td></tr>\n";
    };
    row("Kind", esc(kind_of(s)));
    if (!type_of(s).empty())
        row("Type", esc(type_of(s)));
    row("Defined", defined_at(s));
    row("Arguments", arguments_of(s));
    row("Called by", links(s.callers));
    row("Calls", links(s.callees));
    return out + "</table>\n";
}

// The pages of subprograms first .. first + count - 1; svgs[k] is the
// picture of subprogram first + k (none: dot is missing).
void write_subprogram_pages(size_t first, size_t count, const std::vector<std::string> *svgs)
{
    for (size_t i = first; i < first + count; ++i) {
        const Subprogram &s = program.subs[i];
        std::string page = page_start(std::string(s.g->name) + " - subprogram");
        page += "<h1>Subprogram " + esc(s.g->name) + "</h1>\n";
        page += description_table(s);
        page += "<h2>Callers and callees</h2>\n";
        if (!svgs)
            page += NO_DOT;
        else if (i - first < svgs->size())
            page += svg_image((*svgs)[i - first], std::string("callers and callees of ") + s.g->name);
        else
            page += DOT_FAILED;
        page += page_end(false);
        write_site_file(s.page, page);
    }
}

// One subprogram of the tree and, below it, what it calls.  A chain of
// calls can be as long as the program has subprograms, so the walk keeps
// its own stack rather than recursing.
void tree_item(std::string &out, GlobalSymbol *root, int depth, std::set<const GlobalSymbol *> &visited)
{
    struct Open {
        std::vector<GlobalSymbol *> callees;
        size_t next = 0;
    };
    std::vector<Open> open;
    auto item = [&](GlobalSymbol *g, int at) {
        const GlobalSymbol *host = g->entry_point && g->assoc.host ? g->assoc.host : g;
        if (!visited.insert(g).second) {
            out += "<li>" + sub_link(g) + (host->assoc.links ? " (see above)" : "") + "</li>\n";
            return;
        }
        if (!host->assoc.links) {
            out += "<li>" + sub_link(g) + "</li>\n";
            return;
        }
        out += at < 2 ? "<li><details open><summary>" : "<li><details><summary>";
        out += sub_link(g) + "</summary>\n<ul>\n";
        Open o;
        for (const CallLink *c = host->assoc.links; c; c = c->next)
            o.callees.push_back(c->callee);
        std::sort(o.callees.begin(), o.callees.end(), by_name);
        o.callees.erase(std::unique(o.callees.begin(), o.callees.end()), o.callees.end());
        open.push_back(std::move(o));
    };
    item(root, depth);
    while (!open.empty()) {
        Open &top = open.back();
        if (top.next == top.callees.size()) {
            out += "</ul>\n</details></li>\n";
            open.pop_back();
            continue;
        }
        GlobalSymbol *c = top.callees[top.next++];
        item(c, depth + (int)open.size());
    }
}

// The roots as the call tree has them: the main programs, or without one
// every subprogram that nothing invokes.
std::string call_tree()
{
    std::vector<GlobalSymbol *> roots;
    for (const Subprogram &s : program.subs)
        if (s.definition && data_type(s.g->type) == type_prog)
            roots.push_back(s.g);
    if (roots.empty())
        for (const Subprogram &s : program.subs)
            if (!s.g->library && !s.g->used && s.definition)
                roots.push_back(s.g);
    if (roots.empty())
        return "<p>No subprogram to start from.</p>\n";
    std::string out = "<ul class=\"tree\">\n";
    std::set<const GlobalSymbol *> visited;
    for (GlobalSymbol *r : roots)
        tree_item(out, r, 0, visited);
    return out + "</ul>\n";
}

std::vector<const ComList *> declarations_of(const GlobalSymbol *b)
{
    std::vector<const ComList *> d;
    for (const ComList *l = b->info.comlist; l; l = l->next)
        d.push_back(l);
    std::reverse(d.begin(), d.end());
    return d;
}

std::string block_name(const GlobalSymbol *b)
{
    return strcmp(b->name, "%BLANK") == 0 ? std::string("// (blank common)")
                                          : "/" + std::string(b->name) + "/";
}

std::string common_blocks()
{
    if (program.blocks.empty())
        return "<p>The program has no common blocks.</p>\n";
    std::string out;
    for (size_t b = 0; b < program.blocks.size(); ++b) {
        const GlobalSymbol *block = program.blocks[b];
        std::vector<const ComList *> decls = declarations_of(block);
        int rows = 0;
        for (const ComList *d : decls)
            rows = std::max(rows, (int)d->var_count);
        std::string body;
        int differ = 0;
        for (int p = 0; p < rows; ++p) {
            bool same = true;
            const ComListItem *first = nullptr;
            for (const ComList *d : decls) {
                if (p >= d->var_count) {
                    same = false;
                    continue;
                }
                const ComListItem &v = d->vars[p];
                if (!first)
                    first = &v;
                else if (data_type(v.type) != data_type(first->type) ||
                         dim_size(v.dims) != dim_size(first->dims) || v.size != first->size)
                    same = false;
            }
            differ += !same;
            body += same ? "<tr>" : "<tr class=\"differ\">";
            body += "<td class=\"num\">" + std::string(same ? "" : "&#8800; ") +
                    std::to_string(p + 1) + "</td>";
            for (const ComList *d : decls) {
                if (p >= d->var_count) {
                    body += "<td class=\"gap\">(none)</td>";
                    continue;
                }
                const ComListItem &v = d->vars[p];
                std::string name = d->names && d->names[p] ? d->names[p] : "";
                body += "<td>";
                if (!name.empty())
                    body += "<code>" + esc(name) + "</code> ";
                body += esc(item_type(v.type, v.dims, v.size)) + "</td>";
            }
            body += "</tr>\n";
        }
        out += "<h3 id=\"c-" + std::to_string(b + 1) + "\">" + esc(block_name(block)) + "</h3>\n";
        out += "<p>" + std::to_string(decls.size()) + " declaration" +
               (decls.size() == 1 ? "" : "s");
        if (differ)
            out += ", " + std::to_string(differ) +
                   (differ == 1 ? " position that disagrees" : " positions that disagree") +
                   " (marked &#8800;)";
        out += ".</p>\n<div class=\"scroll\"><table>\n<thead><tr><th>Position</th>";
        for (const ComList *d : decls) {
            out += "<th>" + (d->module ? sub_link(d->module) : std::string("?")) + "<br>";
            out += place_link(d->file_name ? d->file_name : "", d->line) + "</th>";
        }
        out += "</tr></thead>\n<tbody>\n" + body + "</tbody>\n</table></div>\n";
    }
    return out;
}

// Dot runs at once on the pictures the program needs; for a large program
// the neighbourhoods are shared out among runs of this many, each run's
// pages written as soon as it is done.
constexpr size_t SUBPROGRAMS_PER_RUN = 400;
std::vector<DotJob> dot_jobs;
const char GRAPH_MARK[] = "<!--graph-->";  // never in escaped text

void start_pictures()
{
    dot_jobs.clear();
    if (!dot_on_path() || program.subs.empty())
        return;
    if (!program.per_subprogram_pages) {
        dot_jobs.push_back(start_dot(whole_graph()));
        return;
    }
    for (size_t first = 0; first < program.subs.size(); first += SUBPROGRAMS_PER_RUN) {
        std::string graphs;
        size_t count = std::min(SUBPROGRAMS_PER_RUN, program.subs.size() - first);
        for (size_t i = first; i < first + count; ++i)
            graphs += neighbourhood_graph(program.subs[i]);
        dot_jobs.push_back(start_dot(graphs));
        dot_jobs.back().first = first;
        dot_jobs.back().count = count;
    }
}

// The program page, its picture left as GRAPH_MARK.
std::string program_page()
{
    std::string out = page_start("Program - Quibolt report");
    out += "<h1>The program</h1>\n";
    out += "<p>" + std::to_string(program.units) + " program units, " +
           std::to_string(program.subs.size()) + " subprograms known (defined or called), " +
           std::to_string(program.blocks.size()) + " common blocks.  Sections: "
           "<a href=\"#subprograms\">subprograms</a>, <a href=\"#tree\">call tree</a>, "
           "<a href=\"#graph\">call graph</a>, <a href=\"#commons\">common blocks</a>.</p>\n";
    out += "<h2 id=\"subprograms\">Subprograms</h2>\n<div class=\"scroll\"><table class=\"sortable\">\n"
           "<thead><tr><th>Name</th><th>Kind</th><th>Type</th><th>Defined</th><th>Arguments</th>"
           "<th>Called by</th><th>Calls</th></tr></thead>\n<tbody>\n";
    for (size_t i = 0; i < program.subs.size(); ++i) {
        const Subprogram &s = program.subs[i];
        out += "<tr id=\"s-" + std::to_string(i + 1) + "\"><td>" + sub_link(s.g) + "</td><td>" +
               esc(kind_of(s)) + "</td><td>" + esc(type_of(s)) + "</td><td>" + defined_at(s) +
               "</td><td>" + arguments_of(s) + "</td><td>" + links(s.callers) + "</td><td>" +
               links(s.callees) + "</td></tr>\n";
    }
    out += "</tbody>\n</table></div>\n";
    out += "<h2 id=\"tree\">Call tree</h2>\n" + call_tree();

    out += "<h2 id=\"graph\">Call graph</h2>\n";
    if (program.per_subprogram_pages) {
        out += "<p>" + std::to_string(program.subs.size()) +
               " subprograms are too many for one picture: each subprogram's page shows its "
               "callers and callees.</p>\n";
        if (!dot_on_path())
            out += NO_DOT;
    } else if (program.subs.empty()) {
        out += "<p>No subprograms.</p>\n";
    } else {
        out += GRAPH_MARK;
    }
    out += "<h2 id=\"commons\">Common blocks</h2>\n";
    out += "<p>Each block's variables in storage order, one column per program unit that "
           "declares it; a row marked &#8800; is a position where the declarations disagree "
           "in type or size, or where some declaration has no variable.</p>\n";
    out += common_blocks();
    out += page_end(true);
    return out;
}

// The program page, with the picture of the whole graph when there is
// one (waiting for dot to draw it).
void write_program_page()
{
    std::string page = program_page();
    size_t at = page.find(GRAPH_MARK);
    if (at != std::string::npos) {
        std::vector<std::string> svgs;
        if (!dot_jobs.empty())
            svgs = finish_dot(dot_jobs[0]);
        std::string picture = !dot_on_path() ? std::string(NO_DOT)
                              : svgs.size() == 1 ? svg_image(svgs[0], "the call graph")
                                                 : std::string(DOT_FAILED);
        page.replace(at, strlen(GRAPH_MARK), picture);
    }
    write_site_file("program.html", page);
}

// The subprograms' pages, a group at a time: those of one run of dot, or
// as many without dot.
size_t subprogram_groups()
{
    if (!program.per_subprogram_pages)
        return 0;
    return dot_jobs.empty() ? (program.subs.size() + SUBPROGRAMS_PER_RUN - 1) / SUBPROGRAMS_PER_RUN
                            : dot_jobs.size();
}

void write_subprogram_group(size_t g)
{
    if (dot_jobs.empty()) {
        size_t first = g * SUBPROGRAMS_PER_RUN;
        write_subprogram_pages(first, std::min(SUBPROGRAMS_PER_RUN, program.subs.size() - first),
                               nullptr);
        return;
    }
    DotJob &job = dot_jobs[g];
    std::vector<std::string> svgs = finish_dot(job);
    write_subprogram_pages(job.first, job.count, &svgs);
}

void write_file_page(const FilePage &p)
{
    std::string out = page_start(p.name + " - Quibolt report");
    out += "<h1>" + std::string(p.include ? "Include file " : "File ") + esc(p.name) + "</h1>\n";
    out += "<p>" + std::to_string(p.lines.size()) + " lines; " + counts_text(p.counts) + ".";
    if (!p.related_pages.empty()) {
        out += p.include ? " Included by " : " Includes ";
        for (size_t i = 0; i < p.related_pages.size(); ++i) {
            const FilePage &o = site.files[p.related_pages[i]];
            out += (i ? ", " : "") + std::string("<a href=\"") + o.page + "\">" + esc(o.name) + "</a>";
        }
        out += ".";
    }
    out += "</p>\n";
    if (!p.readable)
        out += "<p class=\"note\">The file could not be read again to show it.</p>\n";

    // The file's own findings, each a link to its line below.
    if (!p.findings.empty()) {
        out += "<h2>Findings</h2>\n<table>\n<thead><tr><th>Severity</th>"
               "<th>Rule</th><th>Line</th><th>Message</th></tr></thead>\n<tbody>\n";
        for (const Finding *f : p.findings) {
            out += "<tr>" + severity_cell(*f) + "<td>" + rule_link(*f) + "</td><td class=\"num\">";
            if (f->at.line && f->at.line <= p.lines.size())
                out += "<a href=\"#L" + std::to_string(f->at.line) + "\">" +
                       std::to_string(f->at.line) + "</a>";
            out += "</td><td>" + esc(f->message) + "</td></tr>\n";
        }
        out += "</tbody>\n</table>\n";
    }

    // The findings of the files it includes, as the run reported them for
    // this file: those of the include file's own lines, once each.
    if (!p.include) {
        std::string rows;
        for (size_t inc : p.related_pages)
            for (const Finding *f : site.files[inc].findings)
                if (!site.printed_for.count(f) || site.printed_for.at(f).count(p.name))
                    rows += "<tr>" + severity_cell(*f) + "<td>" + rule_link(*f) + "</td><td>" +
                            place_link(f->at.file, f->at.line, f->at.col) + "</td><td>" +
                            esc(f->message) + "</td></tr>\n";
        if (!rows.empty())
            out += "<h2>Findings in included files</h2>\n<table>\n<thead><tr><th>Severity</th>"
                   "<th>Rule</th><th>Place</th><th>Message</th></tr></thead>\n<tbody>\n" +
                   rows + "</tbody>\n</table>\n";
    }

    // Findings by line; those about the whole file, or past its end, first.
    std::map<unsigned, std::vector<const Finding *>> at_line;
    std::string whole;
    for (const Finding *f : p.findings) {
        if (f->at.line == 0 || f->at.line > p.lines.size())
            whole += finding_box(*f);
        else
            at_line[f->at.line].push_back(f);
    }
    if (!whole.empty())
        out += "<h2>About the whole file</h2>\n" + whole;
    std::map<unsigned, std::vector<const Finding *>> named_at;
    for (const auto &m : p.mentions)
        named_at[m.first].push_back(m.second);
    out += "<h2>Source</h2>\n";
    bool in_pre = false;  // a <pre> is open: boxes stand between runs of lines
    out.reserve(out.size() + p.text.size() + p.lines.size() * 16);
    size_t width = std::to_string(p.lines.size()).size();
    // The lines that get an anchor: those that links point at and those
    // with boxes under them.
    std::vector<bool> anchored(p.lines.size() + 1);
    for (unsigned n : p.targets)
        anchored[n] = true;
    for (const auto &l : at_line)
        anchored[l.first] = true;
    for (const auto &l : named_at)
        anchored[l.first] = true;
    auto next_box = at_line.begin();
    auto next_named = named_at.begin();
    std::string number;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        unsigned n = (unsigned)i + 1;
        number = std::to_string(n);
        if (!in_pre)
            out += "<pre>";
        in_pre = true;
        // Line numbers in <b> (styled as plain grey): the shortest markup
        // for a million lines.
        if (anchored[n]) {
            out += "<a class=\"n\" id=\"L" + number + "\" href=\"#L" + number + "\">";
            out.append(width - number.size(), ' ');
            out += number + "</a> ";
        } else {
            out += "<b>";
            out.append(width - number.size(), ' ');
            out += number;
            out += "</b> ";
        }
        append_html_content(out, p.text.data() + p.lines[i].first, p.lines[i].second);
        out += '\n';
        auto it = next_box != at_line.end() && next_box->first == n ? next_box++ : at_line.end();
        auto named = next_named != named_at.end() && next_named->first == n ? next_named++
                                                                            : named_at.end();
        if (it != at_line.end() || named != named_at.end()) {
            out += "</pre>\n";
            in_pre = false;
            if (it != at_line.end())
                for (const Finding *f : it->second)
                    out += finding_box(*f);
            if (named != named_at.end())
                for (const Finding *f : named->second)
                    out += mention_box(*f);
        }
    }
    if (in_pre)
        out += "</pre>\n";
    out += page_end(false);
    write_site_file(p.page, out);
}

std::string findings_table(const std::vector<const Finding *> &findings)
{
    std::string out = "<div id=\"filters\"></div>\n<div class=\"scroll\"><table id=\"findings\" "
                      "class=\"sortable\">\n<thead><tr><th>Severity</th><th>Rule</th><th>Place</th>"
                      "<th>Module</th><th>Message</th></tr></thead>\n<tbody>\n";
    out.reserve(findings.size() * 300);
    for (const Finding *f : findings) {
        const char *sev = severity_name(severity_of(*f));
        out += "<tr><td class=\"s-";
        out += sev;
        out += "\">";
        out += sev;
        out += "</td><td><a href=\"rules.html#r-";
        out += rule_id(*f);
        out += "\">";
        out += rule_id(*f);
        out += "</a></td><td>";
        append_place_link(out, f->at.file, f->at.line, f->at.col);
        out += "</td><td>";
        append_html_escaped(out, f->at.module.c_str(), f->at.module.size());
        out += "</td><td>";
        append_html_escaped(out, f->message.c_str(), f->message.size());
        for (const Place &pl : f->related) {
            out += "<br>&#8594; ";
            append_place_link(out, pl.file, pl.line);
            out += ' ';
            append_html_escaped(out, pl.text.c_str(), pl.text.size());
        }
        out += "</td></tr>\n";
    }
    return out + "</tbody>\n</table></div>\n";
}

void write_index(const std::vector<std::string> &command_line)
{
    std::string out = page_start("Quibolt report");
    out += "<h1>Quibolt report</h1>\n<table>\n";
    std::string cmd;
    for (const std::string &a : command_line)
        cmd += (cmd.empty() ? "" : " ") + a;
    unsigned sources = 0, includes = 0;
    for (const FilePage &p : site.files)
        (p.include ? includes : sources)++;
    // The options on their own; a command line of a whole tree of file
    // names is folded.
    std::string options;
    for (size_t i = 1; i < command_line.size(); ++i) {
        const std::string &a = command_line[i];
        if (a.size() > 1 && a[0] == '-')
            options += (options.empty() ? "" : " ") + a;
    }
    if (command_line.size() <= COMMAND_LINE_SHOWN)
        out += "<tr><th>Command line</th><td><code>" + esc(cmd) + "</code></td></tr>\n";
    else
        out += "<tr><th>Command line</th><td><details><summary>" +
               std::to_string(command_line.size() - 1) + " arguments</summary><code>" + esc(cmd) +
               "</code></details></td></tr>\n";
    out += "<tr><th>Options</th><td>" +
           (options.empty() ? std::string("none") : "<code>" + esc(options) + "</code>") +
           "</td></tr>\n";
    out += "<tr><th>Files</th><td>" + std::to_string(sources) +
           (sources == 1 ? " source file, " : " source files, ") + std::to_string(includes) +
           (includes == 1 ? " include file" : " include files");
    for (const std::string &o : site.other_inputs)
        out += ", " + esc(o) + (o == "std_input" ? " (standard input, not kept)" : " (project file)");
    out += "</td></tr>\n";
    out += "<tr><th>Program units</th><td><a href=\"program.html\">" +
           std::to_string(program.units) + "</a></td></tr>\n";
    out += "<tr><th>Lines</th><td>" + std::to_string(site.lines) + "</td></tr>\n";
    out += "<tr><th>Findings</th><td>" + counts_text(site.counts) + "</td></tr>\n</table>\n";
    out += "<p>The <a href=\"program.html\">program</a>: subprograms, call tree, call graph, "
           "common blocks.  The <a href=\"rules.html\">rules</a>.</p>\n";

    out += "<h2>Findings by severity</h2>\n<table>\n<thead><tr><th>Severity</th><th>Findings</th>"
           "</tr></thead>\n<tbody>\n";
    for (Severity s : {Severity::error, Severity::warning, Severity::note})
        out += std::string("<tr><td class=\"s-") + severity_name(s) + "\">" + severity_name(s) +
               "</td><td class=\"num\">" +
               (site.rule_pages.empty()
                    ? std::string("<a href=\"#sev=") + severity_name(s) + "\">" +
                          std::to_string(site.counts[(int)s]) + "</a>"
                    : std::to_string(site.counts[(int)s])) +
               "</td></tr>\n";
    out += "</tbody>\n</table>\n";

    std::map<const Rule *, unsigned> by_rule;
    for (const Finding *f : site.findings)
        by_rule[f->rule]++;
    out += "<h2>Findings by rule</h2>\n<table class=\"sortable\">\n<thead><tr><th>Rule</th>"
           "<th>Severity</th><th>Findings</th><th>Description</th></tr></thead>\n<tbody>\n";
    std::map<const Rule *, std::string> rule_page;
    for (const Site::RulePage &p : site.rule_pages)
        rule_page[p.rule] = p.page;
    for (const Rule *r : every_rule()) {
        auto it = by_rule.find(r);
        if (it == by_rule.end())
            continue;
        std::string target = site.rule_pages.empty() ? std::string("#rule=") + r->id : rule_page[r];
        out += std::string("<tr><td><a href=\"rules.html#r-") + r->id + "\">" + r->id +
               "</a></td>" + severity_cell(r->severity) + "<td class=\"num\"><a href=\"" +
               target + "\">" + std::to_string(it->second) + "</a></td><td>" +
               esc(r->description) + "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";

    std::vector<const FilePage *> ranked;
    for (const FilePage &p : site.files)
        ranked.push_back(&p);
    auto total = [](const FilePage *p) { return p->counts[0] + p->counts[1] + p->counts[2]; };
    std::stable_sort(ranked.begin(), ranked.end(), [&](const FilePage *a, const FilePage *b) {
        if (total(a) != total(b))
            return total(a) > total(b);
        return a->counts[(int)Severity::error] > b->counts[(int)Severity::error];
    });
    out += "<h2>Files by findings</h2>\n<div class=\"scroll\"><table class=\"sortable\">\n<thead><tr>"
           "<th>File</th><th>Kind</th><th>Lines</th><th>Errors</th><th>Warnings</th><th>Notes</th>"
           "<th>Findings</th></tr></thead>\n<tbody>\n";
    for (const FilePage *p : ranked)
        out += "<tr><td><a href=\"" + p->page + "\">" + esc(p->name) + "</a></td><td>" +
               (p->include ? "include" : "source") + "</td><td class=\"num\">" +
               std::to_string(p->lines.size()) + "</td><td class=\"num\">" +
               std::to_string(p->counts[(int)Severity::error]) + "</td><td class=\"num\">" +
               std::to_string(p->counts[(int)Severity::warning]) + "</td><td class=\"num\">" +
               std::to_string(p->counts[(int)Severity::note]) + "</td><td class=\"num\">" +
               std::to_string(total(p)) + "</td></tr>\n";
    out += "</tbody>\n</table></div>\n";

    out += "<h2 id=\"all\">All findings</h2>\n";
    if (site.rule_pages.empty())
        out += findings_table(site.findings);
    else
        out += "<p>" + std::to_string(site.findings.size()) +
               " findings are too many for one page: those of each rule are on a page of their "
               "own, linked from the number of findings in the table of rules above.</p>\n";
    out += page_end(true);
    write_site_file("index.html", out);
}

void write_rule_findings_page(const Site::RulePage &p)
{
    std::string out = page_start(std::string(p.rule->id) + " - Quibolt report");
    out += std::string("<h1>Findings of rule <a href=\"rules.html#r-") + p.rule->id + "\">" +
           p.rule->id + "</a></h1>\n<p>" + esc(p.rule->description) + ": " +
           std::to_string(p.findings.size()) + " findings.</p>\n";
    out += findings_table(p.findings);
    out += page_end(true);
    write_site_file(p.page, out);
}

void write_rules_page()
{
    std::map<const Rule *, unsigned> by_rule;
    for (const Finding *f : site.findings)
        by_rule[f->rule]++;
    std::string out = page_start("Rules - Quibolt report");
    out += "<h1>Rules</h1>\n<p>Every kind of finding, with the switch or setting that controls "
           "it.  <code>--select</code> and <code>--ignore</code> take these ids.</p>\n"
           "<table>\n<thead><tr><th>Rule</th><th>Severity</th><th>Controlled by</th>"
           "<th>Description</th><th>Findings in this run</th></tr></thead>\n<tbody>\n";
    for (const Rule *r : every_rule()) {
        const char *sev = severity_name(r->severity);
        out += std::string("<tr id=\"r-") + r->id + "\"><td>" + r->id + "</td><td class=\"s-" +
               sev + "\">" + sev + "</td><td>" + esc(r->option) + "</td><td>" +
               esc(r->description) + "</td><td class=\"num\">" + std::to_string(by_rule[r]) +
               "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n" + page_end(false);
    write_site_file("rules.html", out);
}

// The lines that the pages link to: the places of the findings and the
// places they name, where subprograms are defined and where common blocks
// are declared.
void mark_targets()
{
    for (const Finding *f : site.findings) {
        mark_target(f->at.file, f->at.line);
        for (const Place &p : f->related) {
            mark_target(p.file, p.line);
            FilePage *page = page_for(p.file);
            if (!page || !p.line || p.line > page->lines.size() ||
                (p.file == f->at.file && p.line == f->at.line))
                continue;
            if (page->mentions.empty() || page->mentions.back() != std::make_pair(p.line, f))
                page->mentions.push_back({p.line, f});
        }
    }
    for (const Subprogram &s : program.subs)
        if (s.definition)
            mark_target(s.definition->file_name ? s.definition->file_name : "",
                        s.definition->line);
    for (const GlobalSymbol *b : program.blocks)
        for (const ComList *d : declarations_of(b))
            mark_target(d->file_name ? d->file_name : "", d->line);
}

}  // namespace

bool html_site_allowed(const std::string &dir)
{
    struct stat st;
    if (stat(dir.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return true;  // made when the site is written
        fprintf(stderr, "quibolt: cannot use %s for the HTML site: %s\n", dir.c_str(),
                strerror(errno));
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        fprintf(stderr, "quibolt: cannot write the HTML site into %s: it is not a directory\n",
                dir.c_str());
        return false;
    }
    bool is_site = false;
    marker_names(dir, &is_site);
    if (is_site)
        return true;
    DIR *d = opendir(dir.c_str());
    if (!d) {
        fprintf(stderr, "quibolt: cannot use %s for the HTML site: %s\n", dir.c_str(), strerror(errno));
        return false;
    }
    bool empty = true;
    while (struct dirent *e = readdir(d))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
            empty = false;
    closedir(d);
    if (!empty)
        fprintf(stderr,
                "quibolt: will not write the HTML site into %s: the directory holds files that "
                "are not an earlier site of quibolt (which has a %s file)\n",
                dir.c_str(), MARKER);
    return empty;
}

bool write_html_site(const std::string &dir, const std::vector<std::string> &command_line)
{
    writer = Writer();
    writer.dir = dir.empty() ? "." : dir;
    while (writer.dir.size() > 1 && writer.dir.back() == '/')
        writer.dir.pop_back();
    site = Site();
    ++site_generation;
    program = Program();
    if (!html_site_allowed(writer.dir) || !make_directories(writer.dir))
        return false;
    bool was_site = false;
    std::vector<std::string> earlier = marker_names(writer.dir, &was_site);

    collect_files();
    collect_findings();
    if (site.findings.size() > INDEX_FINDINGS_LIMIT) {
        std::map<const Rule *, size_t> at;
        for (const Rule *r : every_rule())
            at[r] = 0;
        for (const Finding *f : site.findings) {
            auto it = at.find(f->rule);
            if (it == at.end())
                continue;
            if (it->second == 0) {
                site.rule_pages.push_back({f->rule, "", {}});
                it->second = site.rule_pages.size();
            }
            site.rule_pages[it->second - 1].findings.push_back(f);
        }
        // In the order of the rules, as the summary lists them.
        std::vector<Site::RulePage> ordered;
        for (const Rule *r : every_rule())
            if (at[r])
                ordered.push_back(std::move(site.rule_pages[at[r] - 1]));
        site.rule_pages = std::move(ordered);
        for (size_t i = 0; i < site.rule_pages.size(); ++i)
            site.rule_pages[i].page = "findings-" + std::to_string(i + 1) + ".html";
    }
    collect_program();
    start_pictures();

    // Every file of the new site, claimed before the first is written.
    std::vector<std::string> names = {MARKER, "index.html", "rules.html", "program.html"};
    for (const FilePage &p : site.files)
        names.push_back(p.page);
    if (program.per_subprogram_pages)
        for (const Subprogram &s : program.subs)
            names.push_back(s.page);
    for (const Site::RulePage &p : site.rule_pages)
        names.push_back(p.page);
    writer.claims.reserve(names.size());
    for (const std::string &n : names)
        claim_site_file(n);
    // The marker names the files of this site that may be written; those
    // of the earlier site that this one does not have go, unless the run
    // reads one of them.  A name this site has but could not claim stays
    // as it is: it is an input of the run.
    std::set<std::string> now(names.begin(), names.end());
    for (const std::string &e : earlier) {
        std::string path = writer.dir + "/" + e;
        if (!now.count(e) && !is_input_of_run(path.c_str()))
            unlink(path.c_str());
    }
    std::vector<std::string> listed;
    for (size_t i = 1; i < names.size(); ++i)
        if (writer.claims[names[i]])
            listed.push_back(names[i]);
    std::sort(listed.begin(), listed.end());
    std::string marker = std::string(MARKER_HEAD) + "\n";
    for (const std::string &l : listed)
        marker += l + "\n";
    if (!write_site_file(MARKER, marker))
        return false;

    // Every page at once, on a few threads: the largest first, and last
    // the subprograms' pages, which wait for dot.
    mark_targets();
    size_t files = site.files.size(), groups = subprogram_groups();
    size_t rules = site.rule_pages.size();
    in_parallel(3 + rules + files + groups, [&](size_t i) {
        if (i >= 3 && i < 3 + rules) {
            write_rule_findings_page(site.rule_pages[i - 3]);
            return;
        }
        if (i >= 3)
            i -= rules;
        if (i == 0) {
            write_index(command_line);
        } else if (i == 1) {
            write_program_page();
        } else if (i == 2) {
            write_rules_page();
        } else if (i < 3 + files) {
            write_file_page(site.files[i - 3]);
            site.files[i - 3].text = std::string();  // done with it
        } else {
            write_subprogram_group(i - 3 - files);
        }
    });
    return writer.ok;
}
