// The language server: the protocol's life cycle, the editor's texts, the
// checks of the whole workspace program and the navigation they allow.
//
// Every check runs in a child process, this program run again over the
// workspace files with the findings as JSON and the navigation facts in a
// file of their own.  The checker cannot run in the server's process: its
// tables are process-wide, sized once and never emptied, and a fatal
// condition (a table or the heap exhausted, an unreadable project file)
// ends the process it runs in.  A child that crashes, ends fatally or runs
// past its time limit costs one message; the server goes on.
//
// One thread: a poll loop over standard input with a timer for the pause
// after typing and for the running child.
#include "lsp/lsp.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "base/findings.h"
#include "base/paths.h"
#include "base/fixed_form.h"
#include "base/run.h"
#include "lsp/framing.h"
#include "lsp/text.h"

using Json = nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A child's end wakes the loop through this pipe.
int child_pipe[2] = {-1, -1};

void on_child_signal(int)
{
    int saved = errno;
    if (write(child_pipe[1], "c", 1) < 0) {
        // Full: a wake-up is pending already.
    }
    errno = saved;
}

// A signal that ends the server (an editor that quits without the
// protocol's shutdown) is taken in the loop, which removes the server's
// scratch files before ending by that signal.
volatile sig_atomic_t ending_signal = 0;

void on_ending_signal(int sig)
{
    ending_signal = sig;
    on_child_signal(sig);
}

// ---- JSON-RPC error codes ----
constexpr int PARSE_ERROR = -32700, INVALID_REQUEST = -32600, METHOD_NOT_FOUND = -32601,
              INVALID_PARAMS = -32602, INTERNAL_ERROR = -32603, SERVER_NOT_INITIALIZED = -32002,
              REQUEST_CANCELLED = -32800;

// A parameter of the wrong shape: the request gets INVALID_PARAMS.
struct BadParams {
    std::string what;
};

// ---- Parameter access that checks types ----

const Json &member(const Json &j, const char *name)
{
    static const Json null_value;
    if (!j.is_object())
        throw BadParams{"params is not an object"};
    auto it = j.find(name);
    return it == j.end() ? null_value : *it;
}
std::string string_member(const Json &j, const char *name)
{
    const Json &v = member(j, name);
    if (!v.is_string())
        throw BadParams{std::string(name) + " must be a string"};
    return v.get<std::string>();
}
long int_member(const Json &j, const char *name)
{
    const Json &v = member(j, name);
    if (!v.is_number_integer() && !v.is_number_unsigned())
        throw BadParams{std::string(name) + " must be an integer"};
    long long n = v.get<long long>();
    if (n < 0 || n > 0x7fffffff)
        throw BadParams{std::string(name) + " out of range"};
    return (long)n;
}
const Json &object_member(const Json &j, const char *name)
{
    const Json &v = member(j, name);
    if (!v.is_object())
        throw BadParams{std::string(name) + " must be an object"};
    return v;
}

// ---- The editor's documents ----

struct Document {
    std::string uri, path, text;
    long version = 0;
    std::vector<size_t> starts;  // of `text`, kept current
};

bool fortran_name(const std::string &name)
{
    for (const char *ext : {".f", ".for", ".f77"})
        if (name.size() > strlen(ext) && ends_with_extension(name.c_str(), ext))
            return true;
    return false;
}

// The sources below a folder: as a directory argument of a run sees them
// (the Fortran suffixes, names beginning with '.' left out, symbolic links
// to directories not followed), sorted by name.
void walk_sources(const fs::path &dir, std::vector<std::string> &out, int depth = 0)
{
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry &a, const fs::directory_entry &b) {
                  return a.path().filename().string() < b.path().filename().string();
              });
    for (const fs::directory_entry &e : entries) {
        std::string name = e.path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code e2;
        if (e.is_symlink(e2) && e.is_directory(e2))
            continue;
        if (e.is_directory(e2)) {
            if (depth < 64)
                walk_sources(e.path(), out, depth + 1);
        } else if (fortran_name(name) && e.is_regular_file(e2)) {
            out.push_back(e.path().string());
        }
    }
}

class Server {
public:
    Server(const char *argv0, const std::vector<std::string> &base_options);
    ~Server();
    int run();

private:
    // The protocol.
    FrameReader reader_;
    bool initialized_ = false, shutdown_ = false;
    Encoding encoding_ = Encoding::utf16;
    bool watch_files_ = false;  // the client watches files when asked
    std::string self_;  // this program, for the children

    // The workspace and the options of the checks.
    std::vector<std::string> roots_;
    std::vector<std::string> base_options_;  // the server's command line
    std::vector<std::string> options_;       // the editor's
    long debounce_ms_ = 300;
    long timeout_s_ = 120;
    std::map<std::string, Document> docs_;  // by path

    // The check: due at `due_`, running in `child_`.
    bool check_due_ = false;
    Clock::time_point due_;
    pid_t child_ = -1;
    Clock::time_point child_started_;
    std::string temp_dir_;
    std::map<std::string, std::string> stand_ins_;  // path -> stand-in file
    std::map<std::string, long> checked_versions_;  // versions the child reads
    unsigned checks_done_ = 0;

    // What the last check found.
    // What each file's diagnostics were made from: its findings' lines, the
    // version of its document, the state of the disk.
    struct Shown {
        size_t hash;
        long version;
        unsigned generation;
        bool operator==(const Shown &o) const
        {
            return hash == o.hash && version == o.version && generation == o.generation;
        }
    };
    std::map<std::string, Shown> shown_;  // files with diagnostics or open, as published
    unsigned disk_generation_ = 0;          // counts the changes on disk heard of
    bool have_facts_ = false;
    std::string facts_text_;  // as the child wrote them
    bool facts_read_ = true;
    std::set<std::string> facts_detailed_;  // the open documents the facts detail
    bool detailed_now(const Json &params);
    Json facts_;
    const Json &facts();
    std::string facts_root_;  // the directory the facts' names are relative to
    // Requests that wait for the first facts.
    std::deque<Json> waiting_;

    // Output.
    void send(const Json &message);
    void respond(const Json &id, const Json &result);
    void respond_error(const Json &id, int code, const std::string &message);
    void notify(const char *method, Json params);
    void log(int type, const std::string &text);
    void show(int type, const std::string &text);

    // Input.
    bool read_input();  // false at the end of input
    bool handle(const std::string &body);  // false: the body is no JSON
    void dispatch(Json &message);
    void handle_request(const Json &id, const std::string &method, const Json &params);
    void handle_notification(const std::string &method, const Json &params);
    void answer(const Json &id, const std::string &method, const Json &params);

    // Life cycle and settings.
    Json initialize(const Json &params);
    void register_watchers();
    void take_settings(const Json &settings);
    void exit_now(int status);

