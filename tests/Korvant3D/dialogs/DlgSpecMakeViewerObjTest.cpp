// Making an animatable object of a picked graphic: the name and position it opens with, the
// refused name, and the graphic moved into the new object's group so that it stays where it was
// in the scene.
#include "Korvant3D/dialogs/DlgSpecMakeViewerObj.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantBase/PhysLength.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"
#include "tests/support/ScopedSetting.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Make = DlgSpecMakeViewerObj;

// Works on the 3D scene alone: a frame "Hall" under the root, without an engine run or core
// objects. The crate is made in the set-up but hung into the scene only by crateIn(), so each test
// chooses where it lies.
class DlgSpecMakeViewerObjTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        // The root comes first, since the frame is created under currentRoot.
        RootObject::createRoot(false);
        frame = Network3D::createNetworkObject(currentRoot, nullptr, 4);
        frame->setName("Hall");
        group = getDefaultGraphicGroup(*frame->sceneNode());
        crate = new JtGroup;
        setJtNodeName(*crate, JtString("Crate"));
        crate->appendChild(JtRef<JtNode>(createBoxPrimitive({1, 1, 1})));
        setNodeTransform(*crate, makeTranslation({3, 4, 0}));
    }
    void TearDown() override {
        // Goes through a copy of the list, because cancelling a dialog may change the list being
        // walked.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        // The dialogs are deleted before the root, so none of them outlives the scene objects it
        // refers to.
        deleteClosedDialogs();
        delete currentRoot;
        BoxesOff::TearDown();
    }
    // The path of the crate, directly in the group or inside a parent.
    KvPath crateIn(JtGroup* parent = nullptr) {
        // This changes the scene as well as building the path: the crate is appended on each call.
        // The path has three nodes for a crate directly in the group and four with a parent in
        // between.
        KvPath path;
        path.append(JtRef<JtNode>(frame->sceneNode()));
        path.append(JtRef<JtNode>(group));
        if (parent) {
            group->appendChild(JtRef<JtNode>(parent));
            parent->appendChild(crate);
            path.append(JtRef<JtNode>(parent));
        } else {
            group->appendChild(crate);
        }
        path.append(crate);
        return path;
    }
    bool run(const KvPath& path, const std::function<void(Make&)>& steps,
             bool simulationObject = false) {
        // Set before the modal call, which blocks; the steps then run inside the dialog's event
        // loop. They are held by reference, so they must be run before this function returns.
        QTimer::singleShot(0, [&steps] {
            for (DlgBase* open : DlgBase::openDialogs())
                if (auto* dialog = dynamic_cast<Make*>(open)) {
                    steps(*dialog);
                    // Steps that do not close the dialog, or an OK that was refused, end in a
                    // cancel here, and run() then returns false.
                    if (!dialog->isClosing())
                        dialog->OnCancel();
                    return;
                }
        });
        return Make::openMakeObjectDialog(path, nullptr, simulationObject);
    }
    static void ok(Make& dialog) {
        QTest::mouseClick(dialog.control(DlgBase::okButtonId), Qt::LeftButton);
    }
    // Null when the frame has no child or its first child is of another class, so it also serves
    // to check that nothing was made.
    StationaryObject* made() const { return dynamic_cast<StationaryObject*>(frame->firstChild()); }
    static DCoordinate3d positionOf(GraphObject& object) {
        // The cast is unchecked; the object passed in must have a position attribute.
        return static_cast<Attribute_Coordinate*>(object.attribute(GraphObject::positionAttribute))
            ->value();
    }

    ScopedSetting metres{PhysLength::calcPropFactor, 1.0};
    RecordingFacade facade;
    GraphObject* frame = nullptr;
    KvGraphic* group = nullptr;
    JtRef<JtGroup> crate;
};

