// Statement labels of one module: every label referenced must be defined
// once, on a statement of the right kind (a FORMAT for a format, an
// executable statement for a branch or a DO terminal), a DO terminal after
// its DO; a label defined and never referenced is worth a warning.  The
// facts are recorded as the module is read and judged when it ends.
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/diag.h"
#include "base/messages.h"
#include "base/fixed_form.h"
#include "extra_checks/check_facts.h"
#include "extra_checks/extra_checks.h"
#include "lexer/token.h"
#include "parser/parser.h"
#include "symtab/symtab.h"
#include "typing/typing.h"

namespace {

enum LabelKind {
    KIND_EXECUTABLE, KIND_FORMAT, KIND_NONEXECUTABLE, KIND_UNKNOWN,
    KIND_ELSE_IF, KIND_ELSE  // executable, but no statement may refer to them
};

struct LabelPlace {
    int32_t number;
    unsigned line, col;
    const char *file;
    int statement;
};

struct LabelDefinition : LabelPlace {
    LabelKind kind;
};

struct LabelReference : LabelPlace {
    LabelUse use;
};

struct PendingMessage {
    LabelPlace at;
    Msg row;
    std::string text;
};

std::vector<LabelDefinition> definitions;
std::vector<PendingMessage> other_messages;
std::vector<LabelReference> references;
bool end_statement_due;
std::vector<LabelPlace> zero_labels;
// A statement not understood had a label that may not be the one its line
// holds; labels referenced and not found are then not reported.
bool definitions_uncertain;

// The label a fixed-form line holds in columns 1 to 5, blanks ignored.
bool label_field_number(const char *text, int32_t *number)
{
    int32_t n = 0;
    bool digits = false;
    for (int i = 0; i < LABEL_LAST_COLUMN && text[i] && text[i] != '\t'; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            n = n * 10 + (c - '0');
            digits = true;
        } else if (c != ' ') {
            return false;
        }
    }
    *number = n;
    return digits;
}

// A blank inside the label field splits it into two labels for the
// tokenizer, and the statement fails: the label is read again from the
// line, while the line is still held.
bool label_of_failed_statement(const Token *label, int32_t *number)
{
    const SourceLineSlot *held = nullptr;
    if (previous_line->number == label->line)
        held = previous_line;
    else if (scan_line->number == label->line)
        held = scan_line;
    return held && label_field_number(held->text, number);
}

LabelPlace place_of(const Token *label)
{
    return {label->value.ival, label->line, label->col, fact_file(), statement_number};
}


}  // namespace

bool module_branches_back()
{
    std::unordered_map<int32_t, int> defined_at;
    for (const LabelDefinition &d : definitions)
        defined_at.emplace(d.number, d.statement);
    for (const LabelReference &r : references) {
        // A label ASSIGNed may be the target of any assigned GO TO.
        if (r.use == LABEL_ASSIGN)
            return true;
        if (r.use != LABEL_BRANCH)
            continue;
        auto it = defined_at.find(r.number);
        if (it != defined_at.end() && it->second <= r.statement)
            return true;
    }
    return false;
}

void add_module_end_message(unsigned line, unsigned col, const char *file, int statement, Msg row,
                            const std::string &text)
{
    other_messages.push_back({{0, line, col, file, statement}, row, text});
}

void on_label_reference(const Token *label, LabelUse use)
{
    if (!label_facts_on())
        return;
    LabelReference r;
    static_cast<LabelPlace &>(r) = place_of(label);
    r.use = use;
    references.push_back(r);
}

void on_io_label(const Token *value, bool format)
{
    if (!label_facts_on() || value->tclass != type_intg ||
        !(value->subclass & literal_number))
        return;
    on_label_reference(value, format ? LABEL_FORMAT : LABEL_BRANCH);
}

void on_end_statement(const Token *)
{
    end_statement_due = true;
    on_not_do_terminal();
}

void label_statement_end(const Token *label, bool format_statement, bool failed)
{
    bool end = end_statement_due;
    end_statement_due = false;
    if (!label)
        return;
    LabelDefinition d;
    static_cast<LabelPlace &>(d) = place_of(label);
    if (failed && !label_of_failed_statement(label, &d.number)) {
        definitions_uncertain = true;
        return;
    }
    if (d.number == 0) {
        zero_labels.push_back(d);  // no label: a label has a digit other than 0
        return;
    }
    if (failed)
        d.kind = KIND_UNKNOWN;  // whatever statement it was, it was not understood
    else if (format_statement)
        d.kind = KIND_FORMAT;
    else if (statement_else)
        d.kind = statement_else == 1 ? KIND_ELSE_IF : KIND_ELSE;
    else if (end || stmt_is_executable)
        d.kind = KIND_EXECUTABLE;
    else
        d.kind = KIND_NONEXECUTABLE;
    definitions.push_back(d);
}

