// The findings in the forms that continuous-integration services show
// without an upload: GitHub workflow commands (annotations on the pull
// request), GitLab's code quality report (the merge request widget) and
// Checkstyle XML (Jenkins and the dashboards that read it).  They read the
// settled findings only, like the other formats.
#pragma once
#include <cstdio>
#include <string>

// One workflow command a finding: "::error file=F,line=L,...::MESSAGE".
void write_github(FILE *out);
// The code quality report: one JSON array of issues.
void write_gitlab(FILE *out);
// Checkstyle XML: a file element for each file, an error element for each
// finding in it.
void write_checkstyle(FILE *out);

// Escaping, for the tests: the value of a workflow command's property,
// and its message.
std::string github_property(const std::string &text);
std::string github_message(const std::string &text);
// Text as an XML attribute value: markup escaped, characters XML cannot
// hold replaced, bytes that are not UTF-8 replaced.
std::string xml_attribute(const std::string &text);
