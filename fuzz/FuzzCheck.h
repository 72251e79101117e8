#pragma once
// The one way a fuzz target reports a broken promise: what broke, the detail
// that shows it, then an abort, which libFuzzer saves as a crash.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace stacklet::fuzz {

inline void require(bool holds, const char* what, const std::string& detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n%s\n", what, detail.c_str());
    std::abort();
}

} // namespace stacklet::fuzz
