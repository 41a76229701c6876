// "Optimize Graphic" with the visibility filter, which renders the graphic off screen: the
// preview leaves out what the cameras around the graphic cannot see, and Revert puts it back.
#include "Korvant3D/dialogs/DlgSimplifyGraphic.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/model/StationGraphicsTest.h"
#include "tests/platform/jt/BoxShape.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Simplify = DlgSimplifyGraphic;

// The station's default group holds a group "shell" of a box with a smaller box inside it.
class DlgSimplifyGraphicGlTest : public StationGraphicsTest {
protected:
    void SetUp() override {
        facade.installInLibrary();
        PredestSettings::applyUnitSystem();
        initPropertyKeys();
        StationGraphicsTest::SetUp();
        shell->appendChild(boxShape({-2, -2, -2}, {2, 2, 2}));
        shell->appendChild(boxShape({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}));
        getDefaultGraphicGroup(*station->sceneNode())->appendChild(shell);
    }
    void TearDown() override {
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        StationGraphicsTest::TearDown();
    }
    static void click(Simplify& dialog, int id) {
        QTest::mouseClick(dialog.control(id), Qt::LeftButton);
    }

    RecordingFacade facade;
    JtRef<JtGroup> shell = makeJtRef<JtGroup>();
};

TEST_F(DlgSimplifyGraphicGlTest, TheVisibilityFilterLeavesOutTheHiddenBoxUntilReverted) {
    KvGraphic& group = *getDefaultGraphicGroup(*station->sceneNode());
    Simplify* dialog = Simplify::openSimplifyGraphicDialog(pathTo({&group, shell.get()}));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->polygonCount(), 24u);
    dialog->step(0).checkBox().setChecked(false);
    dialog->step(2).checkBox().setChecked(false);
    dialog->reductionCombo().setCurrentIndex(3);
    click(*dialog, Simplify::previewId);
    EXPECT_TRUE(dialog->previewPending());
    EXPECT_EQ(dialog->polygonCount(), 12u) << "only the outer box is seen";
    EXPECT_NE(group.child(0), shell.get());

    click(*dialog, Simplify::revertId);
    // The copy taken before the preview stands in the graphic's place, both boxes in it.
    EXPECT_EQ(dialog->scenePath().last(), group.child(0));
    EXPECT_EQ(numChildrenOf(*group.child(0)), 2);
    EXPECT_EQ(dialog->polygonCount(), 24u);
}

} // namespace
