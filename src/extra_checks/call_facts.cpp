// The calls of each module as the cross-module checks need them: for every
// CALL and function reference, the callee and what each actual argument
// stands for (which variable, which element by constant subscripts, which
// substring by constant bounds, its common block, the caller's dummies it
// is, the DO loop it is the index of).  Array elements, substrings and
// parentheses are recorded by the position of their name while a statement
// is read, and looked up when the call's argument list is complete.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "base/diag.h"
#include "base/options.h"
#include "base/run.h"
#include "extra_checks/check_facts.h"
#include "extra_checks/extra_checks.h"
#include "lexer/token.h"
#include "parser/parser.h"
#include "symtab/symtab.h"
#include "typing/typing.h"

// Gathers facts about calls and common blocks in two stages. While a statement is read, the
// element, substring and parenthesis hooks fill one record per name position, and on_call copies
// the matching records into a call held for the module. When the module ends, resolve_module_calls
// adds what only the complete symbol table can tell (common offsets, dummy positions,
// equivalences) and moves the results into the two run-wide lists. The hooks for an argument must
// therefore run before on_call, reset_call_facts must wait until the statement's calls are
// recorded, and resolving must come before the local table is cleared.
std::vector<CallFact> run_calls;
std::vector<ModuleCommonFact> run_commons;

// Groups the facts by block, then drops a block whose count of facts differs from the length of
// its global declaration list. With three declarations and two facts, one declaration was not read
// in this run, so nothing can be concluded about the block.
std::unordered_map<const GlobalSymbol *, std::vector<const ModuleCommonFact *>>
complete_commons_by_block()
{
    std::unordered_map<const GlobalSymbol *, std::vector<const ModuleCommonFact *>> by_block;
    // The map holds addresses inside run_commons. Adding a fact there later may move the vector
    // and leave them dangling, so use the map only while that list stays unchanged.
    for (const ModuleCommonFact &f : run_commons)
        by_block[f.block].push_back(&f);
    for (auto it = by_block.begin(); it != by_block.end();) {
        size_t declarations = 0;
        for (const ComList *l = it->first->info.comlist; l; l = l->next)
            ++declarations;
        if (declarations != it->second.size())
            it = by_block.erase(it);
        else
            ++it;
    }
    return by_block;
}

// Walks both lists once, dropping whichever range ends first, which works only if each list is
// sorted and joined as byte_ranges leaves it. Ends are exclusive: [0,4) against [4,10) does not
// meet, but the next range [8,12) does, because 10 is above 8 and 12 is above 4.
bool ranges_meet(const ByteRanges &a, const ByteRanges &b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].second <= b[j].first)
            ++i;
        else if (b[j].second <= a[i].first)
            ++j;
        else
            return true;
    }
    return false;
}

std::string block_phrase(const GlobalSymbol *block)
{
    if (strcmp(block->name, "%BLANK") == 0)
        return "blank common";
    return std::string("common block ") + block->name;
}

// Multiplies the size of one item by the number of elements, so a unit of 8 with 100 elements
// gives 800. Character and Hollerith types give -1 whatever the table holds for them.
int64_t storage_size(int type, uint32_t dims)
{
    int unit = type_size_table[type & 15];
    if (unit <= 0 || (type & 15) == type_char || (type & 15) == type_holl)
        return -1;
    uint32_t n = dim_size(dims);
    // The cast comes before the product so that a large array is computed in 64 bits and does not
    // wrap at 32.
    return n == 0 ? -1 : (int64_t)unit * n;
}

