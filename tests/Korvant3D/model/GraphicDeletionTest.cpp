#include "Korvant3D/model/GraphicDeletion.h"

#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/model/StationGraphicsTest.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

namespace {

// A station with a box in its default group and a group "Parts" holding a box.
class DeletingGraphics : public StationGraphicsTest {
protected:
    void SetUp() override {
        StationGraphicsTest::SetUp();
        getDefaultGraphicGroup(*station->sceneNode())->appendChild(box);
        parts = getOrCreateGraphicGroup(*station->sceneNode(), JtString("Parts"));
        parts->setGraphicFlag(KvGraphic::visible, true);
        parts->appendChild(partBox);
    }

    KvGraphic* parts = nullptr;
    const JtRef<JtTriStripSet> box = boxShape({0, 0, 0}, {1, 1, 1});
    const JtRef<JtTriStripSet> partBox = boxShape({2, 0, 0}, {3, 1, 1});
};

TEST_F(DeletingGraphics, APartLeavesItsGroupAndAGroupItsObject) {
    EXPECT_FALSE(GraphicDeletion::deleteGraphicAtPath(pathTo({}))) << "the object itself";
    KvPath unowned;
    unowned.append(JtRef<JtNode>(parts));
    unowned.append(JtRef<JtNode>(partBox.get()));
    EXPECT_FALSE(GraphicDeletion::deleteGraphicAtPath(unowned)) << "into no object";
    EXPECT_EQ(parts->numChildren(), 1);

    EXPECT_TRUE(GraphicDeletion::deleteGraphicAtPath(
        pathTo({getDefaultGraphicGroup(*station->sceneNode()), box.get()})));
    EXPECT_EQ(getDefaultGraphicGroup(*station->sceneNode())->numChildren(), 0);

    const JtRef<KvGraphic> kept(parts);
    EXPECT_TRUE(GraphicDeletion::deleteGraphicAtPath(pathTo({parts})));
    EXPECT_EQ(station->sceneNode()->findChild(parts), -1);
    EXPECT_EQ(findGraphicGroup(*station->sceneNode(), JtString("Parts")), nullptr);
}

} // namespace
