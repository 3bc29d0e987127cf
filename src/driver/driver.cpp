// The program's entry: start-up, the left-to-right walk of the command line,
// the per-file loop with its summary, the wrap-up after the last file.
#include "driver/driver.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/findings.h"
#include "base/messages.h"
#include "base/long_options.h"
#include "base/outputs.h"
#include "base/text_arena.h"
#include "driver/config.h"
#include "driver/file_lists.h"
#include "driver/parser_hooks.h"
#include "formats/call_graph.h"
#include "formats/debug_dumps.h"
#include "global_checks/checks.h"
#include "driver/preprocess.h"
#include "formats/baseline.h"
#include "formats/formats.h"
#include "html/html_site.h"
#include "formats/editor_facts.h"
#include "extra_checks/extra_checks.h"
#include "report/module_report.h"
#include "lsp/lsp.h"
#include "declgen/declgen.h"
#include "base/options.h"
#include "lexer/directives.h"
#include "lexer/keywords.h"
#include "lexer/reader.h"
#include "lexer/tokenizer.h"
#include "parser/parser.h"
#include "parser/statement_facts.h"
#include "project/project.h"
#include "symtab/capacity.h"
#include "symtab/symtab.h"
#include "symtab/transfer.h"
#include "symtab/intrinsics.h"

static const char BANNER[] = "QUIBOLT Version 2.6 January 1993";
static const char DEFAULT_PROJECT_FILE[] = "quibolt.prj";

// The command line after the long options are taken out: its file names
// are the run's input files.
static int run_argc;
static char **run_argv;

// The files the command line names as inputs, by device and inode, found
// once: the first output opened after the start asks, and a site of
// thousands of pages asks for each.
static std::vector<std::pair<dev_t, ino_t>> run_input_ids;
static bool run_inputs_noted;

static void note_input(const char *name)
{
    struct stat st;
    if (stat(name, &st) == 0)
        run_input_ids.push_back({st.st_dev, st.st_ino});
}

static void note_run_inputs()
{
    run_inputs_noted = true;
    bool any_file_name = false;
    for (int i = 1; i < run_argc; i++) {
        const char *arg = run_argv[i];
        if (arg[0] == '-' || strcmp(arg, "?") == 0)
            continue;
        any_file_name = true;
        note_input(with_default_extension(arg, ".f"));
        if (extension_start(arg) < 0)
            note_input(with_extension(arg, ".prj"));
    }
    struct stat in;
    if (!any_file_name && fstat(fileno(stdin), &in) == 0)
        run_input_ids.push_back({in.st_dev, in.st_ino});
}

// True when `file` exists and is, under whatever name, a file the run reads:
// a source or project file named on the command line (either name that an
// argument without extension may stand for), or the standard input read in
// their absence.  Opening it for writing would truncate it unread.
static bool is_run_input(const char *file)
{
    struct stat target;
    if (stat(file, &target) != 0)
        return false;
    if (!run_inputs_noted)
        note_run_inputs();
    for (const auto &id : run_input_ids)
        if (id.first == target.st_dev && id.second == target.st_ino)
            return true;
    return false;
}

// Output that did not reach its file.  Every output stream is flushed and
// checked when it is closed or at the end of the run; one loss is enough to
// end the run with status 1.
static bool output_lost;
static const char *project_file_name = DEFAULT_PROJECT_FILE;  // under project_stream
static OutputFile *project_output;                            // under project_stream
static std::vector<OutputFile *> listing_files;  // every one opened, in order

static void output_failed(const std::string &what, int reason)
{
    output_lost = true;
    print_write_failure(what, reason);
}

// Closes an output file of the run; a failure now, or at any write before,
// gets one message on standard error naming the file.
static void finish_output_file(OutputFile *out, const std::string &what)
{
    int reason;
    if (!close_output(out, &reason))
        output_failed(what, reason);
}