namespace {

// What the statement being read has shown about the name at one position.
struct PositionFacts {
    // Line, column and slot together are the key of a record. The defaults below describe a bare
    // name: the whole variable, no subscripts, no substring.
    unsigned line;
    unsigned col;
    int slot;
    bool parenthesized = false;
    Extent element = EXTENT_WHOLE;
    std::vector<int64_t> subscripts;
    std::vector<std::pair<bool, int64_t>> symbolic;
    std::string element_text;
    std::string written;
    Extent range = EXTENT_WHOLE;
    int64_t lower = 1, upper = INT64_MAX;
};

std::vector<PositionFacts> positions;
std::vector<CallFact> module_calls;

// The substring range just read.
Extent pending_range;
// Filled by on_substring_range and taken by the on_substring that follows. There is room for one
// range only, so another range read in between would replace it.
int64_t pending_lower, pending_upper;

bool collecting() { return aliasing_check_on || do_check_on || storage_check_on; }

uint32_t dims_of(const LocalSymbol *s) { return s->array ? s->info.dims : DIMS_SCALAR; }

// Searches from the newest record back. The pointer is good only until position_of adds another
// record, since the vector may then move.
PositionFacts *find_position(const Token *t)
{
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        if (it->line == t->line && it->col == t->col && it->slot == t->value.slot)
            return &*it;
    return nullptr;
}

// Finds or creates the record, so several hooks on the same name add to one record and no key
// occurs twice. The reference has the same short life as the pointer of find_position.
PositionFacts &position_of(const Token *t)
{
    if (PositionFacts *p = find_position(t))
        return *p;
    PositionFacts p;
    p.line = t->line;
    p.col = t->col;
    p.slot = t->value.slot;
    positions.push_back(p);
    return positions.back();
}

// The subscripts of the element as written, blanks left out and letters in
// upper case ("I+1,J"), from the line the reader still holds; empty when
// the element is not wholly on a held line, when its text has a quote, a
// tab or a comment, or when a name in it is anything but a variable, a
// constant or an intrinsic function (a function of the program might
// give another value each time).
std::string written_subscripts(const Token *element)
{
    const SourceLineSlot *held = previous_line->number == element->line ? previous_line
                                 : scan_line->number == element->line   ? scan_line
                                                                        : nullptr;
    if (!held || element->col < 1 || strchr(held->text, '\t'))
        return "";
    const char *name = slot_name(element->value.slot);
    int limit = std::min(opt_columns, MAX_LINE_CHARS);
    int i = element->col - 1;
    // Past the last column this yields a null character, which the scans below treat as failure.
    // An argument list that runs on to another line thus gives an empty result.
    auto at = [&](int k) { return k < limit ? held->text[k] : '\0'; };
    auto skip_blanks = [&] {
        while (at(i) == ' ')
            ++i;
    };
    // Blanks are skipped before each letter because fixed-form Fortran allows them inside a name:
    // "A B (I)" still matches AB.
    for (const char *n = name; *n; ++n, ++i) {
        skip_blanks();
        if (toupper((unsigned char)at(i)) != toupper((unsigned char)*n))
            return "";
    }
    skip_blanks();
    if (at(i) != '(')
        return "";
    std::string text;
    int depth = 0;
    for (++i;; ++i) {
        char c = at(i);
        if (c == '\0' || c == '\'' || c == '"' || c == '!')
            return "";
        if (c == ' ')
            continue;
        if (c == '(')
            ++depth;
        // The depth is tested before it is lowered, and the outer parenthesis was never counted.
        // In "(I+(J), K)" the inner closing one finds depth 1 and is kept, the last finds 0 and
        // ends the loop, leaving "I+(J),K".
        if (c == ')' && depth-- == 0)
            break;
        text += (char)toupper((unsigned char)c);
    }
    for (size_t k = 0; k < text.size();) {
        // A letter right after a digit or a point belongs to a number: in "1E5" the E is stepped
        // over instead of being looked up as a name.
        bool starts_name = isalpha((unsigned char)text[k]) &&
                           (k == 0 || !(isdigit((unsigned char)text[k - 1]) || text[k - 1] == '.'));
        if (!starts_name) {
            ++k;
            continue;
        }
        size_t end = k;
        while (end < text.size() && (isalnum((unsigned char)text[end]) || text[end] == '_' ||
                                     text[end] == '$'))
            ++end;
        std::string word = text.substr(k, end - k);
        const LocalSymbol *e = hash_table[slot_search(word.c_str())].local;
        // A word with no local entry fails here too, and one failing word discards the whole text.
        bool pure = e && (e->intrinsic || (storage_class(e->type) == class_variable &&
                                           !e->external && !e->entry_point));
        if (!pure)
            return "";
        k = end;
    }
    return text;
}

// Empty bounds carry the class -1 (the grammar's empty bound).
bool bound_value(const Token *bound, int64_t empty, int64_t *v)
{
    if (bound->tclass == -1) {
        *v = empty;
        return true;
    }
    return integer_constant(bound, v);
}

}  // namespace