    // Documents.
    void did_open(const Json &params);
    void did_change(const Json &params);
    void did_close(const Json &params);
    Document *document(const Json &params);

    // Checks.
    void schedule(long delay_ms);
    void start_check();
    void poll_child();
    void finish_check(int status);
    void answer_waiting();
    void stop_child();
    std::vector<std::string> workspace_files();
    std::string run_name(const std::string &path) const;
    std::string path_of_name(const std::string &name) const;
    void publish(const std::string &text);
    void publish_file(const std::string &path, Json diagnostics);
    bool diagnostic_of(const std::string &path, const Json &finding, Json &out);
    Json range_of(const std::string &path, unsigned line, unsigned col);
    Json line_location(const std::string &name, unsigned line);

    // Texts of files, open or on disk.
    std::string file_line(const std::string &path, size_t line);
    struct DiskText {
        std::string text;
        std::vector<size_t> starts;
    };
    std::map<std::string, DiskText> disk_cache_;

    // Navigation.
    Json definition(const Json &params);
    Json references(const Json &params);
    Json hover(const Json &params);
    Json document_symbols(const Json &params);
    struct Cursor {
        std::string path, line, word;
        size_t line_no = 0, byte = 0, word_start = 0;
    };
    Cursor cursor(const Json &params);
    const Json *unit_at(const std::string &path, size_t line);
    Json word_location(const std::string &name, unsigned line, const std::string &word);
};

Server::Server(const char *argv0, const std::vector<std::string> &base_options)
    : base_options_(base_options)
{
    std::error_code link_error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", link_error);
    self_ = !link_error && !self.empty() ? self.string() : std::string(argv0);
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quibolt-lsp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()))
        temp_dir_ = name.data();
    std::string cwd = working_directory();
    if (!cwd.empty())
        facts_root_ = cwd;
}

Server::~Server()
{
    stop_child();
    if (!temp_dir_.empty()) {
        std::error_code ec;
        fs::remove_all(temp_dir_, ec);
    }
}

// ---- Output ----

void Server::send(const Json &message)
{
    std::string text = frame_message(message.dump(-1, ' ', false, Json::error_handler_t::replace));
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            exit_now(1);  // the editor is gone
        done += (size_t)n;
    }
}

void Server::respond(const Json &id, const Json &result)
{
    send({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

void Server::respond_error(const Json &id, int code, const std::string &message)
{
    send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

// Built member by member: an initializer list would copy the parameters
// (all the diagnostics of a file).
void Server::notify(const char *method, Json params)
{
    Json message = Json::object();
    message["jsonrpc"] = "2.0";
    message["method"] = method;
    message["params"] = std::move(params);
    send(message);
}

void Server::log(int type, const std::string &text)
{
    notify("window/logMessage", {{"type", type}, {"message", "quibolt: " + text}});
}

void Server::show(int type, const std::string &text)
{
    notify("window/showMessage", {{"type", type}, {"message", "quibolt: " + text}});
}

void Server::exit_now(int status)
{
    stop_child();
    if (!temp_dir_.empty()) {
        std::error_code ec;
        fs::remove_all(temp_dir_, ec);
    }
    _exit(status);
}

// ---- The loop ----

int Server::run()
{
    signal(SIGPIPE, SIG_IGN);
    if (pipe(child_pipe) == 0) {
        for (int fd : child_pipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        struct sigaction sa = {};
        sa.sa_handler = on_child_signal;
        sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        sigaction(SIGCHLD, &sa, nullptr);
    }
    {
        struct sigaction sa = {};
        sa.sa_handler = on_ending_signal;
        sigemptyset(&sa.sa_mask);
        for (int sig : {SIGINT, SIGTERM, SIGHUP})
            sigaction(sig, &sa, nullptr);
    }
    for (;;) {
        long timeout = -1;
        auto now = Clock::now();
        auto until = [&](Clock::time_point t) {
            return std::max<long>(
                0, (long)std::chrono::duration_cast<std::chrono::milliseconds>(t - now).count() + 1);
        };
        if (child_ > 0)  // the time limit; without the pipe, a look now and then
            timeout = child_pipe[0] < 0 ? 20 : until(child_started_ + std::chrono::seconds(timeout_s_));
        if (check_due_)
            timeout = timeout < 0 ? until(due_) : std::min(timeout, until(due_));
        struct pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {child_pipe[0], POLLIN, 0}};
        int ready = poll(p, child_pipe[0] < 0 ? 1 : 2, (int)std::min<long>(timeout, 1 << 30));
        if (ready < 0 && errno != EINTR)
            exit_now(1);
        if (int sig = ending_signal) {
            stop_child();
            if (!temp_dir_.empty()) {
                std::error_code ec;
                fs::remove_all(temp_dir_, ec);
            }
            signal(sig, SIG_DFL);
            raise(sig);
            _exit(128 + sig);
        }
        if (ready > 0 && (p[1].revents & POLLIN)) {
            char drain[64];
            while (read(child_pipe[0], drain, sizeof drain) > 0) {
            }
        }
        if (ready > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR)) && !read_input())
            exit_now(shutdown_ ? 0 : 1);
        // What a check leaves is read here, outside any request: a fault
        // in it costs a message, never the session.
        try {
            if (child_ > 0)
                poll_child();
            if (check_due_ && Clock::now() >= due_) {
                // The newest state wins: a check still running reads texts
                // that are out of date.
                stop_child();
                start_check();
            }
            // No check coming (one could not start): answer from what
            // there is.
            if (!waiting_.empty() && child_ <= 0 && !check_due_)
                answer_waiting();
        } catch (const std::exception &e) {
            show(1, std::string("the check's results could not be read: ") + e.what());
            answer_waiting();
        }
    }
}

bool Server::read_input()
{
    char buf[65536];
    ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0)
        return errno == EINTR || errno == EAGAIN;
    if (n == 0)
        return false;
    reader_.feed(buf, (size_t)n);
    std::string body;
    for (;;) {
        FrameReader::Result r = reader_.next(body);
        if (r == FrameReader::NEED_MORE)
            break;
        if (r == FrameReader::ERROR) {
            log(1, "framing error: " + body);
            continue;
        }
        if (!handle(body))
            reader_.reread_from_header(body);
    }
    return true;
}

// The deepest nesting of arrays and objects in a JSON text, strings left
// out.  Copying or freeing a value recurses as deep as it nests: a message
// nested a million deep would end the server on its stack.
size_t json_depth(const std::string &text)
{
    size_t depth = 0, deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (in_string) {
            if (c == '\\')
                i++;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            depth--;
        }
    }
    return deepest;
}

// No message of the protocol nests deeper than a few levels.
constexpr size_t MAX_JSON_DEPTH = 256;

