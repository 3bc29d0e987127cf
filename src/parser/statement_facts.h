// What the parser tells, statement by statement, to the rooms above it
// that gather facts while a module is read (the --check checks, the
// editor facts).  The actions call the note_* functions below; each
// passes its fact to the hook of that name in `statement_facts`, which
// the driver fills in before the first file.  An empty hook is skipped.
#pragma once
struct Token;

enum LabelUse { LABEL_BRANCH, LABEL_DO, LABEL_FORMAT, LABEL_ASSIGN };

struct StatementFacts {
    // ---- Statements and labels ----
    // A label number standing in a statement (an INTCONST or label value).
    void (*label_reference)(const Token *label, LabelUse use) = nullptr;
    // The control-list or format item given: a label when it is an integer
    // literal.  `format` tells a format from a branch target (END=, ERR=).
    void (*io_label)(const Token *value, bool format) = nullptr;
    void (*format_statement)() = nullptr;
    // A statement is complete; `label` is its LABEL token or nullptr.  Called
    // for END too, before the end of the module.
    void (*statement)(const Token *label) = nullptr;
    // The same for the END statement.
    void (*end_statement)(const Token *label) = nullptr;
    // A syntax error was reported; the parse of the file was given up.
    void (*syntax_error)() = nullptr;
    void (*parse_abandoned)() = nullptr;
    // ---- DO loops and what sets a variable ----
    // The label of a DO (nullptr: a loop ended by END DO).
    void (*do_head)(const Token *label) = nullptr;
    // A DO statement is complete; `index` is its variable, nullptr for WHILE.
    void (*do_loop)(const Token *index) = nullptr;
    void (*end_do)() = nullptr;
    // Statements that open and close a block IF; statements that cannot end
    // a DO loop (GO TO, RETURN, STOP, DO, the block IF statements, END);
    // a logical IF, which can whatever its statement.
    void (*block_if)() = nullptr;
    // An ELSE IF (else_if) or ELSE statement: the next part of its construct.
    void (*else_part)(bool else_if) = nullptr;
    void (*end_if)(const Token *keyword) = nullptr;
    void (*not_do_terminal)() = nullptr;
    void (*logical_if)() = nullptr;
    // An arithmetic IF, which the flow check does not let end a loop.
    void (*arithmetic_if)() = nullptr;
    // The variable gets a value here: assignment, input item, ASSIGN, a
    // specifier that returns a value.
    void (*variable_set)(const Token *value) = nullptr;
    void (*implied_do)(const Token *index) = nullptr;
    // ---- Statements the flow and storage checks look at ----
    // An ENTRY statement (its keyword).
    void (*entry)(const Token *keyword) = nullptr;
    // RETURN with its alternate return expression.
    void (*alternate_return)(const Token *keyword, const Token *value) = nullptr;
    // A name standing alone (no subscript) in an EQUIVALENCE set; then each
    // pair of the set (the first item with each other).
    void (*equivalence_name)(const Token *name) = nullptr;
    void (*equivalence)(const Token *first, const Token *other) = nullptr;
    // SAVE: a name saved (nullptr: SAVE alone, everything), a common block.
    void (*save)(const Token *name) = nullptr;
    void (*save_block)(const Token *block) = nullptr;
    // A variable or element a DATA statement initialises.
    void (*data_item)(const Token *value) = nullptr;
    // ---- Expressions that arguments are made of ----
    void (*element)(const Token *element, const Token *subscripts) = nullptr;
    // The bounds of a substring range just read (`lower` or `upper` is an empty
    // bound when its tclass is 0 and subclass 0).
    void (*substring_range)(const Token *lower, const Token *upper) = nullptr;
    // The range just read belongs to this name or element.
    void (*substring)(const Token *base) = nullptr;
    void (*parenthesized)(const Token *inner) = nullptr;
    // A CALL or function reference with its argument list value.
    void (*call)(const Token *name, const Token *args) = nullptr;
};
extern StatementFacts statement_facts;

// A fact passed to its hook, when one is set.
template <auto Hook, class... Args>
inline void pass_fact(Args... args)
{
    if (auto hook = statement_facts.*Hook)
        hook(args...);
}

inline void note_label_reference(const Token *label, LabelUse use)
{
    pass_fact<&StatementFacts::label_reference>(label, use);
}
inline void note_io_label(const Token *value, bool format)
{
    pass_fact<&StatementFacts::io_label>(value, format);
}
inline void note_format_statement() { pass_fact<&StatementFacts::format_statement>(); }
inline void note_statement(const Token *label) { pass_fact<&StatementFacts::statement>(label); }
inline void note_end_statement(const Token *label)
{
    pass_fact<&StatementFacts::end_statement>(label);
}
inline void note_syntax_error() { pass_fact<&StatementFacts::syntax_error>(); }
inline void note_parse_abandoned() { pass_fact<&StatementFacts::parse_abandoned>(); }
inline void note_do_head(const Token *label) { pass_fact<&StatementFacts::do_head>(label); }
inline void note_do_loop(const Token *index) { pass_fact<&StatementFacts::do_loop>(index); }
inline void note_end_do() { pass_fact<&StatementFacts::end_do>(); }
inline void note_block_if() { pass_fact<&StatementFacts::block_if>(); }
inline void note_else(bool else_if) { pass_fact<&StatementFacts::else_part>(else_if); }
inline void note_end_if(const Token *keyword) { pass_fact<&StatementFacts::end_if>(keyword); }
inline void note_not_do_terminal() { pass_fact<&StatementFacts::not_do_terminal>(); }
inline void note_logical_if() { pass_fact<&StatementFacts::logical_if>(); }
inline void note_arithmetic_if() { pass_fact<&StatementFacts::arithmetic_if>(); }
inline void note_variable_set(const Token *value)
{
    pass_fact<&StatementFacts::variable_set>(value);
}
inline void note_implied_do(const Token *index) { pass_fact<&StatementFacts::implied_do>(index); }
inline void note_entry(const Token *keyword) { pass_fact<&StatementFacts::entry>(keyword); }
inline void note_alternate_return(const Token *keyword, const Token *value)
{
    pass_fact<&StatementFacts::alternate_return>(keyword, value);
}
inline void note_equivalence_name(const Token *name)
{
    pass_fact<&StatementFacts::equivalence_name>(name);
}
inline void note_equivalence(const Token *first, const Token *other)
{
    pass_fact<&StatementFacts::equivalence>(first, other);
}
inline void note_save(const Token *name) { pass_fact<&StatementFacts::save>(name); }
inline void note_save_block(const Token *block) { pass_fact<&StatementFacts::save_block>(block); }
inline void note_data_item(const Token *value) { pass_fact<&StatementFacts::data_item>(value); }
inline void note_element(const Token *element, const Token *subscripts)
{
    pass_fact<&StatementFacts::element>(element, subscripts);
}
inline void note_substring_range(const Token *lower, const Token *upper)
{
    pass_fact<&StatementFacts::substring_range>(lower, upper);
}
inline void note_substring(const Token *base) { pass_fact<&StatementFacts::substring>(base); }
inline void note_parenthesized(const Token *inner)
{
    pass_fact<&StatementFacts::parenthesized>(inner);
}
inline void note_call(const Token *name, const Token *args)
{
    pass_fact<&StatementFacts::call>(name, args);
}
