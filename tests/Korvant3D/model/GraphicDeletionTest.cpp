/*
 * Checks the deletion of a graphic given by its path in the scene: a part leaves its group, a
 * group leaves its object, and a path that names no graphic or leads into no object is refused.
 * The tests delete through paths and then read child counts, groups and creation parameters to see
 * what changed.
 */
#include "Korvant3D/model/GraphicDeletion.h"

#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/FactoryWallsCreationParameters.h"
#include "Korvant3D/scene/FenceCreationParameters.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/model/StationGraphicsTest.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A station with a box in its default group and a group "Parts" holding a box.
class DeletingGraphics : public StationGraphicsTest {
protected:
    void SetUp() override {
        // The base class goes first, because the lines below already use the station.
        StationGraphicsTest::SetUp();
        getDefaultGraphicGroup(*station->sceneNode())->appendChild(box);
        parts = getOrCreateGraphicGroup(*station->sceneNode(), JtString("Parts"));
        parts->setGraphicFlag(KvGraphic::visible, true);
        parts->appendChild(partBox);
    }

    KvGraphic* parts = nullptr;
    // Both shapes are built with the fixture, before SetUp() hangs them into the groups, and the
    // references keep them usable after they leave those groups.
    const JtRef<JtTriStripSet> box = boxShape({0, 0, 0}, {1, 1, 1});
    const JtRef<JtTriStripSet> partBox = boxShape({2, 0, 0}, {3, 1, 1});
};

TEST_F(DeletingGraphics, APartLeavesItsGroupAndAGroupItsObject) {
    EXPECT_FALSE(GraphicDeletion::deleteGraphicAtPath(pathTo({}))) << "the object itself";
    // This path starts at the group, with no object above it that the group could be removed from.
    KvPath unowned;
    unowned.append(JtRef<JtNode>(parts));
    unowned.append(JtRef<JtNode>(partBox.get()));
    EXPECT_FALSE(GraphicDeletion::deleteGraphicAtPath(unowned)) << "into no object";
    // A refused deletion must leave the group as it was.
    EXPECT_EQ(parts->numChildren(), 1);

    EXPECT_TRUE(GraphicDeletion::deleteGraphicAtPath(
        pathTo({getDefaultGraphicGroup(*station->sceneNode()), box.get()})));
    EXPECT_EQ(getDefaultGraphicGroup(*station->sceneNode())->numChildren(), 0);

    // The pointer parts is still used after the deletion, so this reference keeps the group alive.
    const JtRef<KvGraphic> kept(parts);
    EXPECT_TRUE(GraphicDeletion::deleteGraphicAtPath(pathTo({parts})));
    EXPECT_EQ(station->sceneNode()->findChild(parts), -1);
    EXPECT_EQ(findGraphicGroup(*station->sceneNode(), JtString("Parts")), nullptr);
}

// The flag kept tells whether the creation parameters are expected to remain after a part was
// deleted.
struct GeneratedCase {
    const char* what;
    JtRef<GraphicCreationParameters> parameters;
    bool kept;
};

// Every way of deleting a graphic (Delete, Cut, the structure dialog) goes through here.
TEST_F(DeletingGraphics, APartTakenOutOfGeneratedWallsDropsTheirParameters) {
    const GeneratedCase cases[] = {
        {"fence",
         JtRef<GraphicCreationParameters>(
             new FenceCreationParameters({3, 0, 1}, false, false, {}, {}, {}, {})),
         false},
        {"factory walls",
         JtRef<GraphicCreationParameters>(new FactoryWallsCreationParameters(
             {10, 8, 4, 0.2}, std::nullopt, std::nullopt, std::nullopt)),
         false},
        {"box", JtRef<GraphicCreationParameters>(new BoxCreationParameters({1, 2, 3})), true},
    };
    for (const GeneratedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The panel lies two levels below the node with the parameters (generated, segment,
        // panel), so the deletion has to look further up than the direct parent.
        const JtRef<JtGroup> generated(new JtGroup);
        const JtRef<JtGroup> segment(new JtGroup);
        const JtRef<JtTriStripSet> panel = boxShape({0, 0, 0}, {1, 1, 1});
        generated->appendChild(segment);
        segment->appendChild(panel);
        // If the parameters were not attached, the cases that expect them to be dropped would pass
        // without testing anything.
        ASSERT_TRUE(setGraphicCreationParameters(*generated, c.parameters.get()));
        parts->appendChild(generated);

        EXPECT_TRUE(GraphicDeletion::deleteGraphicAtPath(
            pathTo({parts, generated.get(), segment.get(), panel.get()})));
        // Only the panel goes; the emptied segment stays.
        EXPECT_EQ(segment->numChildren(), 0);
        // Fence and factory walls lose their parameters, while the box keeps them.
        EXPECT_EQ(getGraphicCreationParameters(*generated) != nullptr, c.kept);
    }
}

} // namespace