bool Server::handle(const std::string &body)
{
    Json message;
    try {
        if (json_depth(body) <= MAX_JSON_DEPTH) {
            message = Json::parse(body);
        } else {
            // What nests deeper is left out, so that the message still gets
            // an answer to its id (its parameters are then of the wrong
            // shape).
            message = Json::parse(body, [](int depth, Json::parse_event_t, Json &) {
                return depth <= (int)MAX_JSON_DEPTH;
            });
        }
    } catch (const Json::exception &e) {
        respond_error(nullptr, PARSE_ERROR, std::string("invalid JSON: ") + e.what());
        return false;
    }
    dispatch(message);
    return true;
}

void Server::dispatch(Json &message)
{
    if (!message.is_object()) {
        respond_error(nullptr, INVALID_REQUEST, "a message must be a JSON object");
        return;
    }
    auto id_it = message.find("id");
    bool has_id = id_it != message.end();
    Json id = has_id ? *id_it : Json();
    if (has_id && !id.is_string() && !id.is_number_integer() && !id.is_number_unsigned() &&
        !id.is_null()) {
        respond_error(nullptr, INVALID_REQUEST, "id must be an integer or a string");
        return;
    }
    auto method_it = message.find("method");
    if (method_it == message.end()) {
        // A response to a request of ours (we send none that wait) or junk.
        if (has_id && (message.contains("result") || message.contains("error")))
            return;
        respond_error(id, INVALID_REQUEST, "no method");
        return;
    }
    if (!method_it->is_string()) {
        if (has_id)
            respond_error(id, INVALID_REQUEST, "method must be a string");
        else
            log(1, "notification with a method that is not a string");
        return;
    }
    std::string method = *method_it;
    Json params = message.contains("params") ? message["params"] : Json::object();
    if (!params.is_object() && !params.is_array()) {
        if (has_id)
            respond_error(id, INVALID_PARAMS, "params must be an object or an array");
        else
            log(1, method + ": params must be an object or an array");
        return;
    }
    try {
        if (has_id)
            handle_request(id, method, params);
        else
            handle_notification(method, params);
    } catch (const BadParams &e) {
        if (has_id)
            respond_error(id, INVALID_PARAMS, method + ": " + e.what);
        else
            log(1, method + ": " + e.what);
    } catch (const std::exception &e) {
        if (has_id)
            respond_error(id, INTERNAL_ERROR, method + ": " + e.what());
        else
            log(1, method + ": " + e.what());
    }
}

void Server::handle_request(const Json &id, const std::string &method, const Json &params)
{
    if (method == "initialize") {
        if (initialized_) {
            respond_error(id, INVALID_REQUEST, "initialize was sent already");
            return;
        }
        Json result = initialize(params);
        initialized_ = true;
        respond(id, result);
        return;
    }
    if (!initialized_) {
        respond_error(id, SERVER_NOT_INITIALIZED, "the server is not initialized");
        return;
    }
    if (shutdown_) {
        respond_error(id, INVALID_REQUEST, "the server is shut down");
        return;
    }
    if (method == "shutdown") {
        shutdown_ = true;
        stop_child();
        check_due_ = false;
        for (const Json &w : waiting_)
            respond_error(w["id"], REQUEST_CANCELLED, "the server is shut down");
        waiting_.clear();
        respond(id, nullptr);
        return;
    }
    static const std::set<std::string> navigation = {
        "textDocument/definition", "textDocument/references", "textDocument/hover",
        "textDocument/documentSymbol"};
    if (!navigation.count(method)) {
        respond_error(id, METHOD_NOT_FOUND, "method not served: " + method);
        return;
    }
    if (!params.is_object())
        throw BadParams{"params is not an object"};
    // Until the first check is done there are no facts to answer from; a
    // document opened since the facts were made has none of its names and
    // labels in them until the next check.
    bool coming = child_ > 0 || check_due_;
    if (coming && (!have_facts_ || !detailed_now(params))) {
        Json w = {{"id", id}, {"method", method}, {"params", params}};
        waiting_.push_back(w);
        return;
    }
    answer(id, method, params);
}

void Server::answer(const Json &id, const std::string &method, const Json &params)
{
    if (method == "textDocument/definition")
        respond(id, definition(params));
    else if (method == "textDocument/references")
        respond(id, references(params));
    else if (method == "textDocument/hover")
        respond(id, hover(params));
    else
        respond(id, document_symbols(params));
}

void Server::handle_notification(const std::string &method, const Json &params)
{
    if (method == "exit")
        exit_now(shutdown_ ? 0 : 1);
    if (!initialized_ || shutdown_)
        return;  // dropped, as the protocol says
    if (method == "initialized") {
        if (watch_files_)
            register_watchers();
        schedule(0);
    } else if (method == "$/cancelRequest") {
        const Json &id = member(params, "id");
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
            if ((*it)["id"] == id) {
                respond_error(id, REQUEST_CANCELLED, "cancelled");
                waiting_.erase(it);
                break;
            }
    } else if (method == "textDocument/didOpen") {
        did_open(params);
    } else if (method == "textDocument/didChange") {
        did_change(params);
    } else if (method == "textDocument/didSave") {
        document(params);  // checks the shape
        schedule(debounce_ms_);
    } else if (method == "textDocument/didClose") {
        did_close(params);
    } else if (method == "workspace/didChangeWatchedFiles") {
        const Json &changes = member(params, "changes");
        if (!changes.is_array())
            throw BadParams{"changes must be an array"};
        disk_cache_.clear();
        disk_generation_++;
        schedule(debounce_ms_);
    } else if (method == "workspace/didChangeConfiguration") {
        take_settings(member(params, "settings"));
        schedule(0);
    } else if (method == "workspace/didChangeWorkspaceFolders") {
        const Json &event = object_member(params, "event");
        for (const char *side : {"removed", "added"}) {
            const Json &list = member(event, side);
            if (!list.is_array())
                throw BadParams{std::string(side) + " must be an array"};
            for (const Json &f : list) {
                std::string path = path_of_uri(string_member(f, "uri"));
                if (path.empty())
                    continue;
                auto it = std::find(roots_.begin(), roots_.end(), path);
                if (side[0] == 'r' && it != roots_.end())
                    roots_.erase(it);
                else if (side[0] == 'a' && it == roots_.end())
                    roots_.push_back(path);
            }
        }
        schedule(0);
    }
    // Other notifications ($/setTrace, $/progress, ...) need nothing.
}

// ---- Life cycle and settings ----

