// Project files: a compact summary of one source file's global information.
#pragma once

// Merges the project file on source_stream into the global table.
void read_project_file();
// Writes the current source file's global information to project_stream.
void write_project_file();