// Flushes f and, when asked, closes a second descriptor of its file: a
// file system that writes only at close reports the failure there, and f
// stays open for a later run in the same process.  A failure now, or at
// any write before, gets one message on standard error naming the file.
static void finish_output(FILE *f, const std::string &what, bool close)
{
    errno = 0;
    bool failed = fflush(f) != 0;
    int reason = failed ? errno : 0;
    failed = ferror(f) != 0 || failed;
    if (close && ::close(dup(fileno(f))) != 0) {
        if (!failed)
            reason = errno;
        failed = true;
    }
    if (!failed)
        return;
    output_lost = true;
    print_write_failure(what, reason);
}

static void cannot_open_output(const char *file)
{
    problem(Msg::cannot_open_output, file, 0, file);
}

// Claims an output file of the run.  A file that the command line names
// as an input is registered as one before anything is opened, so that the
// claim is refused before a word goes to the output; inputs met later
// (include files) refuse it when they are opened.
static OutputFile *claim_run_output(const char *file, const std::string &role)
{
    if (is_run_input(file))
        note_planned_input(file);
    return claim_output(file, role);
}

// ---- Generated declarations ----

// Makes the directory and those above it that are missing; errno says why
// not.
static bool make_directories(const std::string &dir)
{
    struct stat st;
    if (stat(dir.c_str(), &st) == 0) {
        errno = ENOTDIR;
        return S_ISDIR(st.st_mode);
    }
    size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !make_directories(dir.substr(0, slash)))
        return false;
    return mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST;
}

// The .dcl output of one source file: DIR/BASENAME.dcl.  Its role names
// the source, so that a second source of the same name (from another
// directory) is refused instead of replacing the first one's text.
static void write_declarations_output(const char *source)
{
    std::string text = take_file_declarations();
    const std::string &dir = long_opts.declarations_dir;
    const char *base = strrchr(source, '/');
    std::string file = dir + (dir.back() == '/' ? "" : "/") + (base ? base + 1 : source) + ".dcl";
    if (!make_directories(dir)) {
        int reason = errno;
        problem(Msg::cannot_make_directory, file.c_str(), 0, file, dir, strerror(reason));
        output_lost = true;
        return;
    }
    OutputFile *out = claim_run_output(file.c_str(), std::string("the declarations of ") + source);
    if (!out)
        return;
    FILE *f = open_output(out);
    if (!f) {
        output_failed("declarations file " + file, errno);
        return;
    }
    fputs(text.c_str(), f);
    finish_output_file(out, "declarations file " + file);
}

void open_report_file(const char *name)
{
    output_pending = false;
    if (!name || !*name)
        return;
    const char *file = with_default_extension(name, ".lis");
    OutputFile *out = claim_run_output(file, "the listing");
    if (!out)
        return;
    FILE *f = open_output(out);
    if (!f) {
        cannot_open_output(file);
        return;
    }
    fprintf(stderr, "\nOutput sent to file %s\n", file);
    report_stream = f;
    listing_files.push_back(out);
}

static bool framed_output() { return opt_verbose || opt_list || opt_symtab; }

static void print_banner()
{
    const char *around = framed_output() ? "\n" : "";
    fprintf(report_stream, "%s%s%s", around, BANNER, around);
}

// The project file of one source: nullptr when it is refused (the message
// is out) or cannot be opened (the caller says so).
static FILE *claim_project_output(const char *name, const char *source, bool *refused)
{
    project_file_name = name;
    project_output = claim_output(name, std::string("the project file of ") + source);
    *refused = !project_output;
    return project_output ? open_output(project_output) : nullptr;
}

static void open_project_output(const char *name)
{
    bool refused;
    project_stream = claim_project_output(name, "std_input", &refused);
    if (refused)
        return;
    if (!project_stream)
        cannot_open_output(name);
    else if (opt_verbose)
        fprintf(stderr, "\nProject file is %s\n", name);
}