Json Server::initialize(const Json &params)
{
    if (!params.is_object())
        throw BadParams{"params is not an object"};
    const Json &folders = member(params, "workspaceFolders");
    if (folders.is_array()) {
        for (const Json &f : folders) {
            std::string path = path_of_uri(string_member(f, "uri"));
            if (!path.empty())
                roots_.push_back(absolute_lexical_path(path));
        }
    } else if (!folders.is_null()) {
        throw BadParams{"workspaceFolders must be an array or null"};
    }
    if (roots_.empty()) {
        const Json &root_uri = member(params, "rootUri");
        const Json &root_path = member(params, "rootPath");
        std::string path = root_uri.is_string() ? path_of_uri(root_uri.get<std::string>())
                           : root_path.is_string() ? root_path.get<std::string>()
                                                   : "";
        if (!path.empty())
            roots_.push_back(absolute_lexical_path(path));
    }
    const Json &caps = member(params, "capabilities");
    if (caps.is_object()) {
        // Files changed outside the editor are heard of only from a client
        // that watches them when asked.
        const Json &ws = caps.value("workspace", Json::object());
        const Json &watched =
            ws.is_object() ? ws.value("didChangeWatchedFiles", Json::object()) : Json::object();
        watch_files_ = watched.is_object() && watched.value("dynamicRegistration", false) == true;
        const Json &general = caps.value("general", Json::object());
        const Json &encodings = general.is_object() ? general.value("positionEncodings", Json())
                                                    : Json();
        if (encodings.is_array())
            for (const Json &e : encodings)
                if (e == "utf-8") {
                    encoding_ = Encoding::utf8;
                    break;
                }
    }
    const Json &init = member(params, "initializationOptions");
    if (!init.is_null())
        take_settings(init);
    Json caps_out = {
        {"positionEncoding", encoding_ == Encoding::utf8 ? "utf-8" : "utf-16"},
        {"textDocumentSync",
         {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"hoverProvider", true},
        {"documentSymbolProvider", true},
        {"workspace",
         {{"workspaceFolders", {{"supported", true}, {"changeNotifications", true}}}}},
    };
    return {{"capabilities", caps_out}, {"serverInfo", {{"name", TOOL_NAME}, {"version", TOOL_VERSION}}}};
}

// Asks the client to report changes of the sources and include files on
// disk; its answer needs nothing done.
void Server::register_watchers()
{
    Json watcher = {{"globPattern",
                     "**/*.{f,F,for,FOR,f77,F77,fpp,FPP,inc,INC,h,H,fi,FI,fh,FH,cmn,com,prj}"}};
    send({{"jsonrpc", "2.0"},
          {"id", "quibolt-watch"},
          {"method", "client/registerCapability"},
          {"params",
           {{"registrations",
             {{{"id", "quibolt-watched-files"},
               {"method", "workspace/didChangeWatchedFiles"},
               {"registerOptions", {{"watchers", {watcher}}}}}}}}}});
}

// The settings: a list of command-line options, or an object with
// "options" (that list), "debounce" (milliseconds) and "timeout" (seconds),
// maybe under a key "quibolt".
void Server::take_settings(const Json &settings)
{
    const Json *s = &settings;
    if (s->is_object() && s->contains("quibolt"))
        s = &(*s)["quibolt"];
    if (s->is_null())
        return;
    const Json *list = s;
    if (s->is_object()) {
        if (s->contains("debounce")) {
            const Json &d = (*s)["debounce"];
            if (!d.is_number() || d.get<double>() < 0 || d.get<double>() > 60000)
                throw BadParams{"debounce must be a number of milliseconds (0 to 60000)"};
            debounce_ms_ = (long)d.get<double>();
        }
        if (s->contains("timeout")) {
            const Json &t = (*s)["timeout"];
            if (!t.is_number() || t.get<double>() <= 0 || t.get<double>() > 86400)
                throw BadParams{"timeout must be a number of seconds (up to 86400)"};
            timeout_s_ = std::max(1L, (long)t.get<double>());
        }
        if (!s->contains("options"))
            return;
        list = &(*s)["options"];
    }
    if (!list->is_array())
        throw BadParams{"the options must be a list of strings"};
    std::vector<std::string> options;
    for (const Json &o : *list) {
        if (!o.is_string())
            throw BadParams{"the options must be a list of strings"};
        std::string text = o;
        if (text.find('\0') != std::string::npos)
            throw BadParams{"an option holds a NUL character"};
        options.push_back(text);
    }
    options_ = options;
}

// ---- Documents ----

Document *Server::document(const Json &params)
{
    const Json &td = object_member(params, "textDocument");
    std::string path = path_of_uri(string_member(td, "uri"));
    auto it = docs_.find(absolute_lexical_path(path.empty() ? "/" : path));
    return it == docs_.end() || path.empty() ? nullptr : &it->second;
}

void Server::did_open(const Json &params)
{
    const Json &td = object_member(params, "textDocument");
    Document d;
    d.uri = string_member(td, "uri");
    d.text = string_member(td, "text");
    d.version = member(td, "version").is_number_integer() ? td["version"].get<long>() : 0;
    std::string path = path_of_uri(d.uri);
    if (path.empty()) {
        log(2, "not a file URI, not checked: " + d.uri);
        return;
    }
    d.path = absolute_lexical_path(path);
    d.starts = line_starts(d.text);
    docs_[d.path] = std::move(d);
    schedule(debounce_ms_);
}

void Server::did_change(const Json &params)
{
    const Json &td = object_member(params, "textDocument");
    const Json &changes = member(params, "contentChanges");
    if (!changes.is_array())
        throw BadParams{"contentChanges must be an array"};
    Document *d = document(params);
    if (!d) {
        log(2, "change of a document that is not open: " + string_member(td, "uri"));
        return;
    }
    // Check the whole message before changing anything.
    for (const Json &c : changes) {
        string_member(c, "text");
        const Json &r = member(c, "range");
        if (!r.is_null())
            for (const char *end : {"start", "end"}) {
                const Json &p = object_member(r, end);
                int_member(p, "line");
                int_member(p, "character");
            }
    }
    for (const Json &c : changes) {
        // member(): a missing key is null (the const operator[] may not be
        // asked for one).
        const Json &r = member(c, "range");
        if (r.is_null()) {
            d->text = c["text"].get<std::string>();
        } else {
            apply_change(d->text, r["start"]["line"].get<long>(), r["start"]["character"].get<long>(),
                         r["end"]["line"].get<long>(), r["end"]["character"].get<long>(),
                         c["text"].get<std::string>(), encoding_);
        }
    }
    d->starts = line_starts(d->text);
    if (member(td, "version").is_number_integer())
        d->version = td["version"].get<long>();
    schedule(debounce_ms_);
}

void Server::did_close(const Json &params)
{
    Document *d = document(params);
    if (!d)
        return;
    docs_.erase(d->path);
    schedule(debounce_ms_);
}

// ---- Checks ----

void Server::schedule(long delay_ms)
{
    Clock::time_point at = Clock::now() + std::chrono::milliseconds(delay_ms);
    // Every change moves the check past the pause that follows it.
    due_ = check_due_ ? std::max(due_, at) : at;
    if (delay_ms == 0)
        due_ = at;
    check_due_ = true;
}

void Server::stop_child()
{
    if (child_ <= 0)
        return;
    kill(child_, SIGKILL);
    int status;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
}

// The name a run is given for a path: relative to the first workspace
// folder, where the child runs, when the path is below it.
std::string Server::run_name(const std::string &path) const
{
    if (!facts_root_.empty() && path.size() > facts_root_.size() + 1 &&
        path.compare(0, facts_root_.size(), facts_root_) == 0 && path[facts_root_.size()] == '/')
        return path.substr(facts_root_.size() + 1);
    return path;
}

std::string Server::path_of_name(const std::string &name) const
{
    if (name.empty() || name[0] == '/')
        return absolute_lexical_path(name.empty() ? "/" : name);
    return absolute_lexical_path(facts_root_ + "/" + name);
}

std::vector<std::string> Server::workspace_files()
{
    std::vector<std::string> files;
    for (const std::string &root : roots_)
        walk_sources(root, files);
    std::set<std::string> seen(files.begin(), files.end());
    // Open documents not on disk (or outside every folder) belong to the
    // program too.
    for (const auto &[path, d] : docs_)
        if (fortran_name(path) && !seen.count(path)) {
            files.push_back(path);
            seen.insert(path);
        }
    return files;
}

bool write_text(const std::string &file, const std::string &text)
{
    FILE *f = fopen(file.c_str(), "w");
    if (!f)
        return false;
    bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    return fclose(f) == 0 && ok;
}

void Server::start_check()
{
    check_due_ = false;
    if (temp_dir_.empty()) {
        show(1, "no temporary directory for the checks");
        return;
    }
    if (!roots_.empty())
        facts_root_ = roots_[0];
    // The stand-ins of the open documents: the child reads them in place of
    // the files on disk, under the files' own names.
    std::string buffers, list;
    std::set<std::string> kept;
    checked_versions_.clear();
    for (const auto &[path, d] : docs_) {
        auto it = stand_ins_.find(path);
        if (it == stand_ins_.end())
            it = stand_ins_.emplace(path, temp_dir_ + "/buffer-" + std::to_string(stand_ins_.size()))
                     .first;
        if (path.find('\n') != std::string::npos || !write_text(it->second, d.text))
            continue;
        buffers += path + "\n" + it->second + "\n";
        kept.insert(path);
        checked_versions_[path] = d.version;
    }
    for (auto it = stand_ins_.begin(); it != stand_ins_.end();) {
        if (!kept.count(it->first)) {
            unlink(it->second.c_str());
            it = stand_ins_.erase(it);
        } else {
            ++it;
        }
    }
    // The server's own command line, then the editor's options; a file
    // named on the server's command line is taken from where it started.
    std::vector<std::string> options;
    for (const std::string &o : base_options_)
        options.push_back(!o.empty() && o[0] != '-' ? absolute_lexical_path(o) : o);
    options.insert(options.end(), options_.begin(), options_.end());
    bool own_files = false;
    for (const std::string &o : options)
        if (o.rfind("--files-from", 0) == 0 || (!o.empty() && o[0] != '-'))
            own_files = true;
    if (!own_files)
        for (const std::string &f : workspace_files())
            if (f.find('\n') == std::string::npos)
                list += run_name(f) + "\n";
    std::string buffers_file = temp_dir_ + "/buffers", list_file = temp_dir_ + "/files",
                facts_file = temp_dir_ + "/facts.json", findings_file = temp_dir_ + "/findings",
                err_file = temp_dir_ + "/stderr";
    unlink(facts_file.c_str());
    unlink(findings_file.c_str());
    if (!write_text(buffers_file, buffers) || !write_text(list_file, list)) {
        show(1, "cannot write in " + temp_dir_);
        return;
    }
    if (list.empty() && !own_files) {
        publish(std::string());  // no program: nothing found
        return;
    }
    std::vector<std::string> args = {self_};
    // The classic report goes nowhere; the findings come in the server's
    // own form.
    for (const std::string &o : options)
        if (o.rfind("--lsp", 0) != 0 && o.rfind("--format", 0) != 0 && o != "--")
            args.push_back(o);
    args.insert(args.end(), {"--fail-on=none", "--lsp-findings=" + findings_file,
                             "--lsp-buffers=" + buffers_file, "--lsp-facts=" + facts_file});
    if (!own_files)
        args.push_back("--lsp-files=" + list_file);
    pid_t server_pid = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        show(1, std::string("cannot start a check: ") + strerror(errno));
        return;
    }
    if (pid == 0) {
        // A check outlives no server, however the server ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != server_pid)
            _exit(125);
        int in = open("/dev/null", O_RDONLY);
        int out = open("/dev/null", O_WRONLY);
        int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        if (!facts_root_.empty() && chdir(facts_root_.c_str()) != 0)
            _exit(126);
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(self_.c_str(), argv.data());
        _exit(127);
    }
    child_ = pid;
    child_started_ = Clock::now();
}

