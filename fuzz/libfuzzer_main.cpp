// libFuzzer entry of one target; the build compiles this file once per target with SCREWFALL_FUZZ_TARGET set to
// the FuzzTargets member it runs.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_targets.h"

#ifndef SCREWFALL_FUZZ_TARGET
#error "SCREWFALL_FUZZ_TARGET names the FuzzTargets function this program runs"
#endif

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzTargets::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::FuzzTargets::SCREWFALL_FUZZ_TARGET(data, size);
}