void check_source_file(const char *name)
{
    reading_file_name = source_file_name = name;
    record_file(name);
    start_source_reader();
    reset_parser();
    parse_file();
    check_missing_end(nullptr);
    end_source_file();
    if (declarations_wanted())
        write_declarations_output(name);
    if (opt_project && project_stream) {
        write_project_file();
        finish_output_file(project_output, std::string("project file ") + project_file_name);
        project_stream = nullptr;
        project_output = nullptr;
    }
    bool framed = framed_output();
    if (framed)
        fprintf(report_stream, "\n");
    if (opt_portability && tabs_seen != 0) {
        file_warning_count++;
        report_at(Msg::tabs_in_file, name, 0, nullptr);
    }
    if (framed || file_error_count != 0)
        fprintf(report_stream, "\n %u syntax error%s detected in file %s", file_error_count,
                file_error_count == 1 ? "" : "s", name);
    if (file_warning_count != 0)
        fprintf(report_stream, "\n %u warning%s issued in file %s", file_warning_count,
                file_warning_count == 1 ? "" : "s", name);
    if (framed)
        fprintf(report_stream, "\n");
    file_error_count = 0;
    file_warning_count = 0;
}

// Opens a source file named on the command line, through the preprocessor
// when --preprocess wants it; nullptr after a message when the file is
// skipped.
static FILE *open_source_file(const char *name)
{
    FILE *f = open_for_reading(name);
    if (!f) {
        if (is_special_file(name))
            problem(Msg::cannot_open_special_file, name, 0, name);
        else
            problem(Msg::cannot_open_file, name, 0, name);
        return nullptr;
    }
    note_input_stream(f, name);
    source_origin_path = nullptr;
    if (long_opts.preprocess && has_preprocessor_suffix(name)) {
        fclose(f);
        f = preprocess_source(name);
        if (f)
            source_origin_path = name;
    }
    return f;
}

// Legacy code comes with Fortran 90 files in free form, which the reader,
// made for fixed form, would only misread.
static bool skipped_as_free_form(const char *name)
{
    if (!legacy_dialect())
        return false;
    for (const char *ext : {".f90", ".f95", ".f03", ".f08"})
        if (ends_with_extension(name, ext)) {
            std::string text = message_text(Msg::free_form_skipped);
            fprintf(report_stream, "\nFile %s: %s\n", name, text.c_str());
            record_message_in(FindingKind::warning, name, 0, 0, text.c_str(),
                              rule_of(Msg::free_form_skipped));
            return true;
        }
    return false;
}

// One file name of the command line.  Returns after the file is done or
// skipped.
static void process_file_argument(const char *argument)
{
    bool had_extension = extension_start(argument) >= 0;
    const char *source_name = with_default_extension(argument, ".f");
    if (skipped_as_free_form(source_name))
        return;
    const char *project_name = with_extension(argument, ".prj");
    const char *reported_name = source_name;
    bool is_project_input = false;
    bool project_refused = false;

    if (opt_project) {
        if (ends_with_extension(source_name, ".prj")) {
            problem(Msg::project_input_refused, source_name, 0, source_name);
            return;
        }
        source_stream = open_source_file(source_name);
        if (!source_stream)
            return;
        project_stream = claim_project_output(project_name, source_name, &project_refused);
    } else {
        source_stream = nullptr;
        if (!had_extension && (source_stream = open_for_reading(project_name)) != nullptr) {
            note_input_stream(source_stream, project_name);
            is_project_input = true;
            reported_name = project_name;
        }
        if (!source_stream) {
            source_stream = open_source_file(source_name);
            if (!source_stream)
                return;
            is_project_input = ends_with_extension(source_name, ".prj");
        }
    }

    if (opt_verbose || !is_project_input)
        fprintf(report_stream, "\nFile %s:%s", reported_name, framed_output() ? "\n" : "");
    if (opt_project && !project_refused) {
        if (!project_stream)
            cannot_open_output(project_name);
        else if (opt_verbose)
            fprintf(stderr, "\nProject file is %s\n", project_name);
    }
    if (is_project_input) {
        reading_file_name = reported_name;
        record_file(reported_name);
        read_project_file();
    } else {
        check_source_file(reported_name);
    }
    fclose(source_stream);
    source_stream = nullptr;
    source_origin_path = nullptr;
}

