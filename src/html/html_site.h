// The browsable report of a run: a static site of HTML pages that reads
// the findings and the global table after the cross-module checks.  Only
// the driver includes it.  Every text that comes from a source, a file name
// or a message is escaped on its way into a page; the pages load nothing
// from outside the site and run no script but their own.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// ---- Text (html_text.cpp) ----

// Text as HTML element content or a quoted attribute value, shown as
// itself: markup characters and quotes as references, control characters
// as their visible pictures (a tab stays), well-formed UTF-8 as it is
// (but the C1 control characters, as U+FFFD), any other byte above 127 as
// the Latin-1 character it would be (those without a printable one, 0x80
// to 0x9F, as U+FFFD).
std::string html_escaped(const std::string &text);
// The same, appended to `out`; the text lies in a 0-terminated buffer (a
// line of a file read whole).
void append_html_escaped(std::string &out, const char *text, size_t length);
// The same for element content only (never an attribute value): quotes
// and '>' are left as they are.
void append_html_content(std::string &out, const char *text, size_t length);

// The standard base64 encoding (RFC 4648, with padding).
std::string base64(const std::string &bytes);

// ---- The site (html_site.cpp) ----

// Whether the site may go into `dir`: it does not exist yet, or is an empty
// directory, or holds a site written by an earlier run (the marker file
// names it).  Otherwise a message on standard error says why not.
bool html_site_allowed(const std::string &dir);

// Writes the site into `dir` (made if missing) after the run's checks.
// Every file of it is an output of the run (base/outputs.h), claimed
// before any is written and renamed into place when the run ends; a file
// that is an input of the run is refused.  The command line is shown on
// the summary page.  False, after messages on standard error, when part of
// the site could not be written.
bool write_html_site(const std::string &dir, const std::vector<std::string> &command_line);
