/*
 * Copies picked graphics of a station to the static clipboard and checks what it accepts, holds
 * and notes. The first copy into an empty clipboard decides whether it holds whole groups or
 * parts, and the other kind is refused until it is cleared. The clipboard outlives a test, so the
 * fixture empties it before and after each one.
 */
#include "Korvant3D/scene/GraphicsClipboard.h"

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

#include <string>

namespace {

// A station with two boxes in its default group.
class CopyingGraphics : public StationGraphicsTest {
protected:
    void SetUp() override {
        GraphicsClipboard::clear();
        StationGraphicsTest::SetUp();
        station->setName("Press");
        group = getDefaultGraphicGroup(*station->sceneNode());
        for (const JtRef<JtTriStripSet>& box : boxes)
            group->appendChild(box);
    }
    void TearDown() override {
        GraphicsClipboard::clear();
        StationGraphicsTest::TearDown();
    }

    KvGraphic* group = nullptr;
    // The fixture keeps its own references, so the originals can be compared with the copies.
    const JtRef<JtTriStripSet> boxes[2] = {boxShape({0, 0, 0}, {1, 1, 1}),
                                           boxShape({2, 0, 0}, {3, 1, 1})};
};

TEST_F(CopyingGraphics, TheClipboardHoldsOneKindAtATimeAndNotesWhatItCopied) {
    std::string record;
    EXPECT_FALSE(GraphicsClipboard::copyPickedGraphic(pathTo({}), &record)) << "an object";
    EXPECT_TRUE(GraphicsClipboard::empty());

    EXPECT_TRUE(GraphicsClipboard::copyPickedGraphic(pathTo({group}), &record));
    EXPECT_TRUE(GraphicsClipboard::holdsGroups());
    EXPECT_FALSE(GraphicsClipboard::copyPickedGraphic(pathTo({group, boxes[0].get()}), &record))
        << "a part does not join groups";
    EXPECT_TRUE(GraphicsClipboard::copyPickedGraphic(pathTo({group}), nullptr));
    // The group was copied twice, and the refused part added nothing.
    EXPECT_EQ(GraphicsClipboard::group().numChildren(), 2);
    // Neither the refused copy nor the one without a record changed the text.
    EXPECT_EQ(record, getPathText(pathTo({group})));

    // Emptied, it takes the other kind.
    GraphicsClipboard::clear();
    EXPECT_FALSE(GraphicsClipboard::holdsGroups());
    record.clear();
    for (const JtRef<JtTriStripSet>& box : boxes)
        EXPECT_TRUE(GraphicsClipboard::copyPickedGraphic(pathTo({group, box.get()}), &record));
    EXPECT_FALSE(GraphicsClipboard::holdsGroups());
    EXPECT_FALSE(GraphicsClipboard::copyPickedGraphic(pathTo({group}), &record));
    ASSERT_EQ(GraphicsClipboard::group().numChildren(), 2);
    EXPECT_NE(GraphicsClipboard::group().child(0), boxes[0].get()) << "copies";
    // The paths follow in the order of copying, with a line break between them and none at the
    // end.
    EXPECT_EQ(record, getPathText(pathTo({group, boxes[0].get()})) + "\n" +
                          getPathText(pathTo({group, boxes[1].get()})));
    EXPECT_EQ(group->numChildren(), 2) << "the scene keeps what was copied";
}

} // namespace
