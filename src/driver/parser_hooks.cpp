// What the rooms above the parser do as it reads: the --check checks and
// the editor facts gather their facts statement by statement, and a
// module's end runs the generated declarations, the checks, the debug
// dumps, the report and the editor facts, in that order.
#include "driver/parser_hooks.h"

#include "declgen/declgen.h"
#include "extra_checks/extra_checks.h"
#include "formats/editor_facts.h"
#include "formats/debug_dumps.h"
#include "parser/parser.h"
#include "parser/statement_facts.h"
#include "report/module_report.h"

// Serves ordinary statements as the `statement` hook and END statements through
// end_statement_done, so a step added here runs for both.
static void statement_done(const Token *label)
{
    // The flag is tested at each statement, not when the hooks are installed, so the same hook
    // serves runs with and without editor facts.
    if (editor_facts_on)
        editor_note_statement(label);
    on_statement(label);
}

// An END statement passes through two steps: its own on_end_statement first, then what
// statement_done does for other statements, with the same label.
static void end_statement_done(const Token *label)
{
    on_end_statement(label);
    statement_done(label);
}

// Hands the same name and argument tokens to both receivers, the editor facts first and only when
// they are on.
static void call_made(const Token *name, const Token *args)
{
    if (editor_facts_on)
        editor_note_call(name, args);
    on_call(name, args);
}

static void before_transfer(int module)
{
    if (declarations_wanted())
        collect_unit_declarations(module, implicit_none_seen, declaration_error_seen,
                                  statement_error_seen);
    end_module_checks();
}

// Takes `end_line` only for the editor facts; the dumps and the report do without it.
static void after_transfer(int module, unsigned end_line)
{
    debug_dumps();
    module_report(module);
    if (editor_facts_on)
        editor_module_done(end_line);
}

void install_parser_hooks()
{
    // Assigns the whole structure at once, so a second call replaces the hooks rather than adding
    // to them. Designated initializers must keep the order in which StatementFacts declares its
    // members. Only `statement`, `end_statement` and `call` go through the wrappers above; the
    // others go straight to their handlers.
    statement_facts = StatementFacts{
        .label_reference = on_label_reference,
        .io_label = on_io_label,
        .format_statement = on_format_statement,
        .statement = statement_done,
        .end_statement = end_statement_done,
        .syntax_error = on_syntax_error,
        .parse_abandoned = on_parse_abandoned,
        .do_head = on_do_head,
        .do_loop = on_do_loop,
        .end_do = on_end_do,
        .block_if = on_block_if,
        .else_part = on_else,
        .end_if = on_end_if,
        .not_do_terminal = on_not_do_terminal,
        .logical_if = on_logical_if,
        .arithmetic_if = on_arithmetic_if,
        .variable_set = on_variable_set,
        .implied_do = on_implied_do,
        .entry = on_entry,
        .alternate_return = on_alternate_return,
        .equivalence_name = on_equivalence_name,
        .equivalence = on_equivalence,
        .save = on_save,
        .save_block = on_save_block,
        .data_item = on_data_item,
        .element = on_element,
        .substring_range = on_substring_range,
        .substring = on_substring,
        .parenthesized = on_parenthesized,
        .call = call_made,
    };
    // These initializers are positional: their order must match the members of ModuleEndSteps.
    module_end_steps = ModuleEndSteps{before_transfer, after_transfer};
}
