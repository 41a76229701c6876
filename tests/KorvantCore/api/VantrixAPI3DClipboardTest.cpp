/*
 * Tests the clipboard that the 3D view shares with the core: objects are pasted out of the
 * clipboard folder into a target, or gathered in a copy list and then put into that folder. Each
 * test fills the folder or the list itself and then looks at the children of the target and of the
 * clipboard. The folder and the recorded origin frame are shared by the whole process, so the
 * fixture clears both after each test. A null result of a paste means that it was refused or had
 * nothing to paste, which differs from an empty list.
 */
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/frames/FrameClipboard.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The clipboard folder lives beside the model: made before the test counts its objects and
// emptied after it.
class ClipboardFor3D : public ObjectModelTest {
protected:
    void SetUp() override {
        Palete::ensureClipboardFolder();
        ObjectModelTest::SetUp();
        target = folder(root, "Target");
    }
    void TearDown() override {
        VantrixAPI3D::resetClipboard();
        // The recorded origin may be a frame of this test's model, so it is cleared before the
        // base class's tear-down.
        VantrixAPI3D::setOriginOfClipboardContent(nullptr);
        ObjectModelTest::TearDown();
    }
    NwObjFolder& clipboard() const { return *Palete::clipboardFolder(); }

    NwObjFolder* target = nullptr;
};

// The answer lists the copies, one for each of the two objects; the originals stay in the folder,
// so the same content can be pasted again.
TEST_F(ClipboardFor3D, APasteIntoAFolderCopiesEveryClipboardObject) {
    object(&clipboard(), "Part");
    object(&clipboard(), "Tool");
    const std::vector<NwObj*>* pasted = VantrixAPI3D::pasteClipboard(target);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->size(), 2u);
    EXPECT_EQ(target->childCount(), 2);
    EXPECT_EQ(clipboard().childCount(), 2) << "the clipboard keeps its objects";
}

// The clipboard holds an object here, so each null comes from the target and not from an empty
// clipboard.
TEST_F(ClipboardFor3D, NothingIsPastedIntoAnObjectThatIsNoContainerNorWithoutATarget) {
    object(&clipboard(), "Part");
    EXPECT_EQ(VantrixAPI3D::pasteClipboard(object(target, "Plain")), nullptr);
    EXPECT_EQ(VantrixAPI3D::pasteClipboard(nullptr), nullptr);
    EXPECT_EQ(VantrixAPI3D::multiPasteClipboard(nullptr, 2, {1, 0, 0}), nullptr);
}

// Three pastes of one object give three copies in a single list. Zero pastes into a valid target
// still answer a list, an empty one, so callers must tell it from null.
TEST_F(ClipboardFor3D, AMultiplePasteCollectsTheCopiesOfEveryPaste) {
    object(&clipboard(), "Part");
    const std::vector<NwObj*>* pasted = VantrixAPI3D::multiPasteClipboard(target, 3, {1, 0, 0});
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->size(), 3u);
    EXPECT_EQ(target->childCount(), 3);
    const std::vector<NwObj*>* none = VantrixAPI3D::multiPasteClipboard(target, 0, {1, 0, 0});
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

TEST_F(ClipboardFor3D, AMultiplePasteOfAnEmptyClipboardAnswersNone) {
    EXPECT_EQ(VantrixAPI3D::multiPasteClipboard(target, 2, {1, 0, 0}), nullptr);
}

TEST_F(ClipboardFor3D, AResetEmptiesTheClipboard) {
    object(&clipboard(), "Part");
    object(&clipboard(), "Tool");
    VantrixAPI3D::resetClipboard();
    EXPECT_EQ(clipboard().childCount(), 0);
}

// Only a frame is recorded. Passing another object does not keep the earlier frame but clears it,
// as the folder does here after the network.
TEST_F(ClipboardFor3D, TheOriginOfTheContentIsTheFrameItCameFrom) {
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    root->adopt(frame, false);
    VantrixAPI3D::setOriginOfClipboardContent(frame);
    EXPECT_EQ(FrameClipboard::sourceFrame(), frame);
    VantrixAPI3D::setOriginOfClipboardContent(target);
    EXPECT_EQ(FrameClipboard::sourceFrame(), nullptr) << "a folder is no frame";
}

