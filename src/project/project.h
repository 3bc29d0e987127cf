// Project files: a compact text summary of the global information that one
// source file contributes (subprogram definitions and invocations with their
// argument lists, common block declarations), which a later run reads in
// place of the source.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "base/run.h"

// Writes the file section of the source file just checked; nothing when the
// stream is none.
void write_project_file(FILE *stream = project_stream);
// Merges every file section of the stream into the global table, then
// clears the local tables.  Malformed input ends the process with status 1.
void read_project_file(FILE *stream = source_stream);
// As before the first project file of a run (the stream is the driver's).
void reset_project_reader();

// A name or file name as the one word that stands for it in a project file,
// and back: white space is written as %20, %09, %0A, %0B, %0C or %0D, and a
// '%' as %25 where it would otherwise start one of these; any other text
// stands for itself.
std::string encode_project_word(std::string_view text);
std::string decode_project_word(std::string_view word);
