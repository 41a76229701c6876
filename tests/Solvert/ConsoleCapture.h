// What a call writes on the console, caught while it runs, beside the call's result; checks
// come after, so that their own failure messages are not caught with it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

template <typename Call> auto withConsole(Call call) {
    testing::internal::CaptureStdout();
    auto result = call();
    return std::pair{result, testing::internal::GetCapturedStdout()};
}
