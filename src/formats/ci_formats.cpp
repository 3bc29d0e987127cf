// GitHub workflow commands, GitLab code quality and Checkstyle XML.  The
// places are paths relative to the project (--source-root, else the
// working directory), as each service matches them against its checkout.
#include "formats/ci_formats.h"

#include <nlohmann/json.hpp>

#include "base/findings.h"
#include "formats/formats.h"

using Json = nlohmann::ordered_json;

namespace {

// A finding about a whole file is shown at its first line.
unsigned shown_line(const Place &p) { return p.line ? p.line : 1; }

// "FILE:LINE: TEXT" for each related place, joined by `separator`.
std::string related_text(const Finding &f, const char *separator)
{
    std::string text;
    for (const Place &p : f.related) {
        text += separator;
        text += project_path(p.file) + ":" + std::to_string(shown_line(p)) + ": " + p.text;
    }
    return text;
}

// The message with its related places after it, on one line.
std::string one_line_message(const Finding &f)
{
    std::string text = f.message;
    if (!f.related.empty())
        text += " (" + related_text(f, "; ").substr(2) + ")";
    if (f.modules > 1)
        text += " (found in " + std::to_string(f.modules) + " modules that include this file)";
    return text;
}

const char *github_command(Severity s)
{
    switch (s) {
    case Severity::error: return "error";
    case Severity::warning: return "warning";
    default: return "notice";
    }
}

// GitLab's levels are info, minor, major, critical and blocker: a condition
// that ended the run blocks, an error (a call or common block that does not
// agree, code that cannot run) is critical.
const char *gitlab_severity(const Finding &f)
{
    if (f.kind == FindingKind::fatal)
        return "blocker";
    switch (severity_of(f)) {
    case Severity::error: return "critical";
    case Severity::warning: return "major";
    default: return "info";
    }
}

const char *checkstyle_severity(Severity s)
{
    switch (s) {
    case Severity::error: return "error";
    case Severity::warning: return "warning";
    default: return "info";
    }
}

// The length of the UTF-8 sequence at s[i] (0 when it is not one), and
// its code point.
size_t utf8_sequence(const std::string &s, size_t i, unsigned *code)
{
    unsigned char c = (unsigned char)s[i];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    unsigned v = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        unsigned char d = (unsigned char)s[i + k];
        if ((d >> 6) != 2)
            return 0;
        v = v << 6 | (d & 0x3F);
    }
    static const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < least[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    *code = v;
    return n;
}

}  // namespace

// ---- GitHub ----

std::string github_message(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '%')
            out += "%25";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

std::string github_property(const std::string &text)
{
    std::string out;
    for (char c : github_message(text)) {
        if (c == ':')
            out += "%3A";
        else if (c == ',')
            out += "%2C";
        else
            out += c;
    }
    return out;
}

void write_github(FILE *out)
{
    for (const Finding *f : kept_findings()) {
        std::string props;
        if (!f->at.file.empty()) {
            std::string line = std::to_string(shown_line(f->at));
            props = "file=" + github_property(project_path(f->at.file)) + ",line=" + line;
            if (f->at.line && f->at.col)
                props += ",col=" + std::to_string(f->at.col);
            props += ",endLine=" + line + ",";
        }
        props += "title=" + github_property(rule_id(*f));
        // The related places on lines of their own: an annotation shows
        // the message as written, line breaks included.
        std::string message = f->message + related_text(*f, "\n");
        if (f->modules > 1)
            message += "\n(found in " + std::to_string(f->modules) +
                       " modules that include this file)";
        fprintf(out, "::%s %s::%s\n", github_command(severity_of(*f)), props.c_str(),
                github_message(message).c_str());
    }
}

// ---- GitLab ----

void write_gitlab(FILE *out)
{
    Json issues = Json::array();
    Fingerprints prints;
    for (const Finding *f : kept_findings()) {
        // The report has no place for a finding without a file (an option
        // the run could not use); the other forms and the status keep it.
        if (f->at.file.empty())
            continue;
        Json issue = Json::object();
        issue["description"] = one_line_message(*f);
        issue["check_name"] = rule_id(*f);
        issue["fingerprint"] = prints.next(*f);
        issue["severity"] = gitlab_severity(*f);
        issue["location"] = {{"path", project_path(f->at.file)},
                             {"lines", {{"begin", shown_line(f->at)}}}};
        issues.push_back(issue);
    }
    fputs(issues.dump(2, ' ', false, Json::error_handler_t::replace).c_str(), out);
    fputc('\n', out);
}

// ---- Checkstyle ----

std::string xml_attribute(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        unsigned code = 0;
        size_t n = utf8_sequence(text, i, &code);
        if (n == 0) {
            out += '?';
            ++i;
            continue;
        }
        switch (code) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            // XML 1.0 holds no other control character, not even as a
            // reference, and neither U+FFFE nor U+FFFF.
            if (code < 0x20 || code == 0xFFFE || code == 0xFFFF)
                out += '?';
            else
                out.append(text, i, n);
        }
        i += n;
    }
    return out;
}

void write_checkstyle(FILE *out)
{
    // The files in the order their first finding came, each finding in
    // the order it was made.
    std::vector<std::string> files;
    std::map<std::string, std::vector<const Finding *>> by_file;
    for (const Finding *f : kept_findings()) {
        if (f->at.file.empty())
            continue;
        std::string path = project_path(f->at.file);
        auto &list = by_file[path];
        if (list.empty())
            files.push_back(path);
        list.push_back(f);
    }
    fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<checkstyle version=\"4.3\">\n", out);
    for (const std::string &path : files) {
        fprintf(out, "  <file name=\"%s\">\n", xml_attribute(path).c_str());
        for (const Finding *f : by_file[path]) {
            fprintf(out, "    <error line=\"%u\"", shown_line(f->at));
            if (f->at.line && f->at.col)
                fprintf(out, " column=\"%u\"", f->at.col);
            fprintf(out, " severity=\"%s\" message=\"%s\" source=\"%s\"/>\n",
                    checkstyle_severity(severity_of(*f)),
                    xml_attribute(one_line_message(*f)).c_str(),
                    xml_attribute(rule_id(*f)).c_str());
        }
        fputs("  </file>\n", out);
    }
    fputs("</checkstyle>\n", out);
}