// The first argument is the container, the second the object to go into it. A plain object takes
// nothing, and a null on either side is answered with false instead of being followed.
TEST_F(ClipboardFor3D, TheContainerDecidesWhatItAdopts) {
    NwObj* plain = object(target, "Plain");
    EXPECT_TRUE(VantrixAPI3D::canAdopt(root, plain));
    EXPECT_FALSE(VantrixAPI3D::canAdopt(plain, target));
    EXPECT_FALSE(VantrixAPI3D::canAdopt(nullptr, plain));
    EXPECT_FALSE(VantrixAPI3D::canAdopt(root, nullptr));
}

TEST_F(ClipboardFor3D, NoClassIsChosenInTheToolboxAtFirst) {
    EXPECT_EQ(VantrixAPI3D::getSelectedToolboxObject(), nullptr);
}

// The paths come out last added first, Tool before Part, with a line break between them and none
// at the end. The null added in between leaves no gap or empty line. The same text goes to the
// system clipboard as UTF-16, while the folder receives new objects under the old names and loses
// "Old".
TEST_F(ClipboardFor3D, TheCopyListGoesIntoTheClipboardAsCopiesWithItsPathsOnTheClipboard) {
    object(&clipboard(), "Old");
    NwObj* part = object(target, "Part");
    NwObj* tool = object(target, "Tool");
    VantrixAPI3D::addToCopylist(part);
    VantrixAPI3D::addToCopylist(nullptr);
    VantrixAPI3D::addToCopylist(tool);
    std::string paths;
    VantrixAPI3D::copyListToClipboard(false, &paths);
    ASSERT_EQ(clipboard().childCount(), 2) << "in place of what it held";
    EXPECT_NE(clipboard().findChild("Part"), nullptr);
    EXPECT_NE(clipboard().findChild("Tool"), nullptr);
    EXPECT_NE(clipboard().findChild("Part"), part);
    EXPECT_EQ(target->childCount(), 2) << "a copy leaves the objects";
    EXPECT_EQ(paths, ".Target.Tool\n.Target.Part");
    EXPECT_EQ(ClipboardProvider::current().text(), std::u16string(u".Target.Tool\n.Target.Part"));
    // The list was emptied: a second call has nothing to copy and keeps the clipboard.
    std::string none;
    VantrixAPI3D::copyListToClipboard(false, &none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(clipboard().childCount(), 2);
}

TEST_F(ClipboardFor3D, ACutOfTheCopyListTakesTheObjectsOutOfTheModel) {
    NwObj* part = object(target, "Part");
    // The link is taken before the cut because part is destroyed by it and may not be touched
    // afterwards. The link then answers null, which shows that the "Part" found in the clipboard
    // is a copy and not the moved original.
    ObjLink* link = part->getObjLink();
    VantrixAPI3D::addToCopylist(part);
    VantrixAPI3D::copyListToClipboard(true, nullptr);
    EXPECT_EQ(link->getOLObject(), nullptr);
    link->forgetIt();
    EXPECT_EQ(target->childCount(), 0);
    ASSERT_EQ(clipboard().childCount(), 1);
    EXPECT_STREQ(clipboard().childAt(0)->getName(), "Part");
}

TEST_F(ClipboardFor3D, AnObjectGoneBeforeTheCopyIsLeftOut) {
    NwObj* part = object(target, "Part");
    NwObj* tool = object(target, "Tool");
    VantrixAPI3D::addToCopylist(part);
    VantrixAPI3D::addToCopylist(tool);
    // The list must notice an object destroyed after it was added: the copy passes over it and
    // goes on with the rest, so Tool alone arrives.
    part->destroyNow();
    VantrixAPI3D::copyListToClipboard(false, nullptr);
    ASSERT_EQ(clipboard().childCount(), 1);
    EXPECT_STREQ(clipboard().childAt(0)->getName(), "Tool");
}

} // namespace