std::string read_all(const std::string &file, size_t limit = (size_t)1 << 30)
{
    std::ifstream in(file, std::ios::binary);
    std::string text;
    char buf[65536];
    while (in && text.size() < limit) {
        in.read(buf, sizeof buf);
        text.append(buf, (size_t)in.gcount());
    }
    return text;
}

void Server::poll_child()
{
    int status;
    pid_t r = waitpid(child_, &status, WNOHANG);
    if (r == child_) {
        child_ = -1;
        finish_check(status);
        return;
    }
    if (Clock::now() - child_started_ > std::chrono::seconds(timeout_s_)) {
        stop_child();
        show(1, "the check ran longer than " + std::to_string(timeout_s_) +
                    " s and was stopped (set \"timeout\" in the settings)");
        answer_waiting();
    }
}

void Server::finish_check(int status)
{
    checks_done_++;
    std::string err = read_all(temp_dir_ + "/stderr", 4096);
    while (!err.empty() && (err.back() == '\n' || err.front() == '\n'))
        err.erase(err.back() == '\n' ? err.size() - 1 : 0, 1);
    bool findings_read = false;
    if (WIFSIGNALED(status)) {
        show(1, "the check crashed (signal " + std::to_string(WTERMSIG(status)) +
                    "); the diagnostics are those of the check before" +
                    (err.empty() ? "" : ": " + err));
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        show(1, "the options were refused: " + (err.empty() ? "usage error" : err));
    } else if (WIFEXITED(status) && WEXITSTATUS(status) > 2) {
        show(1, "the check could not run (status " + std::to_string(WEXITSTATUS(status)) + ")");
    } else {
        std::string list_file = temp_dir_ + "/findings";
        if (access(list_file.c_str(), R_OK) == 0) {
            findings_read = true;
            if (WEXITSTATUS(status) == 1)
                show(1, "the check ended early" + (err.empty() ? std::string() : ": " + err) +
                            "; the diagnostics are those found until then");
            publish(read_all(list_file));
        } else {
            show(1, "the check gave no findings" + (err.empty() ? std::string() : ": " + err));
        }
    }
    // A fatal end writes no facts: those of the check before stay.  They
    // are read when navigation first needs them.
    std::string facts_file = temp_dir_ + "/facts.json";
    if (findings_read && access(facts_file.c_str(), R_OK) == 0) {
        facts_text_ = read_all(facts_file);
        facts_read_ = false;
        facts_detailed_.clear();
        for (const auto &[path, version] : checked_versions_)
            facts_detailed_.insert(path);
    }
    answer_waiting();
}