TEST_F(DlgSpecMakeViewerObjTest, AtItsInitialPositionTheObjectTakesTheGraphicsPlace) {
    EXPECT_TRUE(run(crateIn(), [](Make& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Make Animatable Object");
        EXPECT_EQ(dialog.nameEdit()->text().toStdString(), "Crate");
        EXPECT_EQ(dialog.nameEdit()->maxLength(), Make::maxNameLength);
        // The position is opened with the crate's translation, here (3, 4, 0), shown unscaled
        // because the length factor is 1.
        EXPECT_EQ(dialog.positionEdit(0)->GetValue(), 3);
        EXPECT_EQ(dialog.positionEdit(1)->GetValue(), 4);
        EXPECT_EQ(dialog.positionEdit(2)->GetValue(), 0);
        ok(dialog);
    }));
    StationaryObject* object = made();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(std::string(object->getName()), "Crate");
    expectNear(positionOf(*object), {3, 4, 0}, 1e-12);
    const KvGraphic* target = getDefaultGraphicGroup(*object->sceneNode());
    ASSERT_EQ(target->numChildren(), 1);
    // The crate itself has moved, not a copy: same pointer, and no longer found in the old group.
    EXPECT_EQ(target->child(0), crate.get());
    EXPECT_EQ(group->findChild(crate.get()), -1) << "gone from the hall's group";
    // The object now carries the whole offset, so the crate's own translation is zero and it stays
    // at (3, 4, 0) in the scene.
    expectNear(transformed(getNodeTransform(*crate), {0, 0, 0}), {0, 0, 0}, 1e-12);
}

TEST_F(DlgSpecMakeViewerObjTest, AnotherPositionMovesTheGraphicTheOtherWay) {
    run(crateIn(), [](Make& dialog) {
        // Only x and y are changed; z keeps the 0 it opened with.
        dialog.positionEdit(0)->setText("1");
        dialog.positionEdit(1)->setText("1");
        ok(dialog);
    });
    ASSERT_NE(made(), nullptr);
    expectNear(positionOf(*made()), {1, 1, 0}, 1e-12);
    // The crate makes up the difference: 3 - 1 = 2 and 4 - 1 = 3, so object and crate together
    // still give (3, 4, 0).
    expectNear(transformed(getNodeTransform(*crate), {0, 0, 0}), {2, 3, 0}, 1e-12);
}

TEST_F(DlgSpecMakeViewerObjTest, AGraphicInsideAParentTakesTheParentsPlacementAlong) {
    const JtRef<JtGroup> parent(new JtGroup);
    // The crate lies at (3, 4, 0) inside a parent shifted by 10 along x, which puts it at (13, 4,
    // 0) in the scene.
    setNodeTransform(*parent, makeTranslation({10, 0, 0}));
    // The sibling has no transform of its own, so any offset found on it later came from the
    // parent.
    const JtRef<JtGroup> sibling(new JtGroup);
    parent->appendChild(sibling);
    run(crateIn(parent.get()), [](Make& dialog) { ok(dialog); });
    ASSERT_NE(made(), nullptr);
    // At the object's position (3, 4, 0) the crate lies 10 further along x, as it did.
    expectNear(transformed(getNodeTransform(*crate), {0, 0, 0}), {10, 0, 0}, 1e-12);
    EXPECT_EQ(parent->findChild(crate.get()), -1);
    // The sibling keeps its place too.
    expectNear(transformed(getNodeTransform(*sibling), {0, 0, 0}), {10, 0, 0}, 1e-12);
}

TEST_F(DlgSpecMakeViewerObjTest, ANameThatIsNoIdentifierIsRefusedBeforeAnythingChanges) {
    EXPECT_FALSE(run(crateIn(), [this](Make& dialog) {
        // A leading digit and a space make this no identifier.
        dialog.nameEdit()->setText("1 crate");
        ok(dialog);
        // The refusal leaves the dialog open for another try; run() cancels it afterwards.
        EXPECT_FALSE(dialog.isClosing());
        EXPECT_NE(console.output.find("Invalid name: '1 crate'"), std::string::npos);
    }));
    EXPECT_EQ(made(), nullptr);
    // crateIn() appended the crate last, and it must still be the last child.
    EXPECT_EQ(group->findChild(crate.get()), group->numChildren() - 1);
    // An empty path returns false without a dialog, so it is called directly and not through
    // run(), whose timer would wait for one.
    EXPECT_FALSE(Make::openMakeObjectDialog(KvPath(), nullptr)) << "no graphic";
}

