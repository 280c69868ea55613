#pragma once
// An invariant of a fuzz target: when it is broken, which one, then the crash that keeps the input.

#include <cstdio>
#include <cstdlib>

#define CHECK(holds)                                                                               \
    do {                                                                                           \
        if (!(holds)) {                                                                            \
            std::fprintf(stderr, "broken at line %d: %s\n", __LINE__, #holds);                     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
