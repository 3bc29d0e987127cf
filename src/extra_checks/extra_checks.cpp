// The --check checks: which are on, the life of a statement and of a module
// as the checks see it, and the end of the run.
#include "extra_checks/extra_checks.h"

#include "base/diag.h"
#include "base/long_options.h"
#include "base/run.h"
#include "extra_checks/check_facts.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "parser/parser.h"
#include "symtab/references.h"
#include "symtab/symtab.h"
#include "typing/typing.h"

// Drives the checks from one table built out of base/checks.def. configure_extra_checks sets each
// switch and the union of the facts wanted; while a module is read, hooks set flags that
// on_statement passes on and clears. end_module_checks has the module's facts judged and then
// drops them, and cross_module_extra_checks calls the run_end functions last. The flags are shared
// globals, so label, DO and flow code must read them before they are cleared.
bool extra_checks_on;
bool run_syntax_error;
#define CHECK(name, ...) bool name##_check_on;
#include "base/checks.def"
#undef CHECK
unsigned facts_needed;

// The row's name serves twice: a row named do gives the string "do" and the address of
// do_check_on, which the first expansion of the same rows defined.
#define CHECK(name, facts, module_end, run_end, rules) \
    {#name, &name##_check_on, facts, module_end, run_end, rules},
const ExtraCheck extra_check_table[] = {
#include "base/checks.def"
};
#undef CHECK
const size_t extra_check_count = sizeof extra_check_table / sizeof extra_check_table[0];
// Index of the statement being read, from 0 in each module; label places and block paths are
// matched by it.
int statement_number;
// 0 for other statements, 1 for ELSE IF, 2 for ELSE.
int statement_else;
bool statement_failed, module_syntax_error, module_parse_abandoned;
static bool format_statement;

// The facts each check gathers over one module, dropped at its end.
static void reset_module_facts()
{
    reset_label_facts();
    reset_do_facts();
    reset_flow_facts();
    reset_storage_facts();
    reset_save_facts();
    reset_call_facts();
}

void configure_extra_checks()
{
    extra_checks_on = false;
    facts_needed = 0;
    for (const ExtraCheck &c : extra_check_table) {
        *c.on = check_enabled(c.name);
        if (*c.on) {
            extra_checks_on = true;
            facts_needed |= c.facts;
        }
    }
    run_calls.clear();
    run_commons.clear();
    run_syntax_error = false;
    // A run that ended inside a module (a fatal error) leaves its facts.
    reset_flow_facts();
    reset_storage_facts();
    reset_save_facts();
    continuation_label_hook = flow_check_on ? note_continuation_label : nullptr;
    used_before_set_hook = save_check_on ? note_used_before_set : nullptr;
}

void reset_checks_run()
{
    labels_check_on = do_check_on = recursion_check_on = aliasing_check_on = false;
    flow_check_on = storage_check_on = save_check_on = usage_check_on = false;
    extra_checks_on = run_syntax_error = false;
    facts_needed = 0;
    statement_number = statement_else = 0;
    statement_failed = module_syntax_error = module_parse_abandoned = false;
    format_statement = false;
    run_calls.clear();
    run_commons.clear();
    reset_module_facts();
    forget_definitions();
    continuation_label_hook = nullptr;
    used_before_set_hook = nullptr;
}

// Null outside an include file.
const char *fact_file() { return include_depth > 0 ? reading_file_name : nullptr; }

// On false, *result is left untouched.
bool integer_constant(const Token *value, int64_t *result)
{
    if (!(value->subclass & const_value) || (value->tclass & 15) != type_intg)
        return false;
    // A named constant's token holds a hash slot, not the number, so the value comes from its
    // symbol, which must be a PARAMETER.
    if (value->subclass & name_value) {
        const LocalSymbol *s = hash_table[value->value.slot].local;
        if (!s || !s->parameter)
            return false;
        *result = s->info.value;
        return true;
    }
    *result = value->value.ival;
    return true;
}

void on_format_statement()
{
    if (extra_checks_on)
        format_statement = true;
}

void on_syntax_error()
{
    if (!extra_checks_on)
        return;
    statement_failed = true;
    module_syntax_error = true;
}

void on_parse_abandoned()
{
    // With no module open nothing was lost.
    if (extra_checks_on && order_state > ORDER_NO_MODULE)
        module_parse_abandoned = true;
}

void on_statement(const Token *label)
{
    if (!extra_checks_on)
        return;
    if (label_facts_on())
        label_statement_end(label, format_statement, statement_failed);
    if (save_check_on)
        save_statement_end();
    do_statement_end(label);
    reset_call_facts();
    format_statement = false;
    statement_else = 0;
    statement_failed = false;
    // Advanced last, so that a statement's label and its blocks are stored under one number: both
    // under 0 for the first statement, before this makes it 1.
    statement_number++;
}

void end_module_checks()
{
    if (!extra_checks_on)
        return;
    // These go before report_label_checks, which sorts and prints what add_module_end_message has
    // queued by then.
    for (const ExtraCheck &c : extra_check_table)
        if (*c.on && c.module_end)
            c.module_end();
    // Carried over to the run before the module's flags are cleared below; one bad module is
    // enough to set it.
    if (module_syntax_error || module_parse_abandoned)
        run_syntax_error = true;
    if (label_facts_on())
        report_label_checks();
    if (facts_needed & FACTS_CALLS)
        resolve_module_calls();
    // Only now, since report_label_checks still reads the block paths and kinds.
    reset_module_facts();
    format_statement = statement_failed = module_syntax_error = false;
    statement_else = 0;
    // A parse given up ends the file: the next module is in another file.
    module_parse_abandoned = false;
    statement_number = 0;
}

void cross_module_extra_checks()
{
    if (!extra_checks_on)
        return;
    forget_definitions();
    bool dummies_known = false;
    for (const ExtraCheck &c : extra_check_table) {
        if (!*c.on || !c.run_end)
            continue;
        // Computed at most once, just before the first enabled check that needs it.
        if ((c.facts & FACTS_MODIFIED_DUMMIES) && !dummies_known) {
            compute_modified_dummies();
            dummies_known = true;
        }
        c.run_end();
    }
}
