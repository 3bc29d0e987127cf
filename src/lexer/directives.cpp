// Finding the directives in the comments of a file: each line is classed
// as the reader classes it (comment, initial or continuation line), so
// that a directive covers the lines of one whole statement.
#include "lexer/directives.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <strings.h>

#include "base/fixed_form.h"
#include "base/run.h"
#include "lexer/reader.h"

// The whole text of a file as the reader opens it: an editor's unsaved
// text stands in for the file.  Empty when it cannot be read.
static std::string whole_text(const std::string &file)
{
    std::string text;
    FILE *f = open_for_reading(file.c_str());
    if (!f)
        return text;
    char buf[65536];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    fclose(f);
    return text;
}

// Each file's lines and directives, read once a run.
static std::map<std::string, std::vector<std::string>> lines_read;
static std::map<std::string, std::vector<Directive>> directives_found;

void forget_file_texts()
{
    lines_read.clear();
    directives_found.clear();
}

const std::vector<std::string> &source_lines(const std::string &file)
{
    auto [it, fresh] = lines_read.try_emplace(file);
    if (!fresh)
        return it->second;
    std::string text = whole_text(file);
    for (size_t at = 0; at < text.size();) {
        size_t eol = text.find('\n', at);
        size_t end = eol == std::string::npos ? text.size() : eol;
        size_t cut = end > at && text[end - 1] == '\r' && eol != std::string::npos ? end - 1 : end;
        it->second.emplace_back(text, at, cut - at);
        at = eol == std::string::npos ? text.size() : eol + 1;
    }
    return it->second;
}

static std::string lower(std::string s)
{
    for (char &c : s)
        c = (char)tolower((unsigned char)c);
    return s;
}

static bool rule_char(char c) { return isalnum((unsigned char)c) || c == '-' || c == '_'; }

bool parse_directive(const std::string &comment, Directive &d)
{
    size_t i = comment.find_first_not_of(" \t");
    if (i == std::string::npos || lower(comment.substr(i, 8)) != "quibolt:")
        return false;
    i = comment.find_first_not_of(" \t", i + 8);
    if (i == std::string::npos)
        return false;
    std::string rest = lower(comment.substr(i));
    size_t word = 0;
    if (rest.compare(0, 11, "ignore-file") == 0) {
        d.whole_file = true;
        word = 11;
    } else if (rest.compare(0, 6, "ignore") == 0) {
        d.whole_file = false;
        word = 6;
    } else {
        return false;
    }
    if (word < rest.size() && rule_char(rest[word]))
        return false;
    d.rules.clear();
    // RULE[, RULE...]: the list ends at the first word that no comma
    // introduces, so that a reason may follow it.
    size_t k = word;
    for (;;) {
        while (k < rest.size() && (rest[k] == ' ' || rest[k] == '\t'))
            ++k;
        size_t start = k;
        while (k < rest.size() && rule_char(rest[k]))
            ++k;
        if (k == start)
            break;
        d.rules.push_back(rest.substr(start, k - start));
        while (k < rest.size() && (rest[k] == ' ' || rest[k] == '\t'))
            ++k;
        if (k >= rest.size() || rest[k] != ',')
            break;
        ++k;
    }
    return true;
}

// The text of a '!' comment after the statement on this line, if any: a
// '!' outside the quotes of the statement text.
static bool trailing_comment(const std::string &line, std::string &comment)
{
    size_t start = (size_t)continuation_index(line.c_str());
    start = start ? start + 1 : 0;
    if (!start) {  // the statement text begins after the label field
        int col = 1;
        while (start < line.size() && col < STATEMENT_FIRST_COLUMN && line[start] != '\t') {
            ++start;
            ++col;
        }
    }
    char quote = 0;
    for (size_t i = start; i < line.size(); ++i) {
        char c = line[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '!') {
            comment = line.substr(i + 1);
            return true;
        }
    }
    return false;
}

// The text of a comment line after its comment character, or false when
// the line is no comment line.  A blank line is a comment without text.
static bool comment_line(const std::string &line, std::string &comment)
{
    if (line.empty()) {
        comment.clear();
        return true;
    }
    char first = line[0];
    if (first == 'C' || first == 'c' || first == '*') {
        comment = line.substr(1);
        return true;
    }
    size_t i = 0;
    int col = 1;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
        col = line[i] == '\t' ? (col - 1) / 8 * 8 + 9 : col + 1;
        ++i;
    }
    if (i == line.size()) {
        comment.clear();
        return true;
    }
    if (line[i] == '!' && col != CONTINUATION_COLUMN) {
        comment = line.substr(i + 1);
        return true;
    }
    return false;
}

const std::vector<Directive> &file_directives(const std::string &file)
{
    auto [it, fresh] = directives_found.try_emplace(file);
    if (!fresh)
        return it->second;
    // Every file of a program is looked at, and few hold a directive: one
    // without the word is not read line by line.
    std::string text = whole_text(file);
    bool mentioned = false;
    for (size_t c = text.find(':'); c != std::string::npos && !mentioned; c = text.find(':', c + 1))
        mentioned = c >= 7 && strncasecmp(text.data() + c - 7, "quibolt", 7) == 0;
    if (!mentioned)
        return it->second;
    const std::vector<std::string> &lines = source_lines(file);
    std::vector<Directive> &out = it->second;
    std::vector<size_t> waiting;  // comment-line directives for the next statement
    size_t open_from = 0;         // directives of the statement being read begin here
    unsigned statement_first = 0;
    auto end_statement = [&](unsigned last) {
        for (size_t k = open_from; k < out.size(); ++k)
            if (!out[k].whole_file && out[k].first == statement_first)
                out[k].last = last;
    };
    unsigned last_code = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        unsigned number = (unsigned)n + 1;
        const std::string &line = lines[n];
        std::string comment;
        Directive d;
        d.line = number;
        if (comment_line(line, comment)) {
            if (parse_directive(comment, d)) {
                if (!d.whole_file)
                    waiting.push_back(out.size());
                out.push_back(d);
            }
            continue;
        }
        if (!continuation_index(line.c_str()) || statement_first == 0) {
            if (statement_first)
                end_statement(last_code);
            statement_first = number;
            open_from = out.size();
            for (size_t k : waiting) {
                out[k].first = number;
                out[k].last = number;
            }
            if (!waiting.empty())
                open_from = waiting.front();
            waiting.clear();
        }
        last_code = number;
        if (trailing_comment(line, comment) && parse_directive(comment, d)) {
            if (!d.whole_file) {
                d.first = statement_first;
                d.last = number;
            }
            out.push_back(d);
        }
    }
    if (statement_first)
        end_statement(last_code);
    for (Directive &d : out)
        if (d.whole_file) {
            d.first = 1;
            d.last = (unsigned)lines.size();
        }
    return out;
}
