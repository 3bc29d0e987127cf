// The project file reader and writer are not built yet: a project file given
// as input is read through and adds nothing, and nothing is written.
#include "project/project.h"

#include <cstdio>

#include "driver/driver.h"

void read_project_file()
{
    while (getc(source_stream) != EOF) {
    }
}

void write_project_file() {}
