// libFuzzer target: see fuzz/targets.h.
#include "fuzz/targets.h"

// fontconfig keeps its caches for the life of the process by design.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::settings(data, size);
    return 0;
}
