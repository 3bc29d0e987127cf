// Cross-module checks and reports run once after the last file.
#pragma once

void debug_dumps();
void call_tree_pass();
void check_common_blocks();
void check_subprograms();
