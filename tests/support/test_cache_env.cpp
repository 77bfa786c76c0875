// Compiled into every test program: the pictures the tests (and the games they start) paint are kept in the build
// tree, so a test never writes into the user's own cache, whether CTest or a person starts it.
#include <cstdlib>

namespace {
const bool kTestCacheSet = [] { return setenv("XDG_CACHE_HOME", SCREWFALL_TEST_CACHE_DIR, 1) == 0; }();
}  // namespace
