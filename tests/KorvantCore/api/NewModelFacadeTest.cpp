// The facade makes a new model only while none is loaded.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/NewModelTestFixture.h"

#include <gtest/gtest.h>

namespace {

// NewModel answers true only when it made the model, so the second call's false is the refusal.
// The path lookup shows that the new model already holds its Frame with an EventController, not
// merely a loaded flag.
TEST_F(NewModelTest, TheFacadeMakesANewModelOnlyWhileNoneIsLoaded) {
    VantrixAPI& facade = *VantrixAPI::Vantrix();
    EXPECT_TRUE(facade.IsNewModelEnable());
    EXPECT_FALSE(facade.IsModelLoaded());
    ASSERT_TRUE(facade.NewModel());
    EXPECT_TRUE(facade.IsModelLoaded());
    EXPECT_FALSE(facade.IsNewModelEnable());
    EXPECT_NE(PathVar::findObjectByPath(".Models.Frame.EventController"), nullptr);
    EXPECT_FALSE(facade.NewModel());
}

} // namespace
