// The reference and usage operations on hand-made names, values and list
// values, checked on the flags and chains they leave and the messages they
// print.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "base/run.h"
#include "base/options.h"
#include "lexer/reader.h"
#include "lexer/token.h"
#include "parser/parser.h"
#include "symtab/declarations.h"
#include "symtab/references.h"
#include "symtab/symtab.h"
#include "symtab/intrinsics.h"
#include "typing/typing.h"

#include "test_support.h"

namespace {

// Feeds hand-built tokens straight to the marking, recording and checking operations, with no
// source text in between. The helpers make operands and link them into lists. A test hands these
// to an operation and then reads the result back from hash_table through local and global.
// Messages are read with printed(), which yields what was written since the previous call, so an
// expected empty string after an expected message means the later step was quiet. The order of
// calls inside a test matters, because the flags of a symbol build up from one call to the next.
class Refs : public test_support::ModuleFixture {
protected:
    void SetUp() override
    {
        // An override does not run the base version by itself, so the call is explicit. The
        // intrinsic hash has to be built as well, or the tests that expect SIN and SQRT to be
        // recognised would have no table to find them in.
        ModuleFixture::SetUp();
        build_intrinsic_hash();
    }

    // A variable used as a value; `extra` adds bits (whole_array...).
    Token *var(const char *text, unsigned line = 1, unsigned col = 7, uint32_t extra = 0)
    {
        Token *t = ident(text, line, col);
        // The token is typed real whatever its first letter, so var("I") and var("K") are real
        // too. Marking a name does not carry this type into its symbol: Y is still type_undf after
        // being set and used.
        t->tclass = type_byte(type_real, class_variable);
        t->subclass = name_value | lvalue | extra;
        return t;
    }
    // A value that is not a name: a literal or an operator's result.
    Token *expr(int type = type_real, unsigned line = 1, unsigned col = 7)
    {
        Token t{};
        t.tclass = type;
        // These bits leave out name_value, and that absence is what makes the marking operations
        // pass over the token.
        t.subclass = const_value | constant_expr | literal_number;
        t.line = line;
        t.col = (uint8_t)col;
        // The token built here is a local that dies on return, while records and lists go on
        // pointing at tokens, so the pointer handed out has to be the one from keep and not the
        // address of t.
        return keep(t);
    }
    // A list value as the parser builds it: items in source order,
    // prepended, so the last heads the list.  It takes the first item's place.
    Token *list(std::initializer_list<Token *> items)
    {
        // The value is a head token of its own, in front of the items. For {X, Y} the chain ends
        // up as value, Y, X, null, so args->next in the tests is the last argument. An empty list
        // would leave next null and the position zero.
        Token *value = keep(Token{});
        bool first = true;
        for (Token *item : items) {
            if (first) {
                value->line = item->line;
                value->col = item->col;
                first = false;
            }
            // The link is a field of the item itself, so a token can be in one list at a time;
            // putting it in a second list would cut the first.
            item->next = value->next;
            value->next = item;
        }
        return value;
    }
    Token *word(int code, unsigned line, unsigned col)
    {
        Token t{};
        // The code goes in as it is, without type_byte, because check_return is given a keyword
        // token (RETURN or END) and not an operand.
        t.tclass = code;
        t.line = line;
        t.col = (uint8_t)col;
        return keep(t);
    }

