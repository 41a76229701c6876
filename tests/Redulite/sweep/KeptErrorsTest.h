// A fixture that keeps the toolkit's errors for the test to read instead of raising them.
#pragma once

#include "platform/jt/JtErrorState.h"

#include <gtest/gtest.h>

#include <string>

class KeptErrorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JtErrorState::setKeepErrors(true);
        JtErrorState::takeLastError();
    }
    void TearDown() override { JtErrorState::setKeepErrors(false); }

    static void expectError(const std::string& condition, int code) {
        const auto error = JtErrorState::takeLastError();
        ASSERT_TRUE(error.has_value()) << "no error kept, expected " << condition;
        EXPECT_NE(error->condition().find(condition), std::string::npos) << error->condition();
        EXPECT_EQ(error->code(), code) << error->condition();
    }
};
