// Linked into a test program of windows: the core's windows are installed before its first
// test, as the facade's start installs them in the program.
#include "KorvantCore/startup/ui/CoreWindows.h"

#include <gtest/gtest.h>

namespace {

class CoreWindowsInstalled : public testing::Environment {
public:
    void SetUp() override { CoreWindows::install(); }
};

[[maybe_unused]] testing::Environment* const installed =
    testing::AddGlobalTestEnvironment(new CoreWindowsInstalled);

} // namespace
