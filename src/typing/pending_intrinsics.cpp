// The intrinsic function table is not built yet.
#include "typing/intrinsics.h"

unsigned long build_intrinsic_hash() { return 0; }
