// DO variables: while a DO loop is active (from its DO statement through its
// terminal statement or END DO) nothing inside it may give its variable a
// value: no assignment, input item, ASSIGN, specifier that returns a value,
// inner DO or implied DO with the same variable.  Reported at once, at the
// place of the variable.  A DO variable passed to a subprogram is kept with
// the call; whether the subprogram modifies it is known at the end of the
// run (check_do_arguments).
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/findings.h"
#include "base/messages.h"
#include "base/diag.h"
#include "base/run.h"
#include "extra_checks/check_facts.h"
#include "extra_checks/extra_checks.h"
#include "lexer/token.h"
#include "symtab/symtab.h"
#include "typing/typing.h"

namespace {

std::vector<ActiveLoop> loops;
// Labels of the module's statements so far: a DO whose terminal is one of
// them has no range (the label check reports it) and is not pushed.
std::unordered_set<int32_t> labels_seen;
int32_t pending_label;  // of the DO statement being read
bool end_do_due;
// What the statement being read does to the blocks: +1 opens a block IF,
// -1 closes one; and whether it may end a DO loop.
int block_if_change;
unsigned end_if_line;
bool not_terminal;
// An arithmetic IF always transfers control, so the loop it ends could
// never go round; the flow check judges it (the label check never has).
bool arithmetic_if;
int else_due;  // 1 ELSE IF, 2 ELSE
// The blocks of the module, by id: what each is; the blocks each statement
// stands in (kept under the flow check only).
std::vector<BlockKind> kinds;
std::vector<std::vector<int>> statement_paths;

int new_block(BlockKind kind)
{
    kinds.push_back(kind);
    return (int)kinds.size() - 1;
}

// The blocks the statement being ended stands in.
void record_statement_blocks()
{
    if (!flow_check_on)
        return;
    size_t n = loops.size();
    // END IF stands outside the block it closes; a DO outside its loop.
    if (block_if_change < 0)
        for (size_t k = n; k-- > 0;)
            if (loops[k].if_block) {
                n = k;
                break;
            }
    std::vector<int> path;
    for (size_t k = 0; k < n; ++k)
        if (loops[k].if_block || loops[k].statement != statement_number)
            path.push_back(loops[k].id);
    if (statement_paths.size() <= (size_t)statement_number)
        statement_paths.resize((size_t)statement_number + 1);
    statement_paths[(size_t)statement_number] = std::move(path);
}

// The local variable a value names, as a hash slot, or -1: an array (an
// element is no DO variable) and anything not a plain variable give -1.
int variable_slot(const Token *value)
{
    if (!(value->subclass & name_value) || (value->subclass & stmt_function))
        return -1;
    const LocalSymbol *s = hash_table[value->value.slot].local;
    if (!s || s->array || storage_class(s->type) != class_variable)
        return -1;
    return value->value.slot;
}

void bad_loop_end(const Token *label, MessageFor<message_format::Use::source, int> m)
{
    report(m, label->line, label->col, (int)label->value.ival);
}

void modified_in_loop(const Token *value)
{
    report(Msg::do_variable_modified, value->line, value->col, slot_name(value->value.slot));
}

// The variable of an active loop that EQUIVALENCE puts where the variable
// of `slot` is (another name for the same storage), or -1.
int loop_sharing_storage(int slot)
{
    int root = equivalence_root(slot);
    if (root < 0)
        return -1;
    for (const ActiveLoop &l : loops)
        if (!l.if_block && l.slot >= 0 && l.slot != slot && equivalence_root(l.slot) == root)
            return l.slot;
    return -1;
}

void modified_through_equivalence(const Token *value, int loop_slot)
{
    report(Msg::do_variable_modified_through, value->line, value->col, slot_name(loop_slot),
           slot_name(value->value.slot));
}

// The storage checks' part of a variable given a value.
void storage_variable_set(const Token *value, int slot)
{
    if (!storage_check_on || module_syntax_error || slot < 0)
        return;
    int loop_slot = loop_sharing_storage(slot);
    if (loop_slot >= 0)
        modified_through_equivalence(value, loop_slot);
}

}  // namespace

bool nesting_broken;

const std::vector<ActiveLoop> &active_blocks() { return loops; }

BlockKind block_kind(int id) { return kinds[(size_t)id]; }

const std::vector<int> *statement_blocks(int statement)
{
    if (statement < 0 || (size_t)statement >= statement_paths.size())
        return nullptr;
    return &statement_paths[(size_t)statement];
}

const ActiveLoop *active_loop_of(int slot)
{
    for (auto it = loops.rbegin(); it != loops.rend(); ++it)
        if (it->slot == slot)
            return &*it;
    return nullptr;
}

void on_do_head(const Token *label)
{
    if (!extra_checks_on)
        return;
    if (label)
        on_label_reference(label, LABEL_DO);
    pending_label = label ? label->value.ival : 0;
}

void on_do_loop(const Token *index)
{
    if (!extra_checks_on)
        return;
    int slot = index ? variable_slot(index) : -1;
    if (do_check_on && !module_syntax_error && slot >= 0 && active_loop_of(slot))
        modified_in_loop(index);
    storage_variable_set(index, slot);
    if (index)
        note_save_variable_set(index);
    if (pending_label == 0 || !labels_seen.count(pending_label)) {
        ActiveLoop loop{slot, pending_label, index ? index->line : 0, fact_file()};
        loop.id = new_block(BLOCK_DO);
        loop.statement = statement_number;
        loops.push_back(loop);
    }
    pending_label = 0;
}

void on_end_do()
{
    if (extra_checks_on)
        end_do_due = true;
}

