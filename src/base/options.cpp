// The option tables and their parsing: environment variables, command-line
// switches and the help screen.
#include "base/options.h"
#include "base/messages.h"

#include "base/findings.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

// Three tables tie each option name to the variable it sets, and every parser and printer here
// walks those tables instead of naming options one by one. Defaults are stored before main,
// read_env_settings then overwrites them from the environment, and apply_switch handles one
// command-line argument per call, so a later switch overrides an earlier one. Both sources pass
// numbers through set_numeric, which clamps them to the range in the table. Setting the output
// name also raises output_pending. print_help reads the same variables, so it shows the state at
// the moment of the call.
int opt_calltree, opt_declare, opt_division, opt_extern, opt_f77, opt_help, opt_hollerith,
    opt_library, opt_linebreak, opt_list, opt_novice, opt_portability, opt_pretty, opt_project,
    opt_pure, opt_sixchar, opt_symtab, opt_truncation, opt_verbose, opt_debug, opt_global,
    opt_grammar, opt_hashtable, opt_local, opt_resources, opt_tokens;
int opt_array, opt_columns, opt_common, opt_usage;
const char *opt_output, *opt_include;
bool output_pending;

// The first three characters must stay unique across all three tables, because lookup stops at the
// first match: "lib", "lin" and "lis" are already distinct entries.
const FlagOption flag_options[] = {
    {"calltree", &opt_calltree, "print subprogram call tree"},
    {"declare", &opt_declare, "list undeclared variables"},
    {"division", &opt_division, "catch possible div by 0"},
    {"extern", &opt_extern, "check if externals defined"},
    {"f77", &opt_f77, "warn of nonstandard constructs"},
    {"help", &opt_help, "print help screen"},
    {"hollerith", &opt_hollerith, "warn about holleriths under -port"},
    {"library", &opt_library, "treat next files as library"},
    {"linebreak", &opt_linebreak, "treat linebreaks as space"},
    {"list", &opt_list, "print program listing"},
    {"novice", &opt_novice, "extra help for novices"},
    {"portability", &opt_portability, "check for portability problems"},
    {"pretty", &opt_pretty, "warn of deceiving appearances"},
    {"project", &opt_project, "create project file"},
    {"pure", &opt_pure, "functions have no side effects"},
    {"sixchar", &opt_sixchar, "catch nonunique names"},
    {"symtab", &opt_symtab, "print symbol table info"},
    {"truncation", &opt_truncation, "check for truncation pitfalls"},
    {"verbose", &opt_verbose, "verbose output"},
    {"debug", &opt_debug, "debug latest code"},
    {"global", &opt_global, "debug global symtab info"},
    {"grammar", &opt_grammar, "debug printout in parser"},
    {"hashtable", &opt_hashtable, "debug printout of hashtable"},
    {"local", &opt_local, "debug local symtab info"},
    {"resources", &opt_resources, "debug info on resources"},
    {"tokens", &opt_tokens, "debug printout in lexer"},
};
// The header declares the array without a size, so the count has to be taken here, where the
// initializer is visible.
const int flag_option_count = sizeof flag_options / sizeof flag_options[0];

// The three numbers are minimum, maximum and the value stored when the setting is turned off. For
// columns that last one is the standard width, since 0 would lie below its minimum of 1.
const NumericSetting numeric_settings[] = {
    {"array", &opt_array, 0, 3, 0, "check array args: 0=none 1=dims 2=size 3=all"},
    {"columns", &opt_columns, 1, 132, STANDARD_LAST_COLUMN, "max line length processed"},
    {"common", &opt_common, 0, 3, 0, "common check: 0=none 3=most strict"},
    {"usage", &opt_usage, 0, 3, 0, "0=no check, 1=used-not-set 2=unused 3=all"},
};
const int numeric_setting_count = sizeof numeric_settings / sizeof numeric_settings[0];

const StringSetting string_settings[] = {
    {"output", &opt_output, "output file name"},
    {"include", &opt_include, "include-file directory"},
};
const int string_setting_count = sizeof string_settings / sizeof string_settings[0];

