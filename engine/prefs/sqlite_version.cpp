/*
 * Reports the version of the SQLite library in use at run time.
 */
#include <sqlite3.h>

#include "engine/platform/library_versions.h"

namespace engine {

std::string sqliteVersion() { return sqlite3_libversion(); }

}  // namespace engine
