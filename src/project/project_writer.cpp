// The project file writer: the part of the global table that the source
// file just checked put there, as text.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/run.h"
#include "base/long_options.h"
#include "base/options.h"
#include "project/project.h"
#include "symtab/symtab.h"

// Lists and declarations of the current file stand at the head of their
// chains; they are told apart by the very text of the file's name, so that
// a file named twice on the command line counts as two files.
static bool of_this_file(const char *source_file) { return source_file == source_file_name; }

static bool defined_in_file(const ArgList *chain)
{
    for (const ArgList *l = chain; l && of_this_file(l->source_file); l = l->next)
        if (l->definition)
            return true;
    return false;
}

static bool invoked_in_file(const ArgList *chain)
{
    for (const ArgList *l = chain; l && of_this_file(l->source_file); l = l->next)
        if (l->invocation || l->argument)
            return true;
    return false;
}

static int decls_in_file(const ComList *chain)
{
    int n = 0;
    for (const ComList *d = chain; d && of_this_file(d->source_file); d = d->next)
        ++n;
    return n;
}

static int bit(unsigned flag) { return flag ? 1 : 0; }

// A section written under the legacy dialect says so on its file line and
// ends each line that holds a type with " bytes N": the bytes of the type
// (its length for character, -1 assumed, -2 not known) in full, so that a
// run with other default sizes reads the same sizes back.
static void write_bytes(int type, int32_t size, FILE *out)
{
    if (!legacy_dialect())
        return;
    int t = data_type(type);
    int32_t bytes = t >= type_intg && t <= type_char ? (size == SIZE_DEFAULT ? default_size(t) : size) : 0;
    fprintf(out, " bytes %d", (int)bytes);
}

static void end_line(int type, int32_t size, FILE *out)
{
    write_bytes(type, size, out);
    fputs("\n", out);
}

// A name or file name as the reader will take it back: one word.
static std::string word(const char *text) { return encode_project_word(text); }

static void write_entry_header(const GlobalSymbol *g, FILE *out, const char *kind)
{
    fprintf(out, " %s %s class %d type %d flags %d %d %d %d %d 0 0 0\n", kind,
            word(g->name).c_str(), storage_class(g->type), data_type(g->type), bit(g->used),
            bit(g->set), bit(g->invoked_as_function), bit(g->declared_external), bit(g->library));
}

static void write_argument(const ArgListItem *a, int position, FILE *out)
{
    int c = storage_class(a->type), t = data_type(a->type);
    // Only variables of the computational types have a meaningful shape.
    bool shaped = c == class_variable && t <= type_holl;
    fprintf(out, " arg %d class %d type %d dims %d size %d flags %d %d %d %d %d %d %d 0",
            position, c, t, shaped ? (int)dim_count(a->dims) : 0,
            shaped ? (int)dim_size(a->dims) : 0, bit(a->lvalue), bit(a->set), bit(a->assigned),
            bit(a->used_before_set), bit(a->array), bit(a->array_element),
            bit(a->declared_external));
    end_line(a->type, a->size, out);
}

static void write_list(const ArgList *l, FILE *out)
{
    fputs(l->definition ? " defn\n" : " call\n", out);
    fprintf(out, " module %s file %s line %d class %d type %d flags %d %d %d %d",
            word(l->module->name).c_str(), word(l->file_name).c_str(), (int)l->line,
            storage_class(l->type), data_type(l->type), bit(l->definition), bit(l->invocation),
            bit(l->external), bit(l->argument));
    end_line(l->type, l->size, out);
    if (!l->definition && !l->invocation)
        return;
    fprintf(out, " args %d\n", l->arg_count);
    for (int i = 0; i < l->arg_count; ++i)
        write_argument(&l->args[i], i + 1, out);
}

// For a subprogram this file also defines, the other modules need only know
// that each invoking module calls it: one call record per module will do.
static void write_arg_lists(const GlobalSymbol *g, FILE *out, bool entry_pass, bool defined)
{
    const GlobalSymbol *last_module = nullptr;
    for (const ArgList *l = g->info.arglist; l && of_this_file(l->source_file); l = l->next) {
        if (entry_pass) {
            if (!l->definition)
                continue;
        } else {
            if (l->definition)
                continue;
            if (defined && (l->external || l->module == last_module))
                continue;
        }
        write_list(l, out);
        last_module = l->module;
    }
    fputs(" end\n", out);
}

static void write_common_decls(const GlobalSymbol *b, FILE *out)
{
    for (const ComList *d = b->info.comlist; d && of_this_file(d->source_file); d = d->next) {
        fprintf(out, " block %s class %d type %d\n", word(b->name).c_str(), storage_class(b->type),
                data_type(b->type));
        fprintf(out, " module %s file %s line %d flags %d\n", word(d->module->name).c_str(),
                word(d->file_name).c_str(), (int)d->line, (int)(int16_t)d->flags);
        fprintf(out, " vars %d\n", d->var_count);
        for (int i = 0; i < d->var_count; ++i) {
            const ComListItem *v = &d->vars[i];
            fprintf(out, " var %d class %d type %d dims %d size %d", i + 1,
                    storage_class(v->type), data_type(v->type), (int)dim_count(v->dims),
                    (int)dim_size(v->dims));
            end_line(v->type, v->size, out);
        }
        // A library's common blocks are taken to agree within it.
        if (opt_library)
            break;
    }
}

static bool is_subprogram(const GlobalSymbol *g)
{
    return storage_class(g->type) == class_subprog && g->info.arglist;
}

void write_project_file(FILE *out)
{
    if (!out)
        return;
    fprintf(out, "file %s", word(source_file_name).c_str());
    if (legacy_dialect())
        fputs(" std legacy", out);
    fputs("\n", out);

    // What each subprogram is to this file; a library's own subprograms are
    // never external to it.
    std::vector<bool> defined(global_symbol_count), external(global_symbol_count);
    int entries = 0, externals = 0;
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol *g = &global_symtab[i];
        defined[i] = external[i] = false;
        if (!is_subprogram(g))
            continue;
        defined[i] = defined_in_file(g->info.arglist);
        external[i] = invoked_in_file(g->info.arglist) && !(opt_library && defined[i]);
        entries += defined[i];
        externals += external[i];
    }

    fprintf(out, " entries %d\n", entries);
    for (int i = 0; i < global_symbol_count; ++i)
        if (defined[i]) {
            write_entry_header(&global_symtab[i], out, "entry");
            write_arg_lists(&global_symtab[i], out, true, true);
        }
    fputs("\n", out);

    fprintf(out, " externals %d\n", externals);
    for (int i = 0; i < global_symbol_count; ++i)
        if (external[i]) {
            write_entry_header(&global_symtab[i], out, "external");
            write_arg_lists(&global_symtab[i], out, false, defined[i]);
        }
    fputs("\n", out);

    int comblocks = 0;
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol *b = &global_symtab[i];
        if (storage_class(b->type) == class_common && b->info.comlist &&
            of_this_file(b->info.comlist->source_file))
            comblocks += opt_library ? 1 : decls_in_file(b->info.comlist);
    }
    fprintf(out, " comblocks %d\n", comblocks);
    for (int i = 0; i < global_symbol_count; ++i) {
        const GlobalSymbol *b = &global_symtab[i];
        if (storage_class(b->type) == class_common && b->info.comlist &&
            of_this_file(b->info.comlist->source_file))
            write_common_decls(b, out);
    }
    fputs("\n", out);
}