// True unless the request's document is open and the facts lack its
// details (they come from a check that ran before it was opened).
bool Server::detailed_now(const Json &params)
{
    const Json &td = member(params, "textDocument");
    if (!td.is_object() || !td.contains("uri") || !td["uri"].is_string())
        return true;
    std::string path = path_of_uri(td["uri"].get<std::string>());
    if (path.empty())
        return true;
    path = absolute_lexical_path(path);
    return !docs_.count(path) || facts_detailed_.count(path);
}

// The requests held for the first facts are answered from what there is.
void Server::answer_waiting()
{
    have_facts_ = true;
    std::deque<Json> held;
    held.swap(waiting_);
    for (const Json &w : held) {
        try {
            answer(w["id"], w["method"], w["params"]);
        } catch (const BadParams &e) {
            respond_error(w["id"], INVALID_PARAMS, w["method"].get<std::string>() + ": " + e.what);
        } catch (const std::exception &e) {
            respond_error(w["id"], INTERNAL_ERROR, w["method"].get<std::string>() + ": " + e.what());
        }
    }
}

std::string Server::file_line(const std::string &path, size_t line)
{
    auto d = docs_.find(path);
    if (d != docs_.end())
        return line_text(d->second.text, d->second.starts, line);
    auto it = disk_cache_.find(path);
    if (it == disk_cache_.end()) {
        // Files on disk are read for the places of findings and of
        // navigation, a few at a time.
        if (disk_cache_.size() >= 256)
            disk_cache_.clear();
        DiskText t;
        t.text = read_all(path, (size_t)64 << 20);
        t.starts = line_starts(t.text);
        it = disk_cache_.emplace(path, std::move(t)).first;
    }
    return line_text(it->second.text, it->second.starts, line);
}

Json position(long line, long character) { return {{"line", line}, {"character", character}}; }

// The range of a finding: the name or number that starts at the column, or
// the statement's text on its line when there is no column.
Json Server::range_of(const std::string &path, unsigned line, unsigned col)
{
    long l = line > 0 ? (long)line - 1 : 0;
    std::string text = file_line(path, (size_t)l);
    size_t a = 0, b = text.size();
    if (col > 0 && col != 999 && col - 1 < text.size()) {
        a = col - 1;
        size_t start;
        std::string w = word_at(text, a, &start);
        if (!w.empty() && start <= a) {
            a = start;
            b = start + w.size();
        } else {
            b = a + 1;
        }
    } else {
        while (a < b && (text[a] == ' ' || text[a] == '\t'))
            a++;
        while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t'))
            b--;
    }
    return {{"start", position(l, character_of(text, a, encoding_))},
            {"end", position(l, character_of(text, b, encoding_))}};
}

Json Server::line_location(const std::string &name, unsigned line)
{
    std::string path = path_of_name(name);
    return {{"uri", uri_of_path(path)}, {"range", range_of(path, line, 0)}};
}

// One finding of the child's list (a line of --lsp-findings) as a
// diagnostic; false for a problem that belongs to no file now.
bool Server::diagnostic_of(const std::string &path, const Json &f, Json &out)
{
    if (!f.is_array() || f.size() < 6 || !f[0].is_string() || !f[1].is_string() || !f[2].is_string())
        return false;
    std::string rule = f[0], sev = f[1], message = f[2];
    unsigned line = f[3].is_number_unsigned() ? f[3].get<unsigned>() : 0;
    unsigned col = f[4].is_number_unsigned() ? f[4].get<unsigned>() : 0;
    if (rule == "cannot-open-file" && !fs::exists(path)) {
        log(2, message);  // a file gone since the list was made
        return false;
    }
    out = {{"range", range_of(path, line, col)},
           {"severity", sev == "error" ? 1 : sev == "warning" ? 2 : 3},
           {"code", rule},
           {"source", "quibolt"},
           {"message", message}};
    Json info = Json::array();
    if (f[5].is_array())
        for (const Json &r : f[5]) {
            if (!r.is_array() || r.size() < 3 || !r[0].is_string() || r[0].get<std::string>().empty())
                continue;
            unsigned l = r[1].is_number_unsigned() ? r[1].get<unsigned>() : 0;
            info.push_back({{"location", line_location(r[0].get<std::string>(), l)},
                            {"message", r[2].is_string() ? r[2].get<std::string>() : ""}});
        }
    if (!info.empty())
        out["relatedInformation"] = info;
    return true;
}

