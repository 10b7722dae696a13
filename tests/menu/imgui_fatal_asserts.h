// Dear ImGui's assertions end the process in every build type (the tests'
// own configuration of the library, through IMGUI_USER_CONFIG).
#pragma once

#include <cstdio>
#include <cstdlib>

#define IM_ASSERT(expression)                                                                                   \
    ((expression)                                                                                               \
         ? (void)0                                                                                              \
         : (std::fprintf(stderr, "Dear ImGui assertion failed: %s (%s:%d)\n", #expression, __FILE__, __LINE__), \
            std::abort()))
