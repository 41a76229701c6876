// The insert graphic dialog: the read node turned while the user chooses the upward axis, the
// turn pushed into the children when the dialog goes (a single shape keeps it), and the group
// the chosen entry names.
#include "Korvant3D/dialogs/DlgInsertGeometry.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtXform.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"
#include "tests/support/RecordingFacade.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Insert = DlgInsertGeometry;

// Answers a blocking dialog from inside its own call: run() arms a timer, the call opens the
// dialog and waits, and the timer's callback finds it among the open dialogs, performs the test's
// steps and presses a button. The imported group belongs to no scene, so the JtRef members keep it
// and its child alive, while object sits below root and goes with it.
class DlgInsertGeometryTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        object = GraphObject::create<StationaryObject>(root, nullptr, 4);
        imported = new JtGroup;
        child = new JtGroup;
        imported->appendChild(child);
    }
    void TearDown() override {
        root->deleteObject();
        deleteClosedDialogs();
    }
    // The dialog's answer after the steps and then the button.
    KvGraphic* run(GraphObject* on, JtNode& node, const std::function<void(Insert&)>& steps,
                   int button = DlgBase::okButtonId) {
        // Armed before the call, because that returns only once the dialog has been answered. The
        // zero timer fires in the event loop the call runs, so capturing run()'s arguments by
        // reference holds.
        QTimer::singleShot(0, [&] {
            for (DlgBase* open : DlgBase::openDialogs())
                if (auto* dialog = dynamic_cast<Insert*>(open)) {
                    // A failed ASSERT inside the steps leaves only that lambda. The button below
                    // is still pressed, so the blocking call returns and the test cannot hang on
                    // it.
                    steps(*dialog);
                    if (button == DlgBase::okButtonId)
                        QTest::mouseClick(dialog->control(button), Qt::LeftButton);
                    else
                        dialog->OnCancel();
                }
        });
        return Insert::chooseInsertOrientationAndGroup(on, node, false);
    }
    KvGraphic* addGroup(const char* name) {
        KvGraphic* group = getOrCreateGraphicGroup(*object->sceneNode(), JtString(name));
        group->setGraphicFlag(KvGraphic::visible, true);
        return group;
    }
    // Looks only under the TemporaryTransform key, so null means the node carries no turn from the
    // dialog. The pointer is good only until the attribute is removed.
    static const JtXform* turnOf(const JtNode& node) {
        return findTransformAttribute(node, NodeKey::TemporaryTransform);
    }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* object = nullptr;
    JtRef<JtGroup> imported;
    JtRef<JtGroup> child;
};

TEST_F(DlgInsertGeometryTest, YUpTurnsTheNodeOnceAndZUpTurnsItBack) {
    run(object, *imported, [this](Insert& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Insert Graphic");
        EXPECT_TRUE(dialog.zUpButton()->isChecked());
        dialog.yUpButton()->click();
        // Clicking the button that is already checked must not add a second turn: applied twice, X
        // would end on Z and the check below would fail.
        dialog.yUpButton()->click();
        ASSERT_NE(turnOf(*imported), nullptr);
        expectNear(transformed(turnOf(*imported)->matrix(), {1, 0, 0}), {0, 1, 0}, 1e-9);
        EXPECT_EQ(imported->numAttributes(), 1) << "turned once";
        dialog.zUpButton()->click();
        EXPECT_EQ(turnOf(*imported), nullptr);
    });
    EXPECT_EQ(imported->numAttributes(), 0);
    // Going back to Z up removed the attribute instead of adding an inverse, so closing with OK
    // finds no turn to push into the child.
    EXPECT_EQ(child->numAttributes(), 0);
}

TEST_F(DlgInsertGeometryTest, TheTurnGoesIntoTheChildrenWhenTheDialogCloses) {
    run(object, *imported, [](Insert& dialog) { dialog.yUpButton()->click(); });
    EXPECT_EQ(turnOf(*imported), nullptr);
    const Matrix4d placed = getNodeTransform(*child);
    // The turn moves each axis on by one: X goes to Y, Y to Z and Z to X. Checking X and Z here
    // fixes the whole rotation, and tells it from a plain quarter turn about X, which would leave
    // X in place.
    expectNear(transformed(placed, {1, 0, 0}), {0, 1, 0}, 1e-9);
    expectNear(transformed(placed, {0, 0, 1}), {1, 0, 0}, 1e-9);
}

TEST_F(DlgInsertGeometryTest, ASingleShapeKeepsItsTurn) {
    const JtRef<JtTriStripSet> shape(new JtTriStripSet);
    // Cancel is used on purpose: it withholds the group but does not take the turn back.
    run(
        object, *shape, [](Insert& dialog) { dialog.yUpButton()->click(); },
        DlgBase::cancelButtonId);
    ASSERT_NE(turnOf(*shape), nullptr);
    expectNear(transformed(turnOf(*shape)->matrix(), {0, 1, 0}), {0, 0, 1}, 1e-9);
}

TEST_F(DlgInsertGeometryTest, TheChosenEntryNamesTheGroupAndCancelGivesNone) {
    // The default group is entry 0, so the added one is entry 1.
    addGroup("Extra");
    KvGraphic* chosen = run(object, *imported, [](Insert& dialog) {
        QComboBox* list = dialog.groupList();
        EXPECT_TRUE(list->isEnabled());
        ASSERT_EQ(list->count(), 2);
        list->setCurrentIndex(1);
    });
    EXPECT_EQ(chosen, findGraphicGroup(*object->sceneNode(), JtString("Extra")));
    EXPECT_EQ(run(
                  object, *imported, [](Insert&) {}, DlgBase::cancelButtonId),
              nullptr);
}

TEST_F(DlgInsertGeometryTest, WithoutAGroupToChooseTheListIsDisabledAndOKGivesNone) {
    // A generated group is not offered, and the default one is the only group here, so the list
    // ends up empty.
    getDefaultGraphicGroup(*object->sceneNode())->setGraphicFlag(KvGraphic::generated, true);
    // Both start with values the checks reject, so the test fails if the steps never run.
    bool enabled = true;
    int count = -1;
    KvGraphic* chosen = run(object, *imported, [&](Insert& dialog) {
        enabled = dialog.groupList()->isEnabled();
        count = dialog.groupList()->count();
    });
    EXPECT_FALSE(enabled);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(run(nullptr, *imported, [](Insert&) {}), nullptr) << "no object, no group";
}

} // namespace
