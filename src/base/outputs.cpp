// Outputs by file identity, written beside their place and renamed into it.
#include "base/outputs.h"
#include "base/messages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/findings.h"
#include "base/long_options.h"

namespace {

// Where a file is: its device and inode when it exists; for a name not yet
// there, its directory's device and inode and the last part of the name,
// so that two spellings of one new file still meet.
struct FileKey {
    bool known = false;
    dev_t dev = 0;
    ino_t ino = 0;
    std::string leaf;  // empty for a file that exists
};

bool same_key(const FileKey &a, const FileKey &b)
{
    return a.known && b.known && a.dev == b.dev && a.ino == b.ino && a.leaf == b.leaf;
}

// Claims and inputs are found by key: a run may claim thousands of files
// (the pages of a site) against thousands of inputs.
size_t key_hash(const FileKey &k)
{
    return std::hash<std::string>()(k.leaf) ^ (std::hash<unsigned long long>()(k.ino) * 31) ^
           std::hash<unsigned long long>()(k.dev);
}

std::string directory_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string leaf_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileKey key_of_stat(const struct stat &st)
{
    FileKey k;
    k.known = true;
    k.dev = st.st_dev;
    k.ino = st.st_ino;
    return k;
}

enum class State { claimed, open, closed, refused, dropped, committed };

}  // namespace

struct OutputFile {
    std::string name, role;
    FileKey key;
    bool regular_or_new = false;  // written through a temporary file
    bool existed = false;
    mode_t mode = 0;
    State state = State::claimed;
    FILE *stream = nullptr;
    std::string temp;    // the temporary file, empty when written in place
    std::string target;  // what the temporary file is renamed to
    size_t order = 0;    // claims made before this one, when it was made
    char *pending = nullptr;  // the same name as the signal handler sees it
};

namespace {

struct Input {
    FileKey key;
    std::string name;
};

std::deque<Input> inputs;  // a deque: the index points into it
std::vector<std::unique_ptr<OutputFile>> claims;
// The same, by key (known keys only), and the claims by name and role.
std::unordered_multimap<size_t, const Input *> inputs_by_key;
std::unordered_multimap<size_t, OutputFile *> claims_by_key;
std::unordered_map<std::string, OutputFile *> claims_by_name;

std::string name_and_role(const std::string &name, const std::string &role)
{
    return name + '\0' + role;
}
bool lost = false;
mode_t creation_mode = 0666;

// A refusal counts as lost output in a run with long options; a run
// without them keeps the classic status, as for an output that cannot be
// opened.
// `other` is the output that has the file already; none: an input has it.
void refuse(OutputFile &out, const OutputFile *other)
{
    out.state = State::refused;
    const char *name = out.name.c_str();
    if (long_opts.given) {
        if (other)
            problem(Msg::output_written_twice, name, 0, name, other->role);
        else
            problem(Msg::output_is_input, name, 0, name);
        lost = true;
    } else if (other) {
        problem(Msg::output_written_twice_classic, name, 0, name, other->role);
    } else {
        problem(Msg::output_is_input_file, name, 0, name);
    }
}

bool live(const OutputFile &o) { return o.state != State::refused && o.state != State::dropped; }

void note_input_key(const FileKey &key, const char *name)
{
    if (!key.known)
        return;
    size_t h = key_hash(key);
    auto [first, last] = inputs_by_key.equal_range(h);
    for (auto it = first; it != last; ++it)
        if (same_key(it->second->key, key))
            return;
    inputs.push_back({key, name ? name : ""});
    inputs_by_key.emplace(h, &inputs.back());
    auto [cfirst, clast] = claims_by_key.equal_range(h);
    for (auto it = cfirst; it != clast; ++it) {
        OutputFile &o = *it->second;
        if (live(o) && o.state != State::committed && same_key(o.key, key))
            refuse(o, nullptr);
    }
}

// The temporary files not yet renamed or removed, for a run ended by a
// signal.  The handler may come at any point, so the list only grows at
// its head (one atomic store, so that threads writing different outputs
// may add to it at once) and a file leaves it by the first byte of its
// name becoming NUL; the nodes live to the end of the run.
struct PendingTemp {
    PendingTemp *next;
    char path[1];
};
std::atomic<PendingTemp *> pending_temps{nullptr};

char *remember_temp(const std::string &path)
{
    auto *node = (PendingTemp *)malloc(sizeof(PendingTemp) + path.size());
    if (!node)
        return nullptr;
    memcpy(node->path, path.c_str(), path.size() + 1);
    node->next = pending_temps.load();
    while (!pending_temps.compare_exchange_weak(node->next, node)) {
    }
    return node->path;
}

void forget_temp(OutputFile &o)
{
    if (o.pending)
        *(volatile char *)o.pending = '\0';
    o.pending = nullptr;
}

// A signal that ends the run takes the temporary files with it; the run
// then ends by that signal as it would have.
const int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

void remove_temps_and_end(int sig)
{
    for (PendingTemp *t = pending_temps.load(); t; t = t->next)
        if (t->path[0])
            unlink(t->path);
    raise(sig);  // delivered on return, under the default action
}

void throw_away(OutputFile &o)
{
    if (o.stream) {
        fclose(o.stream);
        o.stream = nullptr;
    }
    if (!o.temp.empty()) {
        forget_temp(o);
        unlink(o.temp.c_str());
        o.temp.clear();
    }
}

void commit_at_exit() { commit_outputs(); }

}  // namespace