static void take_include_setting()
{
    if (opt_include) {
        add_include_dir(opt_include);
        opt_include = nullptr;
    }
}

// The findings of the run as a baseline (--write-baseline).
static void write_baseline_output()
{
    const std::string &file = long_opts.write_baseline_file;
    if (file.empty())
        return;
    if (!write_baseline_file(file))
        output_lost = true;
}

// Where the classic report goes when another format takes standard output.
static FILE *null_report;

// Armed once the findings are on: a run that ends early still writes them.
static bool findings_due;

static void write_findings_if_due()
{
    if (findings_due) {
        findings_due = false;
        write_findings_outputs(stdout);
        fflush(stdout);
    }
}

// Rule ids for --ignore and --select must name rules.
static bool known_rules(const std::vector<std::string> &ids)
{
    for (const std::string &id : ids)
        if (!find_rule(id)) {
            fprintf(stderr, "quibolt: unknown rule '%s' (see docs/rules.md)\n", id.c_str());
            return false;
        }
    return true;
}

// The argument vector with the configuration's switches and files, and its
// texts: they last as long as the run.
static std::vector<char *> configured_args;
static TextArena configured_arg_texts;

// Reads the configuration file, if any: its switches stand before those of
// the command line, so that these override them, and its files stand for
// the program when the command line names none.  True when they do.
static bool with_configuration(int &argc, char **&argv)
{
    Configuration config;
    if (!load_configuration(config))
        end_run(2);
    if (!config.path.empty())
        note_planned_input(config.path.c_str());
    std::vector<std::string> switches, files;
    for (int i = 1; i < argc; i++)
        (argv[i][0] == '-' ? switches : files).push_back(argv[i]);
    if (long_opts.show_config) {
        print_configuration(stdout, config, switches, files);
        end_run(fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1);
    }
    bool use_files = files.empty() && long_opts.files_from.empty();
    if (config.switches.empty() && (!use_files || config.files.empty()))
        return false;
    std::vector<char *> &args = configured_args;
    TextArena &arg_texts = configured_arg_texts;
    args.push_back(argv[0]);
    for (const std::string &s : config.switches)
        args.push_back(arg_texts.copy(s));
    for (int i = 1; i < argc; i++)
        args.push_back(argv[i]);
    if (use_files)
        for (const std::string &f : config.files)
            args.push_back(arg_texts.copy(f));
    argc = (int)args.size();
    args.push_back(nullptr);
    argv = args.data();
    return use_files && !config.files.empty();
}

// A standard descriptor closed at start would be taken by the first file
// the run opens, and a report or a message would go into that file.  Each
// is held by /dev/null opened for reading: writes to it fail as to a closed
// descriptor (so a lost standard output is still reported), reads find
// nothing.
static void hold_closed_standard_descriptors()
{
    for (int fd = 0; fd <= 2; fd++)
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            int held = open("/dev/null", O_RDONLY);
            if (held >= 0 && held != fd) {
                dup2(held, fd);
                close(held);
            }
        }
}

// Memory held back for the wrap-up after the heap runs out: the findings
// and the outputs still go out.
static void *heap_reserve;

[[noreturn]] void heap_exhausted()
{
    if (!heap_reserve) {  // out again during the wrap-up
        fputs(message_row(Msg::heap_exhausted).text, stderr);  // nothing left to format with
        _exit(1);
    }
    free(heap_reserve);
    heap_reserve = nullptr;
    fatal(Msg::heap_exhausted, 0);
    end_run(1);
}