// The diagnostics of the files whose findings changed since the check
// before, those of files without findings now cleared.  `text` is the
// child's list: a line {"file":NAME} before the findings of each file.  A
// file's findings are read only when its lines differ from those of the
// check before or its text may have moved under them (an open document of
// another version, a file changed on disk): in a large program an edit
// changes the findings of few files, and the rest costs a comparison.
void Server::publish(const std::string &text)
{
    disk_cache_.clear();  // the ranges come from the texts as they are now
    std::map<std::string, Shown> now;
    std::map<std::string, std::string_view> blocks;
    // Every open document checked is published, clean or not.
    for (const auto &[path, version] : checked_versions_)
        now[path] = Shown{std::hash<std::string_view>()(std::string_view()), version, disk_generation_};
    std::string_view all(text);
    size_t at = 0;
    while (at < all.size()) {
        size_t eol = all.find('\n', at);
        std::string_view head = all.substr(at, (eol == std::string_view::npos ? all.size() : eol) - at);
        at = eol == std::string_view::npos ? all.size() : eol + 1;
        // The findings of the group run to the next line that opens one.
        size_t end = at;
        while (end < all.size() && all[end] != '{') {
            size_t e = all.find('\n', end);
            end = e == std::string_view::npos ? all.size() : e + 1;
        }
        std::string_view block = all.substr(at, end - at);
        at = end;
        Json h = Json::parse(head, nullptr, false);
        if (!h.is_object() || !h.contains("file") || !h["file"].is_string())
            continue;  // not a group: its lines are left out
        std::string name = h["file"];
        if (name.empty()) {
            // Problems of the run, not of a file.
            for (size_t p = 0; p < block.size();) {
                size_t e = block.find('\n', p);
                Json f = Json::parse(block.substr(p, (e == std::string_view::npos ? block.size() : e) - p),
                                     nullptr, false);
                p = e == std::string_view::npos ? block.size() : e + 1;
                if (f.is_array() && f.size() > 2 && f[2].is_string())
                    log(2, f[2].get<std::string>());
            }
            continue;
        }
        std::string path = path_of_name(name);
        auto v = checked_versions_.find(path);
        now[path] = Shown{std::hash<std::string_view>()(block),
                          v == checked_versions_.end() ? -1 : v->second, disk_generation_};
        blocks[path] = block;
    }
    for (const auto &[path, shown] : now) {
        auto before = shown_.find(path);
        if (before != shown_.end() && before->second == shown)
            continue;
        Json list = Json::array();
        auto b = blocks.find(path);
        if (b != blocks.end())
            for (size_t p = 0; p < b->second.size();) {
                size_t e = b->second.find('\n', p);
                Json f = Json::parse(
                    b->second.substr(p, (e == std::string_view::npos ? b->second.size() : e) - p),
                    nullptr, false);
                p = e == std::string_view::npos ? b->second.size() : e + 1;
                Json d;
                if (diagnostic_of(path, f, d))
                    list.push_back(std::move(d));
            }
        publish_file(path, std::move(list));
    }
    // Files that had diagnostics and have none now.
    for (const auto &[path, shown] : shown_)
        if (!now.count(path))
            publish_file(path, Json::array());
    shown_ = std::move(now);
}

void Server::publish_file(const std::string &path, Json diagnostics)
{
    Json params = Json::object();
    params["uri"] = uri_of_path(path);
    params["diagnostics"] = std::move(diagnostics);
    auto v = checked_versions_.find(path);
    if (v != checked_versions_.end())
        params["version"] = v->second;
    notify("textDocument/publishDiagnostics", std::move(params));
}

// ---- Navigation ----

const Json &Server::facts()
{
    if (!facts_read_) {
        facts_read_ = true;
        Json f = Json::parse(facts_text_, nullptr, false);
        facts_text_.clear();
        facts_text_.shrink_to_fit();
        if (f.is_object())
            facts_ = std::move(f);
    }
    return facts_;
}

Server::Cursor Server::cursor(const Json &params)
{
    const Json &td = object_member(params, "textDocument");
    const Json &pos = object_member(params, "position");
    long line = int_member(pos, "line"), character = int_member(pos, "character");
    Cursor c;
    std::string path = path_of_uri(string_member(td, "uri"));
    if (path.empty())
        return c;
    c.path = absolute_lexical_path(path);
    c.line_no = (size_t)line;
    c.line = file_line(c.path, c.line_no);
    std::vector<size_t> starts = {0};
    c.byte = offset_of(c.line, starts, 0, character, encoding_);
    c.word = word_at(c.line, c.byte, &c.word_start);
    return c;
}

const Json &list_of(const Json &facts, const char *name)
{
    static const Json empty = Json::array();
    auto it = facts.is_object() ? facts.find(name) : facts.end();
    return it != facts.end() && it->is_array() ? *it : empty;
}

// The unit of the file whose lines hold line `line` (from 0).
const Json *Server::unit_at(const std::string &path, size_t line)
{
    const Json *best = nullptr;
    for (const Json &u : list_of(facts(), "units")) {
        if (path_of_name(u.value("file", "")) != path)
            continue;
        unsigned first = u.value("line", 0u), last = u.value("end_line", 0u);
        if (line + 1 >= first && (last == 0 || line + 1 <= last))
            if (!best || first >= best->value("line", 0u))
                best = &u;
    }
    return best;
}

// The location of `word` on a line of a file: the name itself when the line
// holds it, else the whole line.
Json Server::word_location(const std::string &name, unsigned line, const std::string &word)
{
    std::string path = path_of_name(name);
    long l = line > 0 ? (long)line - 1 : 0;
    std::string text = file_line(path, (size_t)l), up = upper(text), w = upper(word);
    for (size_t at = up.find(w); !w.empty() && at != std::string::npos; at = up.find(w, at + 1)) {
        size_t start;
        if (upper(word_at(text, at, &start)) == w && start == at)
            return {{"uri", uri_of_path(path)},
                    {"range",
                     {{"start", position(l, character_of(text, at, encoding_))},
                      {"end", position(l, character_of(text, at + w.size(), encoding_))}}}};
    }
    return line_location(name, line);
}

// An INCLUDE line: the quoted name after the keyword, blanks anywhere.
bool include_line(const std::string &line)
{
    std::string squeezed;
    for (char c : line.size() > STANDARD_LAST_COLUMN ? line.substr(0, STANDARD_LAST_COLUMN) : line)
        if (c != ' ' && c != '\t')
            squeezed += (char)toupper((unsigned char)c);
    return squeezed.rfind("INCLUDE'", 0) == 0 || squeezed.rfind("INCLUDE\"", 0) == 0;
}

// The word between slashes: a common block name in a COMMON or SAVE.
bool between_slashes(const std::string &line, size_t start, size_t length)
{
    size_t a = start, b = start + length;
    while (a > 0 && line[a - 1] == ' ')
        a--;
    while (b < line.size() && line[b] == ' ')
        b++;
    return a > 0 && line[a - 1] == '/' && b < line.size() && line[b] == '/';
}

bool all_digits(const std::string &w)
{
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return isdigit((unsigned char)c); });
}

