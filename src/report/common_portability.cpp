// Common block layouts that depend on the machine's storage alignment:
// character and non-character variables in one block, and a variable
// whose type is longer than the one before it (it may need padding).
#include <cstdio>

#include "base/findings.h"
#include "base/messages.h"
#include "base/long_options.h"
#include "report/module_report.h"
#include "symtab/symtab.h"

// Under the legacy dialect with the real sizes of the types; a character
// item needs no alignment, whatever its length.
static int bytes_of(const ComListItem &item)
{
    int t = data_type(item.type);
    return legacy_dialect() && t != type_char ? item_bytes(t, item.size) : type_size_table[t];
}

// Prints at most one message for the block.
static void check_one_block(FILE *stream, const LocalSymbol *block, const ComList *list)
{
    if (list->var_count <= 0)
        return;
    int previous_size = bytes_of(list->vars[0]);
    bool has_char = false, has_other = false;
    for (int i = 0; i < list->var_count; ++i) {
        int t = data_type(list->vars[i].type);
        int size = bytes_of(list->vars[i]);
        (t == type_char ? has_char : has_other) = true;
        if (has_char && has_other) {
            std::string text = message_text(Msg::common_mixed_types, block->name, list->line,
                                            list->module->name);
            fputs(text.c_str(), stream);
            record_text(Msg::common_mixed_types, list->file_name, list->line, text,
                        list->module->name);
            return;
        }
        if (size > previous_size) {
            std::string text = message_text(Msg::common_alignment, block->name, list->line,
                                            list->module->name);
            fputs(text.c_str(), stream);
            record_text(Msg::common_alignment, list->file_name, list->line, text,
                        list->module->name);
            return;
        }
        previous_size = size;
    }
}

void check_common_portability(FILE *stream, LocalSymbol *const *blocks, int count)
{
    for (int i = 0; i < count; ++i)
        if (const ComList *list = blocks[i]->info.comlist)
            check_one_block(stream, blocks[i], list);
}