TEST_F(DlgSpecMakeViewerObjTest, OnlyASimulationObjectAsksForItsClass) {
    // Measured in the first dialog and compared in the second, as the two are never open together.
    int animatableHeight = 0;
    int animatableOkTop = 0;
    // Neither run presses OK: the steps only look, and run() cancels.
    run(crateIn(), [&](Make& dialog) {
        EXPECT_FALSE(dialog.makesSimulationObject());
        EXPECT_TRUE(dialog.classEdit()->isHidden());
        EXPECT_TRUE(dialog.control(Make::classLabelId)->isHidden());
        animatableHeight = dialog.height();
        animatableOkTop = dialog.control(DlgBase::okButtonId)->y();
    });
    run(
        crateIn(),
        [&](Make& dialog) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), "Make Simulation Object");
            EXPECT_FALSE(dialog.classEdit()->isHidden());
            EXPECT_TRUE(dialog.classEdit()->text().isEmpty());
            QWidget* classField = dialog.classEdit();
            const int distance = dialog.control(Make::positionGroupId)->y() - classField->y();
            // A distance of 0 would let the comparisons below pass without any shift. The
            // assertion leaves only this lambda, and run() still cancels the dialog.
            ASSERT_GT(distance, 0);
            // Without the class row, what lies below it moves up by the row's distance from the
            // group box, and the dialog is as much shorter.
            EXPECT_EQ(animatableHeight, dialog.height() - distance);
            // With a distance of 30, for example, an OK button at y = 200 here would have been at
            // 170 there.
            EXPECT_EQ(animatableOkTop, dialog.control(DlgBase::okButtonId)->y() - distance);
        },
        true);
}

TEST_F(DlgSpecMakeViewerObjTest, ASimulationObjectNeedsAClassTheFrameCanTake) {
    struct Case {
        const char* name;
        const char* classPath;
        const char* message;
    };
    // The hall has no core object here: no class can be instantiated in it.
    const Case cases[] = {
        {"Crate", "", "The class '' was not found."},
        {"Crate", ".Nowhere.Lathe", "The class '.Nowhere.Lathe' was not found."},
        {"1 crate", ".Nowhere.Lathe", "Invalid name: '1 crate'"},
    };
    // Built once for all cases, since crateIn() would append the crate again; a refused dialog
    // leaves the path valid.
    const KvPath path = crateIn();
    for (const Case& refused : cases) {
        // Each case must find its own message, not one left by the case before.
        console.output.clear();
        EXPECT_FALSE(run(
            path,
            [&](Make& dialog) {
                dialog.nameEdit()->setText(QString::fromUtf8(refused.name));
                dialog.classEdit()->setText(QString::fromUtf8(refused.classPath));
                ok(dialog);
                EXPECT_FALSE(dialog.isClosing());
            },
            true))
            << refused.classPath;
        EXPECT_NE(console.output.find(refused.message), std::string::npos) << console.output;
        EXPECT_EQ(made(), nullptr);
        EXPECT_NE(group->findChild(crate.get()), -1) << "the graphic stays where it was";
    }
}

TEST_F(DlgSpecMakeViewerObjTest, WithAViewTheDialogIsModelessAndGoesWithTheView) {
    OptView* view = OptViewList::createView(nullptr, frame);
    OptViewList::makeCurrent(view);
    // With a view the call returns at once with the dialog still open, so no timer is needed to
    // reach it.
    ASSERT_TRUE(Make::openMakeObjectDialog(crateIn(), view));
    Make* dialog = nullptr;
    for (DlgBase* open : DlgBase::openDialogs())
        if (auto* made = dynamic_cast<Make*>(open))
            dialog = made;
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->ownerView(), view);
    // Tells the dialogs of the view's closing directly, while the view still exists. The dialog is
    // only marked as closing at this point and can still be asked.
    DlgBase::ownerViewClosed(view);
    EXPECT_TRUE(dialog->isClosing());
    OptViewList::closeView(view);
    // Closed dialogs stay allocated until this call.
    deleteClosedDialogs();
    EXPECT_EQ(made(), nullptr);
    EXPECT_NE(group->findChild(crate.get()), -1) << "nothing was made";
}

} // namespace
