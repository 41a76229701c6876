// The main of every test program: the environment each test expects, then GoogleTest.
// Each process gets a home and a settings folder of its own, so tests that run in parallel never
// share one.
#include "tests/support/StaleLibraryCheck.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

extern "C" const char* __asan_default_options() {
    // Tests check that exhausted memory raises; the sanitizer must let malloc return null.
    return "allocator_may_return_null=1";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

int main(int argc, char** argv) {
    if (!StaleLibraryCheck::programIsCurrent())
        return 1;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // What the system and Qt keep in the user's folders (settings, state, the file box's history)
    // goes to a home of the process's own; the folders of the freedesktop variables follow it. A
    // program given its settings folder keeps the folders it was given: a death test's child,
    // which ends without taking a home of its own away, or a run pointed at its settings by hand.
    std::optional<TempFolder> home;
    if (!std::getenv("KORVANT_CONFIG_DIR")) {
        home.emplace();
        setenv("HOME", home->path().c_str(), 1);
        for (const char* variable :
             {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            unsetenv(variable);
        const std::filesystem::path settings = *home / "settings";
        std::filesystem::create_directory(settings);
        setenv("KORVANT_CONFIG_DIR", settings.c_str(), 1);
    }
    testing::InitGoogleMock(&argc, argv);
    int result = RUN_ALL_TESTS();
    // A skipped test hides in CI behind a passing program: there every test must run.
    const char* ci = std::getenv("CI");
    int skipped = testing::UnitTest::GetInstance()->skipped_test_count();
    if (ci && std::string_view(ci) == "true" && skipped > 0) {
        std::cerr << skipped << " test(s) skipped; in CI (CI=true) a skip is a failure\n";
        result = 1;
    }
    return result;
}
