// Compiled against an area's core only: the build must refuse it, as the data layer keeps the
// server engine's library to itself.
#include "maintenance/DatabaseUpgrades.h"

#include <libpq-fe.h>

int version() {
    return PQlibVersion();
}