void start_outputs()
{
    creation_mode = umask(0);
    umask(creation_mode);
    creation_mode = 0666 & ~creation_mode;
    // Runs in one process share the hook.
    static bool hooked;
    if (!hooked)
        atexit(commit_at_exit);
    hooked = true;
    struct sigaction act = {}, before;
    act.sa_handler = remove_temps_and_end;
    act.sa_flags = SA_RESETHAND;
    sigemptyset(&act.sa_mask);
    for (int sig : ending_signals)
        // A signal ignored or handled already is left as it is.
        if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_DFL)
            sigaction(sig, &act, nullptr);
}

void note_input_stream(FILE *stream, const char *name)
{
    struct stat st;
    if (stream && fstat(fileno(stream), &st) == 0)
        note_input_key(key_of_stat(st), name);
}

void note_planned_input(const char *name)
{
    struct stat st;
    if (name && stat(name, &st) == 0)
        note_input_key(key_of_stat(st), name);
}

bool is_input_of_run(const char *name)
{
    struct stat st;
    if (!name || stat(name, &st) != 0)
        return false;
    FileKey key = key_of_stat(st);
    auto [first, last] = inputs_by_key.equal_range(key_hash(key));
    for (auto it = first; it != last; ++it)
        if (same_key(it->second->key, key))
            return true;
    return false;
}

