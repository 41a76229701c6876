// The engine runs in a core that has started: the core numbers its classes and opens its name
// table before the engine's classes are numbered, as when the program loads the engine.
#include "KorvantCore/startup/CoreRegistration.h"

#include <gtest/gtest.h>

namespace {

class CoreStarted final : public ::testing::Environment {
public:
    void SetUp() override {
        if (!CoreRegistration::started())
            CoreRegistration::start();
    }
};

[[maybe_unused]] ::testing::Environment* const coreStarted =
    ::testing::AddGlobalTestEnvironment(new CoreStarted);

} // namespace