Json Server::definition(const Json &params)
{
    Cursor c = cursor(params);
    if (c.path.empty())
        return nullptr;
    if (include_line(c.line)) {
        for (const Json &i : list_of(facts(), "includes"))
            if (path_of_name(i.value("file", "")) == c.path && i.value("line", 0u) == c.line_no + 1)
                return {{"uri", uri_of_path(path_of_name(i.value("path", "")))},
                        {"range", {{"start", position(0, 0)}, {"end", position(0, 0)}}}};
        return nullptr;
    }
    if (c.word.empty())
        return nullptr;
    if (all_digits(c.word)) {
        const Json *u = unit_at(c.path, c.line_no);
        if (!u || !u->contains("labels"))
            return nullptr;
        long number = std::stol(c.word.substr(0, 9));
        for (const Json &l : (*u)["labels"])
            if (l.value("label", -1L) == number)
                return word_location(l.value("file", ""), l.value("line", 0u), std::to_string(number));
        return nullptr;
    }
    std::string name = upper(c.word);
    Json out = Json::array();
    bool common = between_slashes(c.line, c.word_start, c.word.size());
    if (!common)
        for (const Json &d : list_of(facts(), "definitions"))
            if (d.value("name", "") == name)
                out.push_back(word_location(d.value("file", ""), d.value("line", 0u), name));
    if (out.empty())
        for (const Json &d : list_of(facts(), "commons"))
            if (d.value("name", "") == name)
                out.push_back(word_location(d.value("file", ""), d.value("line", 0u), name));
    if (out.empty())
        return nullptr;
    return out.size() == 1 ? out[0] : out;
}

Json Server::references(const Json &params)
{
    Cursor c = cursor(params);
    if (c.path.empty() || c.word.empty())
        return nullptr;
    std::string name = upper(c.word);
    Json out = Json::array();
    const Json &context = member(params, "context");
    if (context.is_object() && context.value("includeDeclaration", false))
        for (const Json &d : list_of(facts(), "definitions"))
            if (d.value("name", "") == name)
                out.push_back(word_location(d.value("file", ""), d.value("line", 0u), name));
    for (const Json &d : list_of(facts(), "calls"))
        if (d.value("name", "") == name)
            out.push_back(word_location(d.value("file", ""), d.value("line", 0u), name));
    return out;
}

Json Server::hover(const Json &params)
{
    Cursor c = cursor(params);
    if (c.path.empty() || c.word.empty() || all_digits(c.word))
        return nullptr;
    std::string name = upper(c.word);
    std::string text;
    if (const Json *u = unit_at(c.path, c.line_no))
        if (u->contains("symbols"))
            for (const Json &s : (*u)["symbols"]) {
                if (s.value("name", "") != name)
                    continue;
                std::string type = s.value("type", "");
                std::string storage = s.value("storage", "");
                text = "**" + name + "**: " + type;
                if (s.contains("size"))
                    text += " (" + std::to_string(s.value("size", 0)) + " bytes)";
                text += ", " + storage;
                if (s.contains("dimensions")) {
                    text += ", array of " + std::to_string(s.value("dimensions", 0)) + " dimension" +
                            (s.value("dimensions", 0) == 1 ? "" : "s");
                    if (s.contains("elements"))
                        text += ", " + std::to_string(s.value("elements", 0)) + " elements";
                }
                text += " in " + u->value("kind", std::string()) + " " + u->value("name", std::string());
                std::vector<std::string> facts;
                if (s.contains("set")) {
                    facts.push_back(s.value("set", false) ? "set" : "never set");
                    facts.push_back(s.value("used", false) ? "used" : "never used");
                    if (s.value("used_before_set", false))
                        facts.push_back("may be used before it is set");
                }
                if (s.contains("argument_of")) {
                    std::string calls;
                    for (const Json &n : s["argument_of"])
                        calls += (calls.empty() ? "" : ", ") + n.get<std::string>();
                    facts.push_back("an argument of " + calls);
                }
                if (!facts.empty()) {
                    text += "\n\n";
                    for (size_t i = 0; i < facts.size(); i++)
                        text += (i ? "; " : "") + facts[i];
                }
                break;
            }
    if (text.empty())
        for (const Json &u : list_of(facts(), "units"))
            if (u.value("name", "") == name) {
                text = "**" + name + "**: " + u.value("kind", std::string());
                if (u.contains("type"))
                    text = "**" + name + "**: " + u.value("type", std::string()) + " function";
                text += ", defined in " + u.value("file", std::string()) + " line " +
                        std::to_string(u.value("line", 0u));
                break;
            }
    if (text.empty())
        return nullptr;
    long l = (long)c.line_no;
    return {{"contents", {{"kind", "markdown"}, {"value", text}}},
            {"range",
             {{"start", position(l, character_of(c.line, c.word_start, encoding_))},
              {"end", position(l, character_of(c.line, c.word_start + c.word.size(), encoding_))}}}};
}

Json Server::document_symbols(const Json &params)
{
    const Json &td = object_member(params, "textDocument");
    std::string path = path_of_uri(string_member(td, "uri"));
    Json out = Json::array();
    if (path.empty())
        return out;
    path = absolute_lexical_path(path);
    auto line_range = [&](unsigned first, unsigned last) {
        long a = first ? (long)first - 1 : 0, b = last ? (long)last - 1 : a;
        if (b < a)
            b = a;
        std::string end_text = file_line(path, (size_t)b);
        return Json{{"start", position(a, 0)},
                    {"end", position(b, character_of(end_text, end_text.size(), encoding_))}};
    };
    for (const Json &u : list_of(facts(), "units")) {
        if (path_of_name(u.value("file", "")) != path)
            continue;
        std::string kind = u.value("kind", "");
        unsigned first = u.value("line", 0u), last = u.value("end_line", 0u);
        Json children = Json::array();
        Json range = line_range(first, last);
        for (const Json &e : u.value("entries", Json::array())) {
            if (path_of_name(e.value("file", "")) != path)
                continue;
            Json r = line_range(e.value("line", 0u), e.value("line", 0u));
            children.push_back({{"name", e.value("name", "")}, {"detail", "entry"}, {"kind", 12},
                                {"range", r}, {"selectionRange", r}});
        }
        for (const Json &cb : u.value("commons", Json::array())) {
            if (path_of_name(cb.value("file", "")) != path)
                continue;
            Json r = line_range(cb.value("line", 0u), cb.value("line", 0u));
            std::string n = cb.value("name", "");
            children.push_back({{"name", n == "%BLANK" ? "// (blank common)" : "/" + n + "/"},
                                {"detail", "common block"}, {"kind", 23},
                                {"range", r}, {"selectionRange", r}});
        }
        // The children stand inside the unit's range.
        for (Json &ch : children) {
            long l = ch["range"]["start"]["line"];
            if (l < range["start"]["line"].get<long>())
                range["start"] = ch["range"]["start"];
            if (l > range["end"]["line"].get<long>())
                range["end"] = ch["range"]["end"];
        }
        Json sel = line_range(first, first);
        out.push_back({{"name", u.value("name", "")},
                       {"detail", u.contains("type") ? u.value("type", std::string()) + " function" : kind},
                       {"kind", kind == "program" ? 2 : kind == "block data" ? 3 : 12},
                       {"range", range},
                       {"selectionRange", sel},
                       {"children", children}});
    }
    return out;
}

}  // namespace

int run_language_server(const char *argv0, const std::vector<std::string> &options)
{
    Server server(argv0, options);
    return server.run();
}