void on_variable_set(const Token *value)
{
    note_save_variable_set(value);
    // After a syntax error the loops seen may not be those written.
    if (loops.empty() || module_syntax_error)
        return;
    int slot = variable_slot(value);
    if (do_check_on && slot >= 0 && active_loop_of(slot))
        modified_in_loop(value);
    storage_variable_set(value, slot);
}

void on_implied_do(const Token *index) { on_variable_set(index); }

void on_block_if()
{
    if (extra_checks_on)
        block_if_change = 1;
}

void on_end_if(const Token *keyword)
{
    if (!extra_checks_on)
        return;
    block_if_change = -1;
    end_if_line = keyword->line;
}

void on_else(bool else_if)
{
    if (extra_checks_on) {
        else_due = else_if ? 1 : 2;
        statement_else = else_due;
    }
}

void on_not_do_terminal()
{
    if (extra_checks_on)
        not_terminal = true;
}

void on_arithmetic_if()
{
    if (extra_checks_on)
        arithmetic_if = true;
}

void on_logical_if()
{
    if (extra_checks_on)
        not_terminal = arithmetic_if = false;
}

// A labelled statement ends every loop it is the terminal of: those must
// be the innermost blocks, and the statement one that can end a loop.  An
// END DO that ended none by its label ends the innermost loop without one.
void do_statement_end(const Token *label)
{
    record_statement_blocks();
    bool ended = false;
    if (label && label->value.ival != 0) {
        int32_t number = label->value.ival;
        labels_seen.insert(number);
        for (size_t k = 0; k < loops.size(); ++k) {
            if (loops[k].if_block || loops[k].label != number)
                continue;
            bool interwoven = false, in_block = false;
            for (size_t m = k + 1; m < loops.size(); ++m) {
                if (loops[m].if_block)
                    in_block = true;
                else if (loops[m].label != number)
                    interwoven = true;
            }
            // After a syntax error the blocks seen may not be those written.
            bool nesting_known = !module_syntax_error;
            if (interwoven || in_block)
                nesting_broken = true;
            if (labels_check_on) {
                if (not_terminal)
                    bad_loop_end(label, Msg::label_cannot_end_loop);
                else if (nesting_known && interwoven)
                    bad_loop_end(label, Msg::loop_interwoven);
                else if (nesting_known && in_block)
                    bad_loop_end(label, Msg::loop_ends_in_other_block);
            }
            if (flow_check_on && arithmetic_if)
                bad_loop_end(label, Msg::arithmetic_if_ends_loop);
            loops.resize(k);
            ended = true;
            break;
        }
    }
    if (end_do_due && !ended && !loops.empty() && !loops.back().if_block &&
        loops.back().label == 0)
        loops.pop_back();
    if (block_if_change > 0) {
        ActiveLoop b{-1, 0, label ? label->line : 0, fact_file()};
        b.if_block = true;
        b.id = new_block(BLOCK_IF);
        b.statement = statement_number;
        loops.push_back(b);
    } else if (block_if_change < 0) {
        // The innermost block IF; a labelled loop still open inside it
        // should have ended before.
        for (size_t k = loops.size(); k-- > 0;)
            if (loops[k].if_block) {
                if (k + 1 < loops.size())
                    nesting_broken = true;
                for (size_t m = k + 1; m < loops.size(); ++m)
                    if (labels_check_on && !module_syntax_error && loops[m].label != 0) {
                        report(Msg::loop_outlives_block, end_if_line, COL_WHOLE_STATEMENT,
                               (int)loops[m].label);
                        break;
                    }
                loops.resize(k);
                break;
            }
    }
    if (else_due) {
        // The next part of the innermost IF construct.
        for (size_t k = loops.size(); k-- > 0;)
            if (loops[k].if_block) {
                if (k + 1 < loops.size())
                    nesting_broken = true;
                loops[k].id = new_block(else_due == 1 ? BLOCK_ELSE_IF : BLOCK_ELSE);
                break;
            }
    }
    end_do_due = false;
    block_if_change = 0;
    not_terminal = arithmetic_if = false;
    else_due = 0;
}

void reset_do_facts()
{
    loops.clear();
    labels_seen.clear();
    pending_label = 0;
    end_do_due = false;
    block_if_change = 0;
    not_terminal = arithmetic_if = false;
    else_due = 0;
    kinds.clear();
    statement_paths.clear();
    nesting_broken = false;
}

// A DO variable passed, inside its loop, to a dummy argument that the
// subprogram modifies.
void check_do_arguments()
{
    for (const CallFact &c : run_calls) {
        const ArgList *d = only_definition(c.callee);
        if (!d || !d->module || (size_t)d->arg_count != c.actuals.size())
            continue;
        for (size_t k = 0; k < c.actuals.size(); ++k) {
            const ActualFact &a = c.actuals[k];
            if (!a.do_index || !modifies_dummy(c.callee, (int)k))
                continue;
            std::string text =
                message_text(Msg::do_variable_passed_modified, c.callee->name, a.name, (int)k + 1);
            fprintf(report_stream, "\n%s", text.c_str());
            fprintf(report_stream, "\n\tinvoked in module %s line %u file %s", c.module->name,
                    c.line, c.file);
            fprintf(report_stream, "\n\tDO loop in module %s line %u file %s", c.module->name,
                    a.do_line, a.do_file);
            fprintf(report_stream, "\n\tdefined in module %s line %u file %s", d->module->name,
                    d->line, d->file_name);
            record_text(Msg::do_variable_passed_modified, c.file, c.line, text, c.module->name);
            finding_place((std::string("invoked in module ") + c.module->name).c_str(),
                          c.module->name, c.file, c.line);
            finding_place((std::string("DO loop in module ") + c.module->name).c_str(),
                          c.module->name, a.do_file, a.do_line);
            finding_place((std::string("defined in module ") + d->module->name).c_str(),
                          d->module->name, d->file_name, d->line);
        }
    }
}