static void install_heap_exhaustion_handler()
{
    if (!heap_reserve)  // a run after one that used it takes it again
        heap_reserve = malloc(4 << 20);
    std::set_new_handler(heap_exhausted);
}

// The files the long options name for writing, claimed before the first
// word of the run is written.
static void claim_long_option_outputs()
{
    for (const std::string *name :
         {&long_opts.json_file, &long_opts.sarif_file, &long_opts.gitlab_file,
          &long_opts.checkstyle_file, &long_opts.call_graph_file, &long_opts.write_baseline_file})
        if (!name->empty() && is_run_input(name->c_str()))
            note_planned_input(name->c_str());
    claim_findings_files();
    if (!long_opts.write_baseline_file.empty())
        claim_baseline_output(long_opts.write_baseline_file);
    if (!long_opts.call_graph_file.empty())
        claim_call_graph_file(long_opts.call_graph_file.c_str());
    if (!long_opts.lsp_facts.empty())
        claim_editor_facts_file(long_opts.lsp_facts.c_str());
}

// One run from the command line to the exit status; a fatal condition
// leaves it by end_run.
static int run_command_line(int argc, char **argv)
{
    hold_closed_standard_descriptors();
    install_heap_exhaustion_handler();
    start_outputs();
    // As typed, for the summary page of the HTML site.
    std::vector<std::string> command_line{"quibolt"};
    for (int i = 1; i < argc; i++)
        command_line.push_back(argv[i]);
    if (!take_long_options(argc, argv))
        return 2;
    // The runs that check nothing read no configuration; the language
    // server reads none itself, the checks it runs do.
    bool configured_files = false;
    if (long_opts.given && !long_opts.no_config && !long_opts.help && !long_opts.version &&
        !long_opts.list_rules && !long_opts.lsp)
        configured_files = with_configuration(argc, argv);
    // A language server's check: the workspace's sources are the program
    // unless the configuration names its files.
    if (!long_opts.lsp_files.empty() && !configured_files)
        long_opts.files_from.push_back(long_opts.lsp_files);
    if (!long_opts.capacity.empty())
        check_capacity_option(long_opts.capacity);
    run_argc = argc;
    run_argv = argv;
    if (long_opts.help || long_opts.version || long_opts.list_rules) {
        if (long_opts.help)
            print_long_help(stdout);
        else if (long_opts.version)
            print_version(stdout);
        else
            print_rule_table(stdout);
        return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
    }
    if (!known_rules(long_opts.ignore) || !known_rules(long_opts.select))
        return 2;
    if (long_opts.lsp) {
        std::vector<std::string> options;
        for (size_t i = 1; i < command_line.size(); i++)
            if (command_line[i] != "--lsp")
                options.push_back(command_line[i]);
        return run_language_server(argv[0], options);
    }
    if (!long_opts.lsp_buffers.empty() && !read_buffer_overlay(long_opts.lsp_buffers.c_str())) {
        fprintf(stderr, "quibolt: cannot read the buffer list %s\n", long_opts.lsp_buffers.c_str());
        return 2;
    }
    if (!long_opts.lsp_facts.empty())
        start_editor_facts();
    // A directory the site may not go into is refused before the run, not
    // after it.
    if (!long_opts.html_dir.empty()) {
        if (!html_site_allowed(long_opts.html_dir))
            return 2;
        keep_list_names = true;
    }
    for (const LongOptions::FileIgnore &fi : long_opts.per_file_ignores)
        if (!known_rules(fi.rules))
            return 2;
    if (!long_opts.baseline_file.empty()) {
        note_planned_input(long_opts.baseline_file.c_str());
        if (!load_baseline(long_opts.baseline_file))
            return 2;
    }
    start_findings();
    claim_long_option_outputs();
    configure_extra_checks();
    install_parser_hooks();
    if (!long_opts.capacity.empty())
        apply_capacity_option(long_opts.capacity);
    report_stream = stdout;
    if (findings_on) {
        // A fatal condition ends the run at once; what was found still goes out.
        findings_due = true;
        // In another format the classic report goes nowhere (or to -output).
        bool other_form = long_opts.format != "text" || long_opts.statistics;
        if (other_form && !(report_stream = null_report = fopen("/dev/null", "w")))
            report_stream = stdout;
        if (long_opts.format != "text")
            debug_stream = report_stream;
    }
    project_stream = nullptr;
    file_error_count = file_warning_count = 0;
    read_env_settings();
    include_dirs = nullptr;
    take_include_setting();
    build_keyword_hash();
    intrinsic_clash_count = build_intrinsic_hash();
    reset_global_names();
    clear_local_tables();

    unsigned file_name_count = 0, action_count = 0;
    // One file to process, named or standing in a directory or a list.
    auto take_file = [&](const char *name, bool process) {
        if (output_pending)
            open_report_file(opt_output);
        if (action_count == 0)
            print_banner();
        action_count++;
        file_name_count++;
        if (process)
            process_file_argument(name);
    };
    // Under --directories a directory stands for its sources; one that
    // cannot be read, or holds none, counts as a file that cannot be opened.
    auto take_name = [&](const char *name) {
        if (!long_opts.directories || !is_directory(name))
            return take_file(name, true);
        std::vector<const char *> sources;
        bool readable = directory_sources(name, long_opts.recursive, long_opts.preprocess, sources);
        if (sources.empty()) {
            take_file(name, false);
            if (readable)
                problem(Msg::no_sources_in_directory, name, 0, name);
            else
                problem(Msg::cannot_open_directory, name, 0, name);
        }
        for (const char *source : sources)
            take_file(source, true);
    };
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (arg[0] == '-') {
            apply_switch(arg);
            if (opt_help) {
                opt_help = 0;
                action_count++;
                print_help(report_stream);
            } else {
                take_include_setting();
            }
            continue;
        }
        if (strcmp(arg, "?") == 0) {
            if (output_pending)
                open_report_file(opt_output);
            if (action_count == 0)
                print_banner();
            action_count++;
            print_help(report_stream);
            continue;
        }
        take_name(arg);
    }
    // The names of the lists come after those of the command line, as file
    // names only (never switches); lists never fall back to standard input.
    for (const std::string &list : long_opts.files_from) {
        std::vector<const char *> names;
        if (!read_file_list(list.c_str(), names)) {
            problem(Msg::cannot_open_file_list, list.c_str(), 0, list);
        } else if (names.empty()) {
            // A list that a build step left empty checks nothing: say so,
            // as for a file that is not there, so that a gate fails.
            problem(Msg::empty_file_list, list.c_str(), 0, list);
        }
        for (const char *name : names)
            take_name(name);
    }

    if (action_count == 0 && long_opts.files_from.empty()) {
        print_banner();
        note_input_stream(stdin, "std_input");
        if (output_pending)
            open_report_file(opt_output);
        if (opt_project)
            open_project_output(DEFAULT_PROJECT_FILE);
        if (isatty(fileno(stdin)))
            fprintf(stderr, "quibolt: reading Fortran from the terminal (end with Ctrl-D)\n");
        file_name_count++;
        source_stream = stdin;
        check_source_file("std_input");
    }

    if (file_name_count > 0)
        finish_run();
    if (!long_opts.lsp_facts.empty()) {
        const char *file = long_opts.lsp_facts.c_str();
        if (!write_editor_facts(file))
            output_lost = true;
    }
    if (!long_opts.html_dir.empty() &&
        !write_html_site(long_opts.html_dir, command_line))
        output_lost = true;
    fprintf(report_stream, "\n");
    if (opt_resources)
        print_resource_report();
    int status = 0;
    if (findings_on) {
        findings_due = false;
        status = write_findings_outputs(stdout) ? findings_exit_status() : 1;
        write_baseline_output();
        if (!long_opts.baseline_file.empty())
            fprintf(stderr, "quibolt: %zu finding%s left out as in the baseline %s; %zu baseline entr%s no longer found\n",
                    baseline_left_out(), baseline_left_out() == 1 ? "" : "s",
                    long_opts.baseline_file.c_str(), baseline_absent().size(),
                    baseline_absent().size() == 1 ? "y" : "ies");
    }
    for (OutputFile *l : listing_files)
        finish_output_file(l, std::string("listing file ") + output_name(l));
    finish_output(stdout, "standard output", true);
    commit_outputs();
    return output_lost || outputs_lost() ? 1 : status;
}

