#pragma once
// A broken property ends the run the way a crash does, so libFuzzer keeps the input;
// the message says which property it was.

#include <cstdio>
#include <cstdlib>

namespace tarvik::fuzz {

inline void Check(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

}  // namespace tarvik::fuzz