OutputFile *claim_output(const std::string &name, const std::string &role)
{
    auto named = claims_by_name.find(name_and_role(name, role));
    if (named != claims_by_name.end())
        return live(*named->second) ? named->second : nullptr;
    auto out = std::make_unique<OutputFile>();
    out->name = name;
    out->role = role;
    out->target = name;
    struct stat st, lst;
    if (stat(name.c_str(), &st) == 0) {
        out->existed = true;
        if (S_ISREG(st.st_mode)) {
            out->key = key_of_stat(st);
            out->regular_or_new = true;
            out->mode = st.st_mode & 07777;
            // A symbolic link stays one: the file it points to is replaced.
            if (lstat(name.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
                if (char *resolved = realpath(name.c_str(), nullptr)) {
                    out->target = resolved;
                    free(resolved);
                } else {
                    out->regular_or_new = false;
                }
            }
        }
    } else if (errno == ENOENT && lstat(name.c_str(), &lst) != 0 &&
               stat(directory_of(name).c_str(), &st) == 0) {
        out->key = key_of_stat(st);
        out->key.leaf = leaf_of(name);
        out->regular_or_new = true;
        out->mode = creation_mode;
    }
    OutputFile &o = *out;
    claims.push_back(std::move(out));
    claims_by_name.emplace(name_and_role(name, role), &o);
    if (!o.key.known)
        return &o;
    size_t h = key_hash(o.key);
    auto [ifirst, ilast] = inputs_by_key.equal_range(h);
    for (auto it = ifirst; it != ilast; ++it)
        if (same_key(it->second->key, o.key)) {
            refuse(o, nullptr);
            claims_by_key.emplace(h, &o);
            return nullptr;
        }
    // The earliest live claim of the same file is the one named.
    OutputFile *other = nullptr;
    auto [cfirst, clast] = claims_by_key.equal_range(h);
    for (auto it = cfirst; it != clast; ++it)
        if (live(*it->second) && same_key(it->second->key, o.key) &&
            (!other || it->second->order < other->order))
            other = it->second;
    o.order = claims.size();
    claims_by_key.emplace(h, &o);
    if (other) {
        refuse(o, other);
        return nullptr;
    }
    return &o;
}

FILE *open_output(OutputFile *out)
{
    if (!out || out->state != State::claimed) {
        errno = EINVAL;
        return nullptr;
    }
    if (out->regular_or_new) {
        std::string pattern = directory_of(out->target) + "/.quibolt-XXXXXX";
        int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            FILE *f = fdopen(fd, "w");
            if (!f) {
                int e = errno;
                close(fd);
                unlink(pattern.c_str());
                errno = e;
                return nullptr;
            }
            fchmod(fd, out->mode);
            out->pending = remember_temp(pattern);
            out->temp = pattern;
            out->stream = f;
            out->state = State::open;
            return f;
        }
        // A directory that takes no new files may still hold a writable
        // file: that one is written in place.
        if (!(out->existed && (errno == EACCES || errno == EPERM || errno == EROFS)))
            return nullptr;
    }
    FILE *f = fopen(out->name.c_str(), "w");
    if (!f)
        return nullptr;
    out->stream = f;
    out->state = State::open;
    return f;
}

bool close_output(OutputFile *out, int *error)
{
    *error = 0;
    if (!out || !out->stream)
        return true;
    errno = 0;
    bool failed = fflush(out->stream) != 0;
    int reason = failed ? errno : 0;
    failed = ferror(out->stream) != 0 || failed;
    if (fclose(out->stream) != 0) {
        if (!failed)
            reason = errno;
        failed = true;
    }
    out->stream = nullptr;
    if (out->state != State::open) {  // refused while it was written
        throw_away(*out);
        return true;
    }
    if (failed) {
        *error = reason;
        out->state = State::dropped;
        throw_away(*out);
        return false;
    }
    out->state = out->temp.empty() ? State::committed : State::closed;
    return true;
}

const char *output_name(const OutputFile *out) { return out->name.c_str(); }

void print_write_failure(const std::string &what, int reason)
{
    if (reason)
        fputs(message_text(Msg::write_failed, what, strerror(reason)).c_str(), stderr);
    else
        fputs(message_text(Msg::write_failed_no_reason, what).c_str(), stderr);
}

void commit_outputs()
{
    for (auto &o : claims) {
        if (o->state == State::open) {
            int error;
            if (!close_output(o.get(), &error)) {
                lost = true;
                print_write_failure(o->name, error);
            }
        }
        if (o->state == State::closed) {
            if (rename(o->temp.c_str(), o->target.c_str()) == 0) {
                forget_temp(*o);
                o->temp.clear();
                o->state = State::committed;
            } else {
                print_write_failure(o->name, errno);
                lost = true;
                o->state = State::dropped;
            }
        }
        if (!live(*o))
            throw_away(*o);
    }
}

bool outputs_lost() { return lost; }

void reset_outputs()
{
    for (auto &o : claims)
        throw_away(*o);
    // Every temporary file is gone now, and the list goes too: a handler
    // that comes later finds it empty (between runs there is one thread).
    PendingTemp *t = pending_temps.exchange(nullptr);
    while (t) {
        PendingTemp *next = t->next;
        free(t);
        t = next;
    }
    claims.clear();
    inputs.clear();
    inputs_by_key.clear();
    claims_by_key.clear();
    claims_by_name.clear();
    lost = false;
}
