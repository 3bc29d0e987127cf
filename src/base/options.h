// Switches and settings: one process-wide variable each, named opt_ and the
// option's command-line name.  Set from the environment once at start-up,
// then by command-line switches where they stand.
#pragma once
#include <cstdio>
#include <string>

#include "base/fixed_form.h"

// On/off switches (0 or 1).
extern int opt_calltree, opt_declare, opt_division, opt_extern, opt_f77, opt_help,
    opt_hollerith, opt_library, opt_linebreak, opt_list, opt_novice, opt_portability,
    opt_pretty, opt_project, opt_pure, opt_sixchar, opt_symtab, opt_truncation,
    opt_verbose, opt_debug, opt_global, opt_grammar, opt_hashtable, opt_local,
    opt_resources, opt_tokens;

// Numeric settings.
extern int opt_array, opt_columns, opt_common, opt_usage;

// String settings: the text of the argument or environment value itself, or
// nullptr when unset.
extern const char *opt_output, *opt_include;

// Set when an output setting has been given and the driver has not acted on it.
extern bool output_pending;

struct FlagOption {
    const char *name;
    int *target;
    const char *explanation;
};
struct NumericSetting {
    const char *name;
    int *target;
    int minimum, maximum, turn_off;
    const char *explanation;
};
struct StringSetting {
    const char *name;
    const char **target;
    const char *explanation;
};

extern const FlagOption flag_options[];
extern const int flag_option_count;
extern const NumericSetting numeric_settings[];
extern const int numeric_setting_count;
extern const StringSetting string_settings[];
extern const int string_setting_count;

// Option names are significant in their first this many characters.
constexpr int OPTION_NAME_SIGNIFICANT = 3;

void read_env_settings();
void apply_switch(const char *argument);
// Returns false when the text is garbled (the target keeps its value).
bool set_numeric(const char *text, const NumericSetting &setting);
void print_help(FILE *stream);
// "QUIBOLT_" and the option name in upper case.
std::string env_name(const char *option_name);
// Restores every option to its built-in default (for unit tests).
void reset_options_to_defaults();
