/*
 * Windows: no socket is found, so every call returns false.
 */
#include "app/demo_http/connection_reset.h"

namespace app {

bool resetConnection(int, int) { return false; }

}  // namespace app
