// A group that is to take new graphics: a visible one at once; a hidden one is shown, after the
// user agreed where the object's visible groups are its class's.
#include "Korvant3D/model/GraphicTarget.h"

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "tests/support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The class has a hidden group Parts and owns its visible list, while the heir has the same group
// and inherits the list. The two tests differ in just that ownership.
class GraphicTargetTest : public testing::Test {
protected:
    void SetUp() override {
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        cls = GraphObject::create<StationaryObject>(root, nullptr, 4);
        // Created before the heir, so that the heir finds the group to share; without the visible
        // flag it starts out hidden.
        getOrCreateGraphicGroup(*cls->sceneNode(), JtString("Parts"));
        heir = GraphObject::create<StationaryObject>(root, cls, 0);
    }
    void TearDown() override { root->deleteObject(); }

    static KvGraphic* parts(GraphObject* object) {
        return findGraphicGroup(*object->sceneNode(), JtString("Parts"));
    }

    GraphObject* root = nullptr;
    GraphObject* cls = nullptr;
    GraphObject* heir = nullptr;
};

TEST_F(GraphicTargetTest, AVisibleGroupIsTakenAndAHiddenOneOfOwnSettingsShownWithoutAQuestion) {
    KvGraphic* group = getDefaultGraphicGroup(*cls->sceneNode());
    ASSERT_TRUE(group->hasGraphicFlag(KvGraphic::visible));
    EXPECT_TRUE(GraphicTarget::accept(*cls, *group));
    ASSERT_TRUE(cls->attribute(GraphObject::visibleGraphicsAttribute)->hasFlag(Attribute::owned));
    KvGraphic* hidden = parts(cls);
    ASSERT_FALSE(hidden->hasGraphicFlag(KvGraphic::visible));
    // Accepting changes the group: it becomes visible and its name appears among the visible
    // groups, not merely a yes as result.
    EXPECT_TRUE(GraphicTarget::accept(*cls, *hidden));
    EXPECT_TRUE(hidden->hasGraphicFlag(KvGraphic::visible));
    const std::vector<std::string> visible = listVisibleGraphicGroups(*cls->sceneNode());
    EXPECT_NE(std::find(visible.begin(), visible.end(), "Parts"), visible.end());
}

TEST_F(GraphicTargetTest, AHiddenGroupOfInheritedSettingsIsShownOnlyWhenTheUserAgrees) {
    ScreenPresumed screen;
    ASSERT_FALSE(heir->attribute(GraphObject::visibleGraphicsAttribute)->hasFlag(Attribute::owned));
    KvGraphic* hidden = parts(heir);
    ASSERT_NE(hidden, nullptr);
    std::string question;
    // Set up before accept is called, because the call waits for the answer to the box and the
    // test could not press a button afterwards.
    whenBoxShows([&question](QMessageBox& box) {
        question = box.text().toStdString();
        press(box, "Cancel");
    });
    EXPECT_FALSE(GraphicTarget::accept(*heir, *hidden));
    // A position of 0 means that the question begins with this text; what follows it is left open.
    EXPECT_EQ(question.rfind("You are about to insert a graphic into a currently not visible", 0),
              0u);
    // Cancel leaves the group hidden, so the second attempt below starts from the same state and
    // asks again.
    EXPECT_FALSE(hidden->hasGraphicFlag(KvGraphic::visible));

    whenBoxShows([](QMessageBox& box) { press(box, "OK"); });
    EXPECT_TRUE(GraphicTarget::accept(*heir, *hidden));
    // The group is looked up by name again instead of relying on the pointer from before the
    // change.
    EXPECT_TRUE(parts(heir)->hasGraphicFlag(KvGraphic::visible));
}

} // namespace