// Sorts an element into one of three cases. A(2,3) is constant and keeps its values; A(2,I) is
// unknown but keeps a symbolic list and the text "A(2,I)"; A(I+1,2) is unknown with no symbolic
// list, and at most its written form remains.
void on_element(const Token *element, const Token *subscripts)
{
    if (!extra_checks_on || !collecting())
        return;
    PositionFacts &p = position_of(element);
    // Assumed constant until a subscript proves otherwise. The old contents are cleared first
    // because the record may already exist for this position.
    p.element = EXTENT_CONSTANT;
    p.subscripts.clear();
    p.symbolic.clear();
    p.element_text.clear();
    // The list runs last first.
    std::vector<const Token *> list;
    for (const Token *s = subscripts ? subscripts->next : nullptr; s; s = s->next)
        list.insert(list.begin(), s);
    bool symbolic = true;
    std::string text;
    for (const Token *s : list) {
        int64_t v;
        text += text.empty() ? "(" : ",";
        if (integer_constant(s, &v)) {
            p.symbolic.push_back({false, v});
            text += std::to_string(v);
            continue;
        }
        p.element = EXTENT_UNKNOWN;
        const LocalSymbol *e = (s->subclass & name_value) ? hash_table[s->value.slot].local : nullptr;
        if (e && storage_class(e->type) == class_variable && !e->array && !e->parameter) {
            p.symbolic.push_back({true, s->value.slot});
            text += slot_name(s->value.slot);
        } else {
            // Nothing is appended for this subscript, so the list and the text are now incomplete.
            // The flag makes the last branch below discard the list and leave the element text
            // empty.
            symbolic = false;
        }
    }
    p.written.clear();
    // This has to happen now, not at the call, because the text comes from a source line that the
    // reader soon replaces.
    if (p.element == EXTENT_UNKNOWN && storage_check_on)
        p.written = written_subscripts(element);
    if (p.element == EXTENT_CONSTANT) {
        // For A(2,3) the list holds 2, 3 and the stored subscripts end up as 3, 2, whereas the
        // symbolic list stays in written order.
        for (const auto &[is_name, v] : p.symbolic)
            p.subscripts.push_back(v);
        // The order the subscripts were compared in before.
        std::reverse(p.subscripts.begin(), p.subscripts.end());
        p.symbolic.clear();
    } else if (symbolic && !p.symbolic.empty()) {
        p.element_text = std::string(slot_name(element->value.slot)) + text + ")";
    } else {
        p.symbolic.clear();
    }
}

void on_substring_range(const Token *lower, const Token *upper)
{
    if (!extra_checks_on || !collecting())
        return;
    // If the lower bound is not constant the upper one is not evaluated and keeps an earlier
    // value. Test the range kind before using either bound.
    bool known = bound_value(lower, 1, &pending_lower) && bound_value(upper, INT64_MAX, &pending_upper);
    pending_range = known ? EXTENT_CONSTANT : EXTENT_UNKNOWN;
}

void on_substring(const Token *base)
{
    if (!extra_checks_on || !collecting())
        return;
    // When the base is an array element, this is the record on_element filled, so an argument such
    // as A(2)(1:3) carries both its subscripts and its bounds.
    PositionFacts &p = position_of(base);
    p.range = pending_range;
    p.lower = pending_lower;
    p.upper = pending_upper;
}

void on_parenthesized(const Token *inner)
{
    if (!extra_checks_on || !collecting() || !(inner->subclass & name_value))
        return;
    // A variable in parentheses is passed as an expression, so on_call will not report it as a
    // variable.
    position_of(inner).parenthesized = true;
}

