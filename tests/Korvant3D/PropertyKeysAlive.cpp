// Every test starts with the engine's property keys alive, as a loaded engine has them; tests
// that end the engine leave them released behind them.
#include "Korvant3D/scene/NodePropertyKeys.h"

#include <gtest/gtest.h>

namespace {

class PropertyKeysAlive final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { initPropertyKeys(); }
};

class PropertyKeysListener final : public ::testing::Environment {
public:
    void SetUp() override {
        ::testing::UnitTest::GetInstance()->listeners().Append(new PropertyKeysAlive);
    }
};

[[maybe_unused]] ::testing::Environment* const propertyKeysListener =
    ::testing::AddGlobalTestEnvironment(new PropertyKeysListener);

} // namespace
