#pragma once
// The seeded fuzz tests' sequence and length: VELMORA_FUZZ_SEED starts another sequence of
// inputs, VELMORA_FUZZ_RUNS makes it longer or shorter than the test's own default.
#include <cstdlib>

namespace velmora::testing {

inline unsigned FuzzSeed(unsigned fallback)
{
    const char* text = std::getenv("VELMORA_FUZZ_SEED");
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

inline int FuzzRuns(int fallback)
{
    const char* text = std::getenv("VELMORA_FUZZ_RUNS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

}  // namespace velmora::testing
