#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/frames/FrameClipboard.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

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
        VantrixAPI3D::setOriginOfClipboardContent(nullptr);
        ObjectModelTest::TearDown();
    }
    NwObjFolder& clipboard() const { return *Palete::clipboardFolder(); }

    NwObjFolder* target = nullptr;
};

TEST_F(ClipboardFor3D, APasteIntoAFolderCopiesEveryClipboardObject) {
    object(&clipboard(), "Part");
    object(&clipboard(), "Tool");
    const std::vector<NwObj*>* pasted = VantrixAPI3D::pasteClipboard(target);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->size(), 2u);
    EXPECT_EQ(target->childCount(), 2);
    EXPECT_EQ(clipboard().childCount(), 2) << "the clipboard keeps its objects";
}

TEST_F(ClipboardFor3D, NothingIsPastedIntoAnObjectThatIsNoContainerNorWithoutATarget) {
    object(&clipboard(), "Part");
    EXPECT_EQ(VantrixAPI3D::pasteClipboard(object(target, "Plain")), nullptr);
    EXPECT_EQ(VantrixAPI3D::pasteClipboard(nullptr), nullptr);
    EXPECT_EQ(VantrixAPI3D::multiPasteClipboard(nullptr, 2, {1, 0, 0}), nullptr);
}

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

TEST_F(ClipboardFor3D, TheOriginOfTheContentIsTheFrameItCameFrom) {
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    root->adopt(frame, false);
    VantrixAPI3D::setOriginOfClipboardContent(frame);
    EXPECT_EQ(FrameClipboard::sourceFrame(), frame);
    VantrixAPI3D::setOriginOfClipboardContent(target);
    EXPECT_EQ(FrameClipboard::sourceFrame(), nullptr) << "a folder is no frame";
}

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

} // namespace