void reset_options_to_defaults()
{
    for (int i = 0; i < flag_option_count; i++)
        *flag_options[i].target = 0;
    // These follow the loop because it has just cleared every flag.
    opt_extern = opt_hollerith = opt_linebreak = opt_novice = opt_pretty = opt_pure = 1;
    opt_truncation = opt_verbose = 1;
    opt_array = 3;
    opt_columns = STANDARD_LAST_COLUMN;
    opt_common = 3;
    opt_usage = 3;
    opt_output = opt_include = nullptr;
    output_pending = false;
}

// The defaults are in force before main runs.
static const bool defaults_set = (reset_options_to_defaults(), true);

// A user's option name matches a table name on the first three characters;
// a shorter text matches nothing.
static bool name_matches(const char *given, const char *table_name)
{
    // Case matters, and text past the third character is not compared: "col", "columns" and
    // "column=80" all select columns, while "co" selects nothing.
    return strlen(given) >= (size_t)OPTION_NAME_SIGNIFICANT &&
           strncmp(given, table_name, OPTION_NAME_SIGNIFICANT) == 0;
}

std::string env_name(const char *option_name)
{
    std::string name = "QUIBOLT_";
    // The cast keeps toupper defined for characters that are negative as plain char.
    for (const char *p = option_name; *p; p++)
        name += (char)toupper((unsigned char)*p);
    return name;
}

// Returns true for a number out of range too, as it is clamped and reported here; false means only
// that no number was found, and leaves the message to the caller.
bool set_numeric(const char *text, const NumericSetting &setting)
{
    if (strcmp(text, "NO") == 0) {
        *setting.target = setting.turn_off;
        return true;
    }
    // strtol gives 0 for text without digits, so a digit is looked for first, past the same blanks
    // and sign that strtol skips. What follows the digits is ignored: "72x" gives 72.
    const char *p = text;
    while (isspace((unsigned char)*p))
        p++;
    if (*p == '+' || *p == '-')
        p++;
    if (!isdigit((unsigned char)*p))
        return false;
    // strtol saturates on overflow, which the clamping below then handles.
    long value = strtol(text, nullptr, 10);
    // Clamping is done in long, before the narrowing to int. For columns, "200" becomes 132 and is
    // reported; for array, "-5" becomes 0.
    long used = value;
    if (used < setting.minimum)
        used = setting.minimum;
    if (used > setting.maximum)
        used = setting.maximum;
    if (used != value) {
        problem(Msg::setting_out_of_range, nullptr, 0, setting.name, setting.minimum,
                setting.maximum, (int)used);
    }
    *setting.target = (int)used;
    return true;
}

void read_env_settings()
{
    // The variable must carry the full option name, with no three-character shortening. An unset
    // variable leaves the option alone; any value other than exactly "0" or "NO", even an empty
    // one, turns the flag on.
    for (int i = 0; i < flag_option_count; i++) {
        const char *value = getenv(env_name(flag_options[i].name).c_str());
        if (value)
            *flag_options[i].target = (strcmp(value, "0") == 0 || strcmp(value, "NO") == 0) ? 0 : 1;
    }
    for (int i = 0; i < numeric_setting_count; i++) {
        std::string var = env_name(numeric_settings[i].name);
        const char *value = getenv(var.c_str());
        if (value && !set_numeric(value, numeric_settings[i])) {
            problem(Msg::env_setting_garbled, nullptr, 0, var, value);
        }
    }
    for (int i = 0; i < string_setting_count; i++) {
        // The pointer from getenv is kept, not a copy, so the environment entry has to stay
        // unchanged while the option is in use.
        const char *value = getenv(env_name(string_settings[i].name).c_str());
        if (value) {
            *string_settings[i].target = value;
            if (string_settings[i].target == &opt_output)
                output_pending = true;
        }
    }
}

