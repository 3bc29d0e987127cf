// The parser reports each statement's facts and the end of each module
// through hooks; this fills them in with the rooms above it.
#pragma once

// Before the first file, after the --check checks are configured.
void install_parser_hooks();