int quibolt_main(int argc, char **argv)
{
    int status;
    try {
        status = run_command_line(argc, argv);
    } catch (const RunEnded &end) {
        // What was found and what was written whole still go out.
        write_findings_if_due();
        status = end.status;
    }
    commit_outputs();
    return status;
}


void reset_run()
{
    // The streams first: the reader closes the include files it had open,
    // the outputs the files claimed for writing (a listing, a project file).
    reset_reader_run();
    if (source_stream && source_stream != stdin)
        fclose(source_stream);
    source_stream = nullptr;
    reset_outputs();
    if (null_report)
        fclose(null_report);
    null_report = nullptr;
    report_stream = stdout;
    debug_stream = stdout;
    project_stream = nullptr;
    clearerr(stdout);  // a failed write of the last run is not this run's

    reset_options_to_defaults();
    reset_long_options();
    reset_run_files();
    reset_findings();
    findings_on = false;
    reset_diag();
    forget_file_texts();
    reset_tokenizer_run();
    reset_parser_run();
    reset_symbol_tables_run();
    keep_list_names = false;
    reset_checks_run();
    statement_facts = StatementFacts{};  // installed again as a run starts
    editor_facts_on = false;
    reset_module_report();
    reset_baseline();
    reset_project_reader();
    reset_configuration();

    run_argc = 0;
    run_argv = nullptr;
    run_input_ids.clear();
    run_inputs_noted = false;
    project_file_name = DEFAULT_PROJECT_FILE;
    project_output = nullptr;
    listing_files.clear();
    output_lost = false;
    findings_due = false;
    configured_args.clear();
    configured_arg_texts.clear();
    forget_listed_names();
}

