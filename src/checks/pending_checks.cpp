// The cross-module passes are not built yet; the run's wrap-up calls these.
#include "checks/checks.h"

