// Must not compile: Write_Error's values are checked against its format.
#include "engine/error_log.h"

int misuse() { return Write_Error("\npixel format = %d", "sixteen"); }