void finish_run()
{
    if (opt_hashtable || opt_global)
        debug_dumps();
    call_tree_pass();
    if (!long_opts.call_graph_file.empty()) {
        const char *file = long_opts.call_graph_file.c_str();
        if (!write_call_graph_file(file, long_opts.call_graph_commons))
            output_lost = true;
    }
    check_common_blocks();
    check_subprograms();
    cross_module_extra_checks();
}

void print_resource_report()
{
    FILE *s = report_stream;
    fprintf(s, "\nMax namestring space used = %lu local, %lu global out of %lu chars",
            max_local_names_used, global_names_used(), (unsigned long)NAMESPACESZ);
    fprintf(s, "\nMax local symbols used =  %lu out of %lu available", max_local_symbols_used,
            (unsigned long)LOCALSYMSZ);
    fprintf(s, "\nMax global symbols used = %lu out of %lu available", global_symbols_used(),
            (unsigned long)GLOBALSYMSZ);
    fprintf(s, "\nMax tokenlist space used = %lu out of %lu available", max_token_space_used,
            (unsigned long)TOKENSPACESZ);
    fprintf(s, "\nIdentifier hashtable size = %6lu", (unsigned long)IDHASHSZ);
    fprintf(s, "\nKeyword hashtable size = %6lu", (unsigned long)KEYHASHSZ);
    fprintf(s, "\nIntrinsic function hashtable size=%6lu, clash count=%lu", INTRHASHSZ,
            intrinsic_clash_count);
    fprintf(s, "\n\n");
}
