// Lexical path operations and glob matching.
#include "base/paths.h"

#include <fnmatch.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

// Paths are handled as lists of their non-empty parts: parts_of makes the list, absolute_path and
// relative_path work on it and join it again, and glob_match hands two such lists to match_parts.
// Since empty parts are dropped, "/a//b/" and "a/b" give the same list, so a leading '/' has to be
// looked for in the text itself. No state is kept between calls.
static std::vector<std::string> parts_of(const std::string &path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string working_directory()
{
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        // ERANGE means only that the buffer is too small; another error would come back at every
        // size and the loop would not end.
        if (errno != ERANGE)
            return "";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string absolute_path(const std::string &name)
{
    if (name.empty())
        return name;
    std::string full = name;
    if (name[0] != '/') {
        std::string cwd = working_directory();
        full = (cwd.empty() ? std::string(".") : cwd) + "/" + name;
    }
    std::vector<std::string> kept;
    for (const std::string &p : parts_of(full)) {
        if (p == ".")
            continue;
        if (p == "..") {
            // A ".." at the root is dropped, so "/../a" gives "/a".
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        kept.push_back(p);
    }
    std::string out;
    for (const std::string &p : kept)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

std::string relative_path(const std::string &dir, const std::string &path)
{
    std::vector<std::string> d = parts_of(dir), p = parts_of(path);
    size_t common = 0;
    while (common < d.size() && common < p.size() && d[common] == p[common])
        ++common;
    std::string out;
    // One step up for each part of dir past the common ones: from "/a/b/c" to "/a/d/e" gives
    // "../../d/e".
    for (size_t i = common; i < d.size(); ++i)
        out += "../";
    for (size_t i = common; i < p.size(); ++i)
        out += p[i] + (i + 1 < p.size() ? "/" : "");
    if (out.empty())
        return ".";
    // A slash is left at the end only when path lies above dir: "/a" from "/a/b" gives "../",
    // returned as "..".
    if (out.back() == '/')
        out.pop_back();
    return out;
}

std::string directory_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the parts of the pattern match those of the path, "**" standing
// for any number of parts.  Worked out for every pair of a pattern suffix
// and a path suffix, from the ends: trying each split of the path for each
// "**" in turn takes exponential time on a pattern with many of them.
static bool match_parts(const std::vector<std::string> &pat, const std::vector<std::string> &path)
{
    size_t n = path.size();
    // rest[j]: pat[i + 1 ...] matches path[j ...]; here[j] the same for pat[i ...].
    std::vector<char> rest(n + 1, 0), here(n + 1, 0);
    // With no pattern part left, only the empty path suffix matches.
    rest[n] = 1;
    for (size_t i = pat.size(); i-- > 0;) {
        bool any = pat[i] == "**";
        here[n] = any && rest[n];
        // Runs downward because a "**" either stands for nothing (rest[j]) or takes path[j] and
        // goes on (here[j + 1], which must be set already).
        for (size_t j = n; j-- > 0;)
            here[j] = any ? (rest[j] || here[j + 1])
                          : (rest[j + 1] && fnmatch(pat[i].c_str(), path[j].c_str(), 0) == 0);
        rest.swap(here);
    }
    return rest[0];
}

bool glob_match(const std::string &pattern, const std::string &path)
{
    std::vector<std::string> pat = parts_of(pattern), parts = parts_of(path);
    if (pattern.find('/') == std::string::npos) {
        // Without this test back() would be called on an empty list.
        if (parts.empty())
            return false;
        parts = {parts.back()};
    }
    return match_parts(pat, parts);
}

std::string glob_problem(const std::string &pattern)
{
    if (pattern.empty())
        return "an empty pattern";
    // Checked part by part, as glob_match splits, so "[a/b]" counts as unclosed.
    for (const std::string &p : parts_of(pattern)) {
        if (p.find("**") != std::string::npos && p != "**")
            return "\"**\" stands only as a whole part between slashes";
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i] == '\\') {
                ++i;
            } else if (p[i] == '[') {
                size_t k = i + 1;
                if (k < p.size() && (p[k] == '!' || p[k] == '^'))
                    ++k;
                // A ']' standing first is a member of the class: "[]a]" is closed, "[]" is not.
                if (k < p.size() && p[k] == ']')
                    ++k;
                while (k < p.size() && p[k] != ']')
                    ++k;
                if (k >= p.size())
                    return "a '[' without its ']'";
                i = k;
            }
        }
    }
    return "";
}