// The '=' that introduces a value is looked for from the fourth character
// of the option text on, so that the name itself cannot hold it.
static const char *value_after_equals(const char *s)
{
    if (strlen(s) < 3)
        return nullptr;
    return strchr(s + 3, '=');
}

void apply_switch(const char *argument)
{
    // Skips the switch character, so the argument must not be empty.
    const char *s = argument + 1;
    // A failed match falls through to the plain names, which "-novice" needs: its rest "vice"
    // matches nothing, then "novice" itself does. "-nonovice" clears that flag.
    if (strncmp(s, "no", 2) == 0) {
        const char *rest = s + 2;
        for (int i = 0; i < flag_option_count; i++)
            if (name_matches(rest, flag_options[i].name)) {
                *flag_options[i].target = 0;
                return;
            }
        for (int i = 0; i < numeric_setting_count; i++)
            if (name_matches(rest, numeric_settings[i].name)) {
                *numeric_settings[i].target = numeric_settings[i].turn_off;
                return;
            }
    }
    for (int i = 0; i < flag_option_count; i++)
        if (name_matches(s, flag_options[i].name)) {
            *flag_options[i].target = 1;
            return;
        }
    for (int i = 0; i < numeric_setting_count; i++)
        if (name_matches(s, numeric_settings[i].name)) {
            const char *eq = value_after_equals(s);
            // Without '=' the empty text fails in set_numeric, so "-columns" alone is reported as
            // garbled and the old value stays.
            if (!set_numeric(eq ? eq + 1 : "", numeric_settings[i])) {
                problem(Msg::setting_garbled, nullptr, 0, argument);
            }
            return;
        }
    for (int i = 0; i < string_setting_count; i++)
        if (name_matches(s, string_settings[i].name)) {
            // The option points into the argument, which must therefore outlive it. "-output="
            // counts as given, with an empty name.
            const char *eq = value_after_equals(s);
            if (!eq) {
                problem(Msg::string_setting_missing, nullptr, 0, argument);
            } else {
                *string_settings[i].target = eq + 1;
                if (string_settings[i].target == &opt_output)
                    output_pending = true;
            }
            return;
        }
    // String settings have no "no" form, so "-nooutput" ends up here.
    problem(Msg::unknown_switch, nullptr, 0, argument);
}

// Debug entries are listed only when the debug switch is on.
static bool shown_in_help(const char *explanation)
{
    // The wording decides: an explanation that begins with "debug" hides its entry, the debug
    // switch included.
    return opt_debug || strncmp(explanation, "debug", 5) != 0;
}

void print_help(FILE *stream)
{
    fprintf(stream, "\nCommandline options [default]:");
    for (int i = 0; i < flag_option_count; i++) {
        const FlagOption &o = flag_options[i];
        if (!shown_in_help(o.explanation))
            continue;
        fprintf(stream, "\n\t%c[no]%s", '-', o.name);
        fprintf(stream, " [%s]", *o.target ? "yes" : "no");
        fprintf(stream, ": %s", o.explanation);
    }
    for (int i = 0; i < string_setting_count; i++) {
        const StringSetting &o = string_settings[i];
        if (!shown_in_help(o.explanation))
            continue;
        fprintf(stream, "\n\t%c%s=str ", '-', o.name);
        fprintf(stream, "[%s]", *o.target ? *o.target : "NONE");
        fprintf(stream, ": %s", o.explanation);
    }
    fprintf(stream, "\nSettings (legal range) [default]:");
    for (int i = 0; i < numeric_setting_count; i++) {
        const NumericSetting &o = numeric_settings[i];
        if (!shown_in_help(o.explanation))
            continue;
        fprintf(stream, "\n\t%c%s=dd ", '-', o.name);
        fprintf(stream, "(%d to %d) ", o.minimum, o.maximum);
        fprintf(stream, "[%d]", *o.target);
        fprintf(stream, ": %s", o.explanation);
    }
    fprintf(stream, "\n(First %d chars of option name significant)", OPTION_NAME_SIGNIFICANT);
}