namespace {

// The message for a branch from the statement of `r` to that of `d` when
// it enters a DO loop or a part of an IF construct from outside it.
void judge_jump(const LabelReference &r, const LabelDefinition &d,
                std::vector<PendingMessage> &messages)
{
    const std::vector<int> *from = statement_blocks(r.statement);
    const std::vector<int> *to = statement_blocks(d.statement);
    if (!from || !to)
        return;
    size_t k = 0;
    while (k < from->size() && k < to->size() && (*from)[k] == (*to)[k])
        ++k;
    if (k >= to->size())
        return;
    static const char *const what[] = {"a DO loop", "an IF block", "an ELSE IF block",
                                       "an ELSE block"};
    messages.push_back({r, Msg::jump_into_block,
                        message_text(Msg::jump_into_block, (int)r.number, what[block_kind((*to)[k])])});
}

}  // namespace

void report_label_checks()
{
    std::unordered_map<int32_t, const LabelDefinition *> first;
    std::unordered_set<int32_t> referenced;
    std::vector<PendingMessage> messages;
    messages.swap(other_messages);
    bool labels = labels_check_on;
    // Where the blocks are is known only in a module read through whose
    // loops and blocks nest.
    bool flow = flow_check_on && !module_syntax_error && !module_parse_abandoned && !nesting_broken;
    if (labels)
        for (const LabelPlace &z : zero_labels)
            messages.push_back({z, Msg::label_zero, message_text(Msg::label_zero)});
    for (const LabelDefinition &d : definitions) {
        auto [it, fresh] = first.emplace(d.number, &d);
        if (!fresh && labels)
            messages.push_back(
                {d, Msg::label_duplicate, message_text(Msg::label_duplicate, (int)d.number)});
    }
    for (const LabelReference &r : references) {
        referenced.insert(r.number);
        auto it = first.find(r.number);
        if (it == first.end()) {
            // A parse given up may have left the definition unread; a
            // statement labelled 0 is reported as such, once.
            if (labels && !module_parse_abandoned && !definitions_uncertain &&
                !(r.number == 0 && !zero_labels.empty()))
                messages.push_back(
                    {r, Msg::label_undefined, message_text(Msg::label_undefined, (int)r.number)});
            continue;
        }
        const LabelDefinition &d = *it->second;
        if (d.kind == KIND_UNKNOWN)
            continue;
        if (flow && r.use == LABEL_BRANCH && d.kind == KIND_EXECUTABLE)
            judge_jump(r, d, messages);
        if (!labels)
            continue;
        if (r.use == LABEL_BRANCH && (d.kind == KIND_ELSE_IF || d.kind == KIND_ELSE)) {
            if (d.kind == KIND_ELSE)
                messages.push_back(
                    {r, Msg::label_on_else, message_text(Msg::label_on_else, (int)r.number)});
            else
                messages.push_back(
                    {r, Msg::label_on_else_if, message_text(Msg::label_on_else_if, (int)r.number)});
            continue;
        }
        bool branch = r.use == LABEL_BRANCH || r.use == LABEL_DO;
        if (branch && d.kind == KIND_FORMAT)
            messages.push_back(
                {r, Msg::label_is_format, message_text(Msg::label_is_format, (int)r.number)});
        else if (branch && d.kind == KIND_NONEXECUTABLE)
            messages.push_back({r, Msg::label_nonexecutable,
                                message_text(Msg::label_nonexecutable, (int)r.number)});
        else if (r.use == LABEL_FORMAT && d.kind != KIND_FORMAT)
            messages.push_back(
                {r, Msg::label_not_format, message_text(Msg::label_not_format, (int)r.number)});
        else if (r.use == LABEL_DO && d.statement <= r.statement)
            messages.push_back({r, Msg::terminal_before_do,
                                message_text(Msg::terminal_before_do, (int)r.number)});
    }
    // References inside a statement that was not understood may be lost.
    if (labels && !module_syntax_error)
        for (const auto &[number, d] : first)
            if (!referenced.count(number))
                messages.push_back(
                    {*d, Msg::label_unused, message_text(Msg::label_unused, (int)number)});
    std::stable_sort(messages.begin(), messages.end(),
                     [](const PendingMessage &a, const PendingMessage &b) {
                         if (a.at.statement != b.at.statement)
                             return a.at.statement < b.at.statement;
                         if (a.at.line != b.at.line)
                             return a.at.line < b.at.line;
                         return a.at.col < b.at.col;
                     });
    start_earlier_messages();
    for (const PendingMessage &m : messages)
        report_earlier(m.row, m.at.line, m.at.col, m.at.file, m.text);
}

void reset_label_facts()
{
    definitions.clear();
    other_messages.clear();
    references.clear();
    zero_labels.clear();
    end_statement_due = false;
    definitions_uncertain = false;
}
