#pragma once

#include <gtest/gtest.h>

#include "platform/base/Error.h"

// Runs action and checks that it fails with exactly message.
template <typename Action> void ExpectError(const std::string& message, Action action) {
    try {
        action();
        ADD_FAILURE() << "no error, expected \"" << message << "\"";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}
