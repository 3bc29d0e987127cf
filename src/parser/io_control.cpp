// The control lists of the input/output statements: which keyword is legal
// in which statement, what kind of value it takes, and whether the value is
// read (marked used) or written (marked set); and the marks of positional
// items and of input and output list items.
#include <cstring>

#include "base/diag.h"
#include "base/messages.h"
#include "base/options.h"
#include "parser/statement_facts.h"
#include "lexer/keywords.h"
#include "lexer/token.h"
#include "parser/actions.h"
#include "parser/parser.h"
#include "symtab/references.h"
#include "typing/typing.h"
#include "symtab/symtab.h"

// Statement classes.
enum : unsigned {
    // One bit per class, so that a table row can allow several statements. IO_ALL has to cover
    // them all: a ninth class would need a wider mask.
    IO_READ = 0x01, IO_WRITE = 0x02, IO_OPEN = 0x04, IO_CLOSE = 0x08,
    IO_INQUIRE = 0x10, IO_BACKSPACE = 0x20, IO_ENDFILE = 0x40, IO_REWIND = 0x80,
    IO_ALL = 0xFF
};
// Value kinds: '*' is bit 0, every other value 1 << its data type.
enum : unsigned {
    // These must agree with the data type numbers, as kind_of computes the bit by shifting. A
    // label has class 0x4D, whose low four bits are 13, and 1 << 13 is 0x2000. KIND_UNIT joins
    // star, integer and character (0x1 + 0x2 + 0x40).
    KIND_STAR = 0x1, KIND_INTG = 0x2, KIND_LOGL = 0x20, KIND_CHAR = 0x40,
    KIND_LABEL = 0x2000, KIND_NAMELIST = 0x4000, KIND_UNIT = 0x43
};

// The row without a name must stay last: find_io_keyword falls back on it by position, and
// check_control_item recognises an unknown keyword by that index.
const IoKeyword io_keywords[] = {
    {"END", IO_READ, KIND_LABEL, IO_USED},
    {"ERR", IO_ALL, KIND_LABEL, IO_USED},
    {"FILE", IO_OPEN | IO_INQUIRE, KIND_CHAR, IO_USED},
    {"UNIT", IO_ALL, KIND_UNIT, IO_USED},
    {"STATUS", IO_OPEN | IO_CLOSE, KIND_CHAR, IO_USED},
    {"ACCESS", IO_OPEN | IO_INQUIRE, KIND_CHAR, IO_USED | IO_SET_IN_INQUIRE},
    {"BLANK", IO_OPEN | IO_INQUIRE, KIND_CHAR, IO_USED | IO_SET_IN_INQUIRE},
    {"DIRECT", IO_INQUIRE, KIND_CHAR, IO_SET_IN_INQUIRE},
    {"EXIST", IO_INQUIRE, KIND_LOGL, IO_SET_IN_INQUIRE},
    {"FMT", IO_READ | IO_WRITE, KIND_LABEL | KIND_CHAR | KIND_STAR, IO_USED},
    {"FORM", IO_OPEN | IO_INQUIRE, KIND_CHAR, IO_USED | IO_SET_IN_INQUIRE},
    {"FORMATTED", IO_INQUIRE, KIND_CHAR, IO_SET_IN_INQUIRE},
    {"IOSTAT", IO_ALL, KIND_INTG, IO_SET | IO_SET_IN_INQUIRE},
    {"NAMED", IO_INQUIRE, KIND_LOGL, IO_SET_IN_INQUIRE},
    {"NEXTREC", IO_INQUIRE, KIND_INTG, IO_SET_IN_INQUIRE},
    {"NML", IO_READ | IO_WRITE, KIND_NAMELIST, IO_USED | IO_NONSTANDARD},
    {"NUMBER", IO_INQUIRE, KIND_INTG, IO_SET_IN_INQUIRE},
    {"OPENED", IO_INQUIRE, KIND_LOGL, IO_SET_IN_INQUIRE},
    {"REC", IO_READ | IO_WRITE, KIND_INTG, IO_USED},
    {"RECL", IO_OPEN | IO_INQUIRE, KIND_INTG, IO_USED | IO_SET_IN_INQUIRE},
    {"SEQUENTIAL", IO_INQUIRE, KIND_CHAR, IO_SET_IN_INQUIRE},
    {"UNFORMATTED", IO_INQUIRE, KIND_CHAR, IO_SET_IN_INQUIRE},
    {"NAME", IO_INQUIRE, KIND_CHAR, IO_SET_IN_INQUIRE},
    // Any other keyword.
    {nullptr, IO_ALL, 0xFFFF, IO_USED | IO_SET_IN_INQUIRE | IO_NONSTANDARD},
};
const int io_keyword_count = sizeof io_keywords / sizeof io_keywords[0];

int find_io_keyword(const char *text)
{
    int i = 0;
    // The search stops short of the last row, so strcmp never gets its null name.
    while (i < io_keyword_count - 1 && strcmp(io_keywords[i].name, text) != 0)
        i++;
    return i;
}

static unsigned statement_class(int keyword)
{
    switch (keyword) {
    case tok_READ: return IO_READ;
    case tok_WRITE: return IO_WRITE;
    case tok_OPEN: return IO_OPEN;
    case tok_CLOSE: return IO_CLOSE;
    case tok_INQUIRE: return IO_INQUIRE;
    case tok_BACKSPACE: return IO_BACKSPACE;
    case tok_ENDFILE: case tok_FILE: return IO_ENDFILE;  // END FILE ends on FILE
    case tok_REWIND: return IO_REWIND;
    // No row's statement bits meet 0, so a keyword in any other statement is reported as illegal
    // there.
    default: return 0;
    }
}

