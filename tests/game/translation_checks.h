// How much of a call on the translated path the interpreter ran. With the
// built-in image replaced (GUEST_IMAGE_VARIABLE) every machine interprets and
// there is nothing to check: the checks hold.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "guest_machine.h"

namespace quillfire_test {

// `call` ran exactly `interpreted` instructions in the interpreter; by
// default none, the routine and all it reaches being translated.
inline ::testing::AssertionResult ran_translated(const GuestCall& call, uint64_t interpreted = 0) {
    if (guest_image_replaced() || call.interpreted_instructions == interpreted) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << call.interpreted_instructions << " instructions ran in the interpreter, not "
                                         << interpreted;
}

}  // namespace quillfire_test