    // A lookup enters a name that is not there yet, but makes no symbol for it. Asking for the
    // local or global of an unknown name therefore gives null and does not index outside the
    // table.
    static int slot(const char *text) { return lookup_identifier(text); }
    static LocalSymbol *local(const char *text) { return hash_table[slot(text)].local; }
    static GlobalSymbol *global(const char *text) { return hash_table[slot(text)].global; }
};

// The usage flags as one word, to compare in one go.
struct Usage {
    // The order of these fields is the order of the braces in the tests: {true, false, false,
    // true} means used, neither set nor assigned, and used before set.
    bool used, set, assigned, ubs;
    bool operator==(const Usage &) const = default;
};
// The symbol is dereferenced without a test, so the name must have been mentioned before. The
// casts turn the flags into plain bools, which leaves brace initialisation nothing to narrow.
Usage usage(const LocalSymbol *e)
{
    return {bool(e->used), bool(e->set), bool(e->assigned), bool(e->used_before_set)};
}
// Google Test finds this operator by argument-dependent lookup and prints the flags by name when a
// comparison fails; without it the message would show raw bytes.
std::ostream &operator<<(std::ostream &os, const Usage &u)
{
    return os << "used=" << u.used << " set=" << u.set << " assigned=" << u.assigned
              << " ubs=" << u.ubs;
}

// Counts the headers in a symbol's chain, with 0 for a null chain. Tests compare it with ASSERT_EQ
// where they go on to follow the chain, so that a short chain ends the test before a null pointer
// is followed.
int chain_length(const TokenListRecord *r)
{
    int n = 0;
    for (; r; r = r->next)
        n++;
    return n;
}

// ---- Marks ----

TEST_F(Refs, UsedBeforeSetFollowsTheTextOrder)
{
    // The use comes while set is still off, so it raises used_before_set. The later set turns on
    // set and assigned but leaves that flag standing.
    mark_used(var("X"));
    mark_set(var("X"));
    EXPECT_EQ(usage(local("X")), (Usage{true, true, true, true}));

    // With the order turned round, the use finds set already on and raises nothing.
    mark_set(var("Y"));
    mark_used(var("Y"));
    EXPECT_EQ(usage(local("Y")), (Usage{true, true, true, false}));
    EXPECT_EQ(data_type(local("Y")->type), type_undf);
    EXPECT_EQ(storage_class(local("Y")->type), class_variable);
}

TEST_F(Refs, OnlyNamesAreMarked)
{
    // An array element and a substring keep name_value; a bare identifier
    // token is a name too.
    mark_set(var("A", 1, 7, 0));
    mark_used(ident("I"));
    EXPECT_EQ(usage(local("A")), (Usage{false, true, true, false}));
    EXPECT_EQ(usage(local("I")), (Usage{true, false, false, true}));

    // A constant or an operator's result is no name: nothing is made.
    Token *c = expr();
    // The constant is given a valid slot on purpose. A marking operation that forgot to test
    // name_value would then make a symbol for C, and the null check at the end would catch it.
    c->value.slot = slot("C");
    mark_used(c);
    mark_set(c);
    mark_do_index(c);
    mark_actual_argument(c);
    mark_pure_argument(c);
    EXPECT_EQ(local("C"), nullptr);
}

TEST_F(Refs, EquivalencedNamesShareTheirMarks)
{
    // Two pairs with A in common form one ring of A, B and D. Setting B reaches all three, so the
    // later use of A finds its own set flag on and no member counts as used before set. Joining
    // names marks nothing by itself, as the P and Q ring below shows: its set flag is still off
    // after the pairing.
    equivalence_pair(ident("A"), ident("B"));
    equivalence_pair(ident("A"), ident("D"));
    mark_set(var("B"));
    mark_used(var("A"));
    for (const char *n : {"A", "B", "D"})
        EXPECT_EQ(usage(local(n)), (Usage{true, true, true, false})) << n;

    // A use of an unset ring marks every member used before set.
    equivalence_pair(ident("P"), ident("Q"));
    mark_used(var("Q"));
    EXPECT_EQ(usage(local("P")), (Usage{true, false, false, true}));
    EXPECT_EQ(usage(local("Q")), (Usage{true, false, false, true}));
    EXPECT_EQ(usage(local("A")), (Usage{true, true, true, false}));  // other rings untouched
}

TEST_F(Refs, ImpliedDoIndexIsNeverLeftUsedBeforeSet)
{
    // The index is marked set, assigned and used in one step, and even with nothing before it
    // used_before_set ends up off.
    mark_do_index(ident("I"));
    EXPECT_EQ(usage(local("I")), (Usage{true, true, true, false}));

    // Only the index itself is cleared, not its ring.
    equivalence_pair(ident("J"), ident("K"));
    // This use raises used_before_set on both K and J. The index mark that follows sets and
    // assigns the whole ring but takes the flag off J alone, so K keeps all four.
    mark_used(var("K"));
    mark_do_index(var("J"));
    EXPECT_EQ(usage(local("J")), (Usage{true, true, true, false}));
    EXPECT_EQ(usage(local("K")), (Usage{true, true, true, true}));
}

TEST_F(Refs, ActualArgumentIsSetButNotAssigned)
{
    // As the parser marks a CALL argument: actual, then used.
    mark_actual_argument(var("X"));
    // Marking the argument first matters: it turns set on, so this use does not count as used
    // before set. The opposite order would raise the flag, as for any use of an unset name.
    mark_used(var("X"));
    EXPECT_EQ(usage(local("X")), (Usage{true, true, false, false}));

    equivalence_pair(ident("U"), ident("V"));
    // The mark reaches V through the ring and turns on set alone. The argument mark does not imply
    // a use; that takes a separate mark_used.
    mark_actual_argument(var("U"));
    EXPECT_EQ(usage(local("V")), (Usage{false, true, false, false}));
}

TEST_F(Refs, ProcedurePassedAsArgumentGetsAHeader)
{
    declare_external(ident("G"));
    mark_actual_argument(var("G", 4, 20));
    const TokenListRecord *r = local("G")->info.toklist;
    ASSERT_EQ(chain_length(r), 2);
    EXPECT_TRUE(r->passed_as_argument);
    EXPECT_FALSE(r->declared_external);
    EXPECT_EQ(r->tokens, nullptr);
    EXPECT_EQ(r->line, 4u);
    EXPECT_TRUE(r->next->declared_external);
    EXPECT_TRUE(local("G")->set);

    // A name met first as an argument is only set.
    mark_actual_argument(var("H"));
    EXPECT_EQ(storage_class(local("H")->type), class_variable);
    EXPECT_EQ(local("H")->info.toklist, nullptr);
    EXPECT_TRUE(local("H")->set);

    // An intrinsic keeps its table row.
    declare_intrinsic(ident("SIN"));
    mark_actual_argument(var("SIN"));
    // No header is made for a declared intrinsic: its info still points at the row that
    // find_intrinsic returns, even though the name is now set.
    EXPECT_EQ(local("SIN")->info.intrinsic, find_intrinsic("SIN"));
    EXPECT_TRUE(local("SIN")->set);
}

TEST_F(Refs, PureArgumentIsUsedUnlessItIsAProcedure)
{
    mark_pure_argument(var("X"));
    EXPECT_EQ(usage(local("X")), (Usage{true, false, false, true}));

    declare_external(ident("G"));
    // For a procedure name the pure mark does what the actual-argument mark does: set goes on,
    // used stays off, and a header with passed_as_argument is pushed. A variable such as X above
    // is merely used.
    mark_pure_argument(var("G"));
    EXPECT_EQ(usage(local("G")), (Usage{false, true, false, false}));
    EXPECT_TRUE(local("G")->info.toklist->passed_as_argument);
}

// ---- Function references ----

TEST_F(Refs, FunctionReferenceRecordsAnExternalFunction)
{
    Token *args = list({var("X", 3, 13), expr(type_intg, 3, 16)});
    // The head token made by list is not stored. The record keeps args->next, which here is the
    // integer literal, the last argument, with X behind it.
    record_function_call(var("F", 3, 11), args);
    const LocalSymbol *f = local("F");
    EXPECT_EQ(f->type, type_byte(type_undf, class_subprog));
    EXPECT_TRUE(f->external && f->used && f->invoked_as_function);
    EXPECT_FALSE(f->intrinsic);
    EXPECT_NE(global("F"), nullptr);
    ASSERT_EQ(chain_length(f->info.toklist), 1);
    EXPECT_EQ(f->info.toklist->tokens, args->next);
    EXPECT_EQ(f->info.toklist->line, 3u);
    // The stored type is undefined, so the answer rests on invoked_as_function: with it on, F
    // falls to the implicit rule for its letter and is real. With it off, an untyped subprogram
    // counts as a subroutine.
    EXPECT_EQ(effective_type(f), type_real);  // invoked as a function: implicit type

    // A second reference pushes its list in front.
    Token *again = list({var("Y")});
    record_function_call(var("F", 5, 11), again);
    ASSERT_EQ(chain_length(f->info.toklist), 2);
    EXPECT_EQ(f->info.toklist->tokens, again->next);
    EXPECT_EQ(f->info.toklist->line, 5u);
    EXPECT_EQ(printed(), "");
}

TEST_F(Refs, PureDecidesWhetherAFunctionMayChangeItsArguments)
{
    // This part runs with opt_pure as the fixture leaves it. The function is taken not to change
    // X, so X is used while unset and is flagged.
    record_function_call(var("F"), list({var("X")}));
    EXPECT_EQ(usage(local("X")), (Usage{true, false, false, true}));

    // X was flagged by the first reference and flags are never taken back by a later set, so the
    // tables are emptied before the second half.
    clear_local_tables();
    // With opt_pure off the arguments are treated like those of a CALL: set first and then used,
    // hence no used_before_set, and not assigned, since a change is possible but not certain.
    opt_pure = 0;
    record_function_call(var("F"), list({var("X"), var("A", 1, 9, 0)}));
    EXPECT_EQ(usage(local("X")), (Usage{true, true, false, false}));
    EXPECT_EQ(usage(local("A")), (Usage{true, true, false, false}));

    // An intrinsic never changes its arguments, whatever -pure says.
    record_function_call(var("SQRT"), list({var("Z")}));
    EXPECT_EQ(usage(local("Z")), (Usage{true, false, false, true}));
}

TEST_F(Refs, UndeclaredIntrinsicNameIsTheIntrinsic)
{
    record_function_call(var("SQRT"), list({var("X")}));
    const LocalSymbol *s = local("SQRT");
    EXPECT_TRUE(s->intrinsic && s->used && s->invoked_as_function);
    EXPECT_FALSE(s->external);
    EXPECT_EQ(s->info.intrinsic, find_intrinsic("SQRT"));
    EXPECT_EQ(global("SQRT"), nullptr);
    EXPECT_EQ(printed(), "");

    // EXTERNAL makes it the user's own function.
    clear_local_tables();
    // The declaration must come before the reference, since it is what keeps the name from being
    // taken as the intrinsic. Two headers result, the reference's in front and the EXTERNAL one
    // behind it.
    declare_external(ident("SQRT"));
    Token *args = list({var("X")});
    record_function_call(var("SQRT"), args);
    s = local("SQRT");
    EXPECT_FALSE(s->intrinsic);
    EXPECT_TRUE(s->external);
    EXPECT_NE(global("SQRT"), nullptr);
    ASSERT_EQ(chain_length(s->info.toklist), 2);
    EXPECT_EQ(s->info.toklist->tokens, args->next);
    EXPECT_TRUE(s->info.toklist->next->declared_external);
}

TEST_F(Refs, IntrinsicReferenceIsChecked)
{
    // SQRT takes one argument and is given two. The message names column 16, the place of the
    // list, which list() took from its first item, and not column 11 where the name stands.
    record_function_call(var("SQRT", 2, 11), list({var("X", 2, 16), var("Y", 2, 19)}));
    EXPECT_EQ(printed(),
              "\nError near line 2 col 16: intrinsic function used with wrong number of arguments:  SQRT");
    EXPECT_EQ(file_error_count, 1u);
}

TEST_F(Refs, VariableTurnedFunctionKeepsItsType)
{
    declare_type(ident("K"), type_intg);
    record_function_call(var("K"), list({expr()}));
    const LocalSymbol *k = local("K");
    // The class half of the type byte changes to subprogram while the declared integer half stays.
    // Without a declaration the type half would be undefined, as for F above.
    EXPECT_EQ(k->type, type_byte(type_intg, class_subprog));
    EXPECT_TRUE(k->external);
    ASSERT_EQ(chain_length(k->info.toklist), 1);
}

TEST_F(Refs, DummyProcedureStaysLocal)
{
    // The name is a dummy argument, so the procedure behind it is not known here. The reference is
    // recorded on the local symbol, but no global entry is made.
    declare_argument(ident("F"));
    Token *args = list({expr(type_intg)});
    record_function_call(var("F"), args);
    const LocalSymbol *f = local("F");
    EXPECT_TRUE(f->external && f->dummy_arg);
    EXPECT_EQ(global("F"), nullptr);
    ASSERT_EQ(chain_length(f->info.toklist), 1);
    EXPECT_EQ(f->info.toklist->tokens, args->next);
}

TEST_F(Refs, StatementFunctionReferenceIsCheckedNotRecorded)
{
    Token *x = ident("X"), *y = ident("Y");
    x->tclass = y->tclass = type_byte(type_real, class_variable);
    define_stmt_function(ident("F"), list({x, y}));
    // The chain holds the definition's header. Keeping the pointer lets the test prove that a
    // reference neither pushes a new header nor replaces this one.
    const TokenListRecord *definition = local("F")->info.toklist;
    // One actual argument meets two formal ones. Unlike the intrinsic check, this message carries
    // the place of the function name, column 13, and not that of the list at column 15.
    record_function_call(var("F", 6, 13), list({expr(type_real, 6, 15)}));
    const LocalSymbol *f = local("F");
    EXPECT_EQ(storage_class(f->type), class_stmt_fun);
    EXPECT_TRUE(f->external && f->used && f->invoked_as_function);
    EXPECT_EQ(f->info.toklist, definition);
    EXPECT_EQ(global("F"), nullptr);
    EXPECT_EQ(printed(), "\nError near line 6 col 13: function invoked with incorrect number of arguments");
}

// ---- CALL ----

TEST_F(Refs, CallRecordsASubroutine)
{
    // CALL SUB(X, A(I)): the parser marks each bare-name argument first.
    Token *x = var("X", 2, 16), *element = var("A", 2, 19, 0);
    for (Token *a : {x, element}) {
        mark_actual_argument(a);
        mark_used(a);
    }
    Token *args = list({x, element});
    record_subroutine_call(ident("SUB", 2, 11), args);

    EXPECT_EQ(usage(local("X")), (Usage{true, true, false, false}));
    EXPECT_EQ(usage(local("A")), (Usage{true, true, false, false}));
    const LocalSymbol *s = local("SUB");
    EXPECT_EQ(s->type, type_byte(type_subr, class_subprog));
    EXPECT_TRUE(s->external && s->used);
    EXPECT_FALSE(s->invoked_as_function);
    EXPECT_EQ(effective_type(s), type_subr);
    EXPECT_NE(global("SUB"), nullptr);
    ASSERT_EQ(chain_length(s->info.toklist), 1);
    EXPECT_EQ(s->info.toklist->tokens, args->next);
    EXPECT_EQ(s->info.toklist->line, 2u);

    // CALL SUB without a list: a header with no list, in front.
    record_subroutine_call(ident("SUB", 3, 11), nullptr);
    // Each CALL adds its own header, so the chain holds both calls with the latest in front. A
    // call without a list still counts and is stored with null tokens.
    ASSERT_EQ(chain_length(s->info.toklist), 2);
    EXPECT_EQ(s->info.toklist->tokens, nullptr);
    EXPECT_EQ(s->info.toklist->line, 3u);
    EXPECT_EQ(printed(), "");
}

TEST_F(Refs, CallMakesAnyNameASubprogram)
{
    declare_type(ident("K"), type_intg);
    // The lambda builds the dimension token in place and returns the kept pointer, so the token
    // outlives the lambda.
    declare_dimensions(ident("A"), [&] {
        Token d{};
        d.tclass = 1;
        d.subclass = 10;
        return keep(d);
    }());
    declare_external(ident("S"));
    for (const char *n : {"K", "A", "S"})
        record_subroutine_call(ident(n), nullptr);

    // K keeps its declared integer type, while A and S had no type and become type_subr. In all
    // three the class half turns into subprogram, whatever the name was before.
    EXPECT_EQ(local("K")->type, type_byte(type_intg, class_subprog));
    // The dimension word and the EXTERNAL header of an untyped name go;
    // only the call's header is left.
    EXPECT_EQ(local("A")->type, type_byte(type_subr, class_subprog));
    EXPECT_EQ(local("S")->type, type_byte(type_subr, class_subprog));
    for (const char *n : {"K", "A", "S"}) {
        const LocalSymbol *e = local(n);
        EXPECT_TRUE(e->external && e->used) << n;
        EXPECT_NE(global(n), nullptr) << n;
        ASSERT_EQ(chain_length(e->info.toklist), 1) << n;
        EXPECT_FALSE(e->info.toklist->declared_external) << n;
        EXPECT_EQ(e->info.toklist->tokens, nullptr) << n;
    }
}

TEST_F(Refs, CallOfAnIntrinsicIsCheckedAsAReference)
{
    declare_intrinsic(ident("SIN"));
    // Without a list there are no arguments to count and no list position, so the message falls
    // back on the place of the name, column 12.
    record_subroutine_call(ident("SIN", 4, 12), nullptr);
    EXPECT_EQ(printed(),
              "\nError near line 4 col 12: intrinsic function used with wrong number of arguments:  SIN");
    const LocalSymbol *s = local("SIN");
    EXPECT_TRUE(s->intrinsic && s->used);
    EXPECT_FALSE(s->external);
    EXPECT_EQ(s->info.intrinsic, find_intrinsic("SIN"));
    EXPECT_EQ(global("SIN"), nullptr);

    // With its one argument it passes.
    record_subroutine_call(ident("SIN", 5, 12), list({var("X", 5, 16)}));
    EXPECT_EQ(printed(), "");
}

TEST_F(Refs, CallOfADummyProcedureStaysLocal)
{
    declare_argument(ident("P"));
    record_subroutine_call(ident("P"), nullptr);
    EXPECT_TRUE(local("P")->external);
    EXPECT_EQ(global("P"), nullptr);
    EXPECT_EQ(chain_length(local("P")->info.toklist), 1);
}

// ---- Checks at references ----

TEST_F(Refs, SubscriptCountMustMatchTheDimensions)
{
    Token d{};
    d.tclass = 1;
    d.subclass = 10;
    // The 1 in tclass is the number of dimensions that the check goes by: one subscript passes
    // below and two do not.
    declare_dimensions(ident("A"), keep(d));
    check_subscripts(var("A", 3, 7, 0), list({var("I", 3, 9)}));
    EXPECT_EQ(printed(), "");
    // The error is placed at column 9, the first subscript, because the list carries that
    // position; the array name itself is at column 7.
    check_subscripts(var("A", 3, 7, 0), list({var("I", 3, 9), expr(type_intg, 3, 11)}));
    EXPECT_EQ(printed(), "\nError near line 3 col 9: array A referenced with wrong no. of subscripts");
    EXPECT_EQ(file_error_count, 1u);
}

TEST_F(Refs, SubscriptsOfAnUndeclaredArrayGoToStandardError)
{
    // This message goes to standard error and not to the output that printed() reads, so capturing
    // has to start before the call. The check carries on after complaining and leaves a symbol for
    // Q.
    testing::internal::CaptureStderr();
    check_subscripts(var("Q", 3, 7, 0), list({var("I", 3, 9)}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nOops -- undeclared variable Q has dim info");
    EXPECT_NE(local("Q"), nullptr);
    EXPECT_EQ(printed(), "");
}

TEST_F(Refs, NamelistReadSetsAndWriteUses)
{
    define_namelist(ident("G"), list({var("X"), var("Y")}));
    // The definition alone marked nothing, so this WRITE is the first use of X and Y and flags
    // both as used before set. The READ after it sets and assigns them without lifting that flag.
    check_namelist_io(var("G"), tok_WRITE);
    EXPECT_EQ(usage(local("X")), (Usage{true, false, false, true}));
    check_namelist_io(var("G"), tok_READ);
    EXPECT_EQ(usage(local("X")), (Usage{true, true, true, true}));
    EXPECT_EQ(usage(local("Y")), (Usage{true, true, true, true}));

    testing::internal::CaptureStderr();
    // H was never defined as a namelist. After the complaint it is turned into one, so its type
    // byte holds the namelist type and class.
    check_namelist_io(var("H"), tok_READ);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nOops -- undeclared identifier H is a namelist");
    EXPECT_EQ(local("H")->type, type_byte(type_naml, class_namelist));
}

TEST_F(Refs, AssignAndAssignedGotoWantAnIntegerVariable)
{
    declare_type(ident("L"), type_real);
    check_assign_variable(var("L", 2, 20));
    EXPECT_EQ(printed(), "\nError near line 2 col 20: Variable must be an integer:  L");
    check_assigned_goto_variable(ident("L", 3, 13));
    EXPECT_EQ(printed(), "\nError near line 3 col 13: Variable must be an integer:  L");
    EXPECT_EQ(file_error_count, 2u);
    // A wrong type does not stop the marking. ASSIGN set L without assigning it, and the GOTO then
    // used it; as the set came first, used_before_set stays off.
    EXPECT_EQ(usage(local("L")), (Usage{true, true, false, false}));

    // Implicitly integer, or first mentioned here: no message.
    check_assign_variable(var("N"));
    // X would be real by its letter, yet it passes because it has no symbol at this point. The
    // token's own type plays no part either: var types N as real and N passes too.
    check_assign_variable(var("X"));
    check_assigned_goto_variable(ident("Z"));
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(usage(local("X")), (Usage{false, true, false, false}));
    EXPECT_EQ(usage(local("Z")), (Usage{true, false, false, true}));
}

TEST_F(Refs, AssignSetsTheWholeRing)
{
    equivalence_pair(ident("I"), ident("J"));
    check_assign_variable(var("I"));
    // J was never named in the ASSIGN and gets the mark through the ring. As with an actual
    // argument, assigned stays off.
    EXPECT_EQ(usage(local("J")), (Usage{false, true, false, false}));
}

// ---- RETURN ----

TEST_F(Refs, ReturnIsAnErrorOutsideSubprograms)
{
    struct Case {
        const char *what;
        int type;  // module header, or -1 for none
    } cases[] = {{"main", type_prog}, {"block data", type_data}, {"no module", -1}};
    for (const Case &c : cases) {
        // M is defined afresh in each case, so the symbol left by the previous kind of module has
        // to go first.
        clear_local_tables();
        int module = NO_MODULE;
        if (c.type >= 0) {
            Token *name = ident("M");
            // The module is defined before mark_module_name is called, and the int that returns is
            // what check_return takes to look up the kind of module. NO_MODULE is passed when
            // there was no header at all.
            define_module(c.type, name, nullptr);
            module = mark_module_name(name);
        }
        check_return(module, word(tok_RETURN, 8, 7));
        EXPECT_EQ(printed(), "\nError near line 8 col 7: You cannot have a RETURN statement here!") << c.what;
        // An END word in the same places is quiet: outside subprograms only a written RETURN is an
        // error.
        check_return(module, word(tok_END, 9, 7));
        EXPECT_EQ(printed(), "") << c.what;
    }
}

TEST_F(Refs, SubroutineReturnIsQuiet)
{
    Token *name = ident("S");
    define_module(type_subr, name, nullptr);
    check_return(mark_module_name(name), word(tok_RETURN, 8, 7));
    EXPECT_EQ(printed(), "");
}

TEST_F(Refs, FunctionResultsMustBeSetByReturn)
{
    Token *name = ident("F");
    define_module(type_undf, name, nullptr);
    int module = mark_module_name(name);
    // Tying E to the module makes it a second result name. Both names are tested at a RETURN, and
    // the warnings come in the order module name, then entry.
    define_entry(ident("E"), nullptr, module);
    mark_used(var("X"));  // an ordinary variable left unset is no concern here

    check_return(module, word(tok_RETURN, 8, 7));
    EXPECT_EQ(printed(), "\nWarning near line 8 col 7: F not set when RETURN encountered"
                         "\nWarning near line 8 col 7: E not set when RETURN encountered");
    EXPECT_EQ(file_warning_count, 2u);

    // Once F is set, just E is reported. The word is END this time, which shows that inside a
    // function the end of the module is checked like a RETURN.
    mark_set(var("F"));
    check_return(module, word(tok_END, 9, 7));
    EXPECT_EQ(printed(), "\nWarning near line 9 col 7: E not set when RETURN encountered");
}

}  // namespace