void on_call(const Token *name, const Token *args)
{
    // Stands before the tests below because the save check needs the arguments even when none of
    // the checks served here is on.
    note_save_arguments(args);
    if (!extra_checks_on || !collecting())
        return;
    // A call without arguments matters only for the loops it stands in.
    bool loops_only = !args || !args->next;
    // A call without arguments is kept only if the storage check is on, the module has had no
    // syntax error and some block is open around it.
    if (loops_only && !(storage_check_on && !module_syntax_error && !active_blocks().empty()))
        return;
    const LocalSymbol *callee = hash_table[name->value.slot].local;
    // Intrinsics, statement functions and dummy procedures: nothing known.
    if (!callee || callee->intrinsic || callee->dummy_arg ||
        storage_class(callee->type) != class_subprog)
        return;
    CallFact call;
    call.callee_slot = name->value.slot;
    call.line = name->line;
    call.file = reading_file_name;
    for (const Token *a = loops_only ? nullptr : args->next; a; a = a->next) {
        ActualFact f;
        const LocalSymbol *s = (a->subclass & name_value) ? hash_table[a->value.slot].local : nullptr;
        if (s && storage_class(s->type) == class_variable && !s->parameter &&
            (a->subclass & lvalue)) {
            const PositionFacts *p = find_position(a);
            // No record means a bare name, for which the defaults of ActualFact already say "whole
            // variable".
            if (!p || !p->parenthesized) {
                f.variable = true;
                f.slot = a->value.slot;
                if (p) {
                    f.element = p->element;
                    f.subscripts = p->subscripts;
                    f.symbolic = p->symbolic;
                    f.element_text = p->element_text;
                    f.written = p->written;
                    f.range = p->range;
                    f.lower = p->lower;
                    f.upper = p->upper;
                }
                // Loop activity must be captured at the call, since by the end of the module the
                // loops are closed. An array or a substring cannot be a DO index.
                if (!s->array && f.range == EXTENT_WHOLE && !module_syntax_error) {
                    if (const ActiveLoop *loop = active_loop_of(f.slot)) {
                        f.do_index = true;
                        f.do_line = loop->line;
                        f.do_file = loop->file ? loop->file : source_file_name;
                    }
                }
            }
        }
        // Expressions and constants are added too, with variable left false, so that an argument's
        // index in the list equals its dummy's position.
        call.actuals.push_back(std::move(f));
    }
    std::reverse(call.actuals.begin(), call.actuals.end());  // the list runs last first
    if (storage_check_on && !module_syntax_error)
        for (const ActiveLoop &loop : active_blocks())
            if (!loop.if_block && loop.slot >= 0)
                call.loops_in_common.push_back({loop.slot, slot_name(loop.slot), loop.line,
                                                loop.file ? loop.file : source_file_name});
    module_calls.push_back(std::move(call));
}

// Called for each statement, this leaves module_calls alone, because those calls wait for the end
// of the module.
void reset_call_facts() { positions.clear(); }

