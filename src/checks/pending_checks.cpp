// The cross-module passes are not built yet; the run's wrap-up calls these.
#include "checks/checks.h"

void debug_dumps() {}
void check_common_blocks() {}
