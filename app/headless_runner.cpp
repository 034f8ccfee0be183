#include "app/headless_runner.h"
namespace app {
int runHeadless(const Options&) { return 0; }
}
