// Directives to the checker written in comments of the source:
//   quibolt: ignore RULE[, RULE...]       this statement, or the next one
//   quibolt: ignore-file RULE[, RULE...]  every line of this file
// in any comment form (C, c, * or ! in column 1, a line whose first
// character is '!', or a '!' comment after the statement).  Read from the
// files by name once the run is over, apart from the reading of the
// program, so that they depend on nothing but the text of the file.
#pragma once
#include <string>
#include <vector>

struct Directive {
    unsigned line = 0;          // where it stands
    bool whole_file = false;    // ignore-file
    unsigned first = 0, last = 0;  // the lines it covers (whole_file: all)
    std::vector<std::string> rules;  // as written, in lower case
};

// The lines of a file as read now, without line ends (empty when it cannot
// be read).  Each file is read once.
const std::vector<std::string> &source_lines(const std::string &file);

// The directives of a file, in order of their lines.
const std::vector<Directive> &file_directives(const std::string &file);

// Forgets the lines and directives read: the next run reads the files anew.
void forget_file_texts();

// The directive a comment's text holds (the text after the comment
// character): false when it holds none.
bool parse_directive(const std::string &comment, Directive &d);