// At the end of the module, while its local table still stands: the
// callee's global entry, the names, the common blocks and the dummies.
void resolve_module_calls()
{
    GlobalSymbol *module = current_module >= 0 ? hash_table[current_module].global : nullptr;
    if (!module) {
        module_calls.clear();
        return;
    }
    // The common block of each variable in one, with its place there.
    struct InCommon {
        GlobalSymbol *block;
        int64_t offset, size;
    };
    std::unordered_map<int, InCommon> in_common;
    // The definitions (the module and its ENTRY names) with their dummies.
    std::vector<std::pair<int, std::pair<GlobalSymbol *, int>>> dummies;
    for (int i = 0; i < local_symbol_count; ++i) {
        const LocalSymbol *e = &local_symtab[i];
        int sclass = storage_class(e->type);
        if (sclass == class_common && e->info.toklist) {
            int block_slot = slot_search(e->name);
            ModuleCommonFact fact{module, hash_table[block_slot].global_common, 0, nullptr, {}, 0,
                                  common_saved(block_slot)};
            // The statements newest first, each list last first.
            std::vector<const TokenListRecord *> statements;
            for (const TokenListRecord *h = e->info.toklist; h; h = h->next)
                statements.insert(statements.begin(), h);
            for (const TokenListRecord *h : statements) {
                // The fact is placed at the earliest statement that has a file name, while items
                // and extent run on through all the statements of the block.
                if (!fact.file) {
                    fact.line = h->line;
                    fact.file = h->file_name;
                }
                std::vector<const Token *> items;
                for (const Token *t = h->tokens; t; t = t->next)
                    items.insert(items.begin(), t);
                for (const Token *t : items) {
                    const LocalSymbol *v = hash_table[t->value.slot].local;
                    CommonItemFact item{slot_name(t->value.slot), t->value.slot, -1, -1, false, false, false, false};
                    if (v) {
                        item.size = storage_size(effective_type(v), dims_of(v));
                        item.assigned = v->assigned;
                        item.used = v->used;
                        item.set = v->set;
                        item.array = v->array;
                    }
                    // Sizes 4, 8, unknown, 4 give offsets 0, 4, -1, -1: after one unknown size the
                    // extent stays -1 and no later item can be placed.
                    if (fact.extent >= 0 && item.size >= 0) {
                        item.offset = fact.extent;
                        fact.extent += item.size;
                    } else {
                        fact.extent = -1;
                    }
                    // Must precede the move of the item on the next line. The size is kept only
                    // together with a known offset.
                    in_common[t->value.slot] = {fact.block, item.offset, item.offset >= 0 ? item.size : -1};
                    fact.items.push_back(std::move(item));
                }
            }
            if (fact.block)
                run_commons.push_back(std::move(fact));
        } else if (sclass == class_variable && e->entry_point && !e->parameter) {
            GlobalSymbol *g = hash_table[slot_search(e->name)].global;
            if (!g)
                continue;
            for (const TokenListRecord *h = e->info.toklist; h; h = h->next) {
                int n = list_length(h->tokens), k = n;
                for (const Token *t = h->tokens; t; t = t->next) {
                    // The list runs last first, so three dummies get positions 2, 1, 0. The count
                    // drops even for an entry that is not a name, which keeps its place without
                    // being recorded.
                    --k;
                    if (t->subclass & name_value)
                        dummies.push_back({t->value.slot, {g, k}});
                }
            }
        }
    }
    for (CallFact &c : module_calls) {
        c.callee = hash_table[c.callee_slot].global;
        // A call whose callee has no global entry is not moved to run_calls and disappears when
        // the list is cleared below.
        if (!c.callee)
            continue;
        c.module = module;
        for (ActualFact &f : c.actuals) {
            if (!f.variable)
                continue;
            f.name = slot_name(f.slot);
            if (auto it = in_common.find(f.slot); it != in_common.end()) {
                f.common = it->second.block;
                f.common_offset = it->second.offset;
                f.common_size = it->second.size;
            }
            // The search does not stop at the first match, because one variable can be a dummy of
            // the module and of several ENTRY names, at different positions.
            for (const auto &[slot, place] : dummies)
                if (slot == f.slot)
                    f.dummy_of.push_back(place);
            const LocalSymbol *v = hash_table[f.slot].local;
            if (v && !v->array && f.element == EXTENT_WHOLE && f.range == EXTENT_WHOLE) {
                f.whole_scalar = true;
                f.equivalence_root = equivalence_root(f.slot);
            }
        }
        std::vector<CallFact::LoopInCommon> loops;
        // Keeps only the loops whose index has a known offset in a common block, as the overlap
        // tests need real byte ranges.
        for (CallFact::LoopInCommon &l : c.loops_in_common)
            if (auto it = in_common.find(l.slot); it != in_common.end() && it->second.offset >= 0) {
                l.block = it->second.block;
                l.offset = it->second.offset;
                l.size = it->second.size;
                loops.push_back(std::move(l));
            }
        c.loops_in_common = std::move(loops);
        run_calls.push_back(std::move(c));
    }
    module_calls.clear();
}