static bool is_star(const Token *value) { return value->tclass == '*'; }
static bool is_name(const Token *value) { return value->subclass & name_value; }

static unsigned kind_of(const Token *value)
{
    // The star is tested first because '*' is 42, whose low four bits would pass for data type 10.
    return is_star(value) ? KIND_STAR : 1u << (value->tclass & 15);
}

// Works from the table row of the keyword: findings about the keyword itself, then the label, the
// statement and the kind of value, and last the marks. An illegal statement or a wrong kind
// returns early, so such a value is not marked used or set.
void check_control_item(const Token *keyword, const Token *value, int stmt_keyword)
{
    unsigned stmt_class = statement_class(stmt_keyword);
    unsigned kind = kind_of(value);
    const char *text = slot_name(keyword->value.slot);
    int row = find_io_keyword(text);
    const IoKeyword &k = io_keywords[row];

    if (k.flags & IO_NONSTANDARD) {
        // A known but nonstandard keyword such as NML is reported only under opt_f77; an unknown
        // one is reported either way, with a different message.
        if (row != io_keyword_count - 1) {
            if (opt_f77)
                report(Msg::nonstandard_syntax, keyword->line, keyword->col);
        } else if (opt_f77) {
            report(Msg::nonstandard_unknown_io_keyword, keyword->line, keyword->col, text);
        } else {
            report(Msg::unknown_io_keyword, keyword->line, keyword->col, text);
        }
    }
    // END=10, ERR=99 and FMT=100 name labels; an integer variable does not.
    if ((k.kinds & KIND_LABEL) && kind == KIND_INTG && (value->subclass & literal_number))
        kind = KIND_LABEL;
    // Noted ahead of the two checks that return, so the label is recorded even when the keyword is
    // illegal in this statement.
    if (kind == KIND_LABEL)
        note_io_label(value, k.kinds & KIND_CHAR);  // FMT= takes a format, END= and ERR= a branch
    if (!(k.statements & stmt_class)) {
        report(Msg::io_keyword_illegal, keyword->line, keyword->col);
        return;
    }
    if (!(k.kinds & kind)) {
        report(Msg::io_control_type, value->line, value->col);
        return;
    }
    bool used, set;
    // Equality with KIND_UNIT picks out the UNIT row, the only one with exactly this mask. FMT
    // also takes a character value, but WRITE reads that one. Giving another row the same mask
    // would make WRITE treat its value as a file.
    if (stmt_keyword == tok_WRITE && kind == KIND_CHAR && k.kinds == KIND_UNIT) {
        used = false;  // UNIT= an internal file, which WRITE fills
        // The same keyword can change direction: ACCESS= is read by OPEN but filled by INQUIRE.
        // FILE= lacks the flag and is read in both.
        set = true;
    } else if (stmt_keyword == tok_INQUIRE && (k.flags & IO_SET_IN_INQUIRE)) {
        used = false;
        set = true;
    } else {
        used = k.flags & IO_USED;
        set = k.flags & IO_SET;
    }
    if (kind == KIND_NAMELIST)
        check_namelist_io(value, stmt_keyword);
    if (used && is_name(value))
        mark_used(value);
    // A value that is only read may be a constant or an expression, which has no name to mark; one
    // that is written has to be a variable, hence the report.
    if (set) {
        if (is_name(value)) {
            mark_set(value);
            note_variable_set(value);
        } else
            report(Msg::variable_required, value->line, value->col);
    }
}

void positional_control_item(const Token *value)
{
    // Position 1 is the format, counted from 0. This comes before the return below, since a label
    // written as a number is not a name.
    if (control_item_position == 1 && (statement_keyword == tok_READ || statement_keyword == tok_WRITE))
        note_io_label(value, true);
    if (is_star(value) || !is_name(value))
        return;
    int t = value->tclass & 15;
    if (statement_keyword == tok_WRITE && control_item_position == 0 && t == type_char)
        mark_set(value);  // an internal file being written
    else if (control_item_position == 1 && t == type_naml)
        check_namelist_io(value, statement_keyword);
    mark_used(value);
}

void keyword_control_item(const Token *keyword, const Token *value)
{
    check_control_item(keyword, value, statement_keyword);
    // Keyword items count as well, so a positional item after them does not pass for the unit or
    // the format. The count goes up even when the item was reported.
    control_item_position++;
}

void open_positional(const Token *value)
{
    if (!is_star(value) && is_name(value))
        mark_used(value);
    // Counted whether or not there was a name to mark.
    control_item_position++;
}

void open_lone_name(const Token *name)
{
    report(Msg::io_control_item, name->line, name->col);
    // The rejected name still takes up a position, which keeps the count right for the items after
    // it.
    control_item_position++;
}

// The direction of the transfer comes from statement_keyword, so that must still be the current
// statement's when its items are read. Constants and expressions carry no name and are passed
// over.
void io_item_value(const Token *value)
{
    if (!is_name(value))
        return;
    if (statement_keyword == tok_READ || statement_keyword == tok_ACCEPT) {
        // READ and ACCEPT store into their items, so these are set and not used; in other
        // statements the items are values being read.
        mark_set(value);
        note_variable_set(value);
    } else
        mark_used(value);
}
