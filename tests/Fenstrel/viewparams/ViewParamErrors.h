// Keeps the toolkit's reports for the test to read instead of raising them.
#pragma once

#include "platform/jt/JtErrorState.h"

#include <gtest/gtest.h>

#include <string>

class ViewParamErrors : public ::testing::Test {
protected:
    void SetUp() override {
        JtErrorState::setKeepErrors(true);
        JtErrorState::takeLastError();
    }
    void TearDown() override {
        JtErrorState::setKeepErrors(false);
        JtErrorState::takeLastError();
    }

    // The report kept last: its condition text and code, and that it came from the function.
    static void expectReport(const std::string& function, const std::string& message, int code) {
        auto error = JtErrorState::takeLastError();
        ASSERT_TRUE(error.has_value()) << "no report of " << message;
        EXPECT_EQ(error->function(), function);
        EXPECT_EQ(error->condition(), message);
        EXPECT_EQ(error->code(), code);
    }
    static void expectNoReport() {
        auto error = JtErrorState::takeLastError();
        EXPECT_FALSE(error.has_value()) << error->what();
    }
};
