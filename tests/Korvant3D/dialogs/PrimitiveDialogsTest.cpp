// The dialogs that create graphics from measurements: what they remember between openings, the
// shared group choice, the checks that refuse, the graphic and its creation parameters handed to
// the view's placement, and the shape builders each input chooses.
#include "Korvant3D/dialogs/DlgPrimBox.h"
#include "Korvant3D/dialogs/DlgPrimCube.h"
#include "Korvant3D/dialogs/DlgPrimCylinder.h"
#include "Korvant3D/dialogs/DlgPrimExclusionArea.h"
#include "Korvant3D/dialogs/DlgPrimFactoryWalls.h"
#include "Korvant3D/dialogs/DlgPrimFence.h"
#include "Korvant3D/dialogs/DlgPrimFrustum.h"
#include "Korvant3D/dialogs/DlgPrimPlate.h"
#include "Korvant3D/dialogs/DlgPrimRack.h"
#include "Korvant3D/dialogs/DlgPrimSphere.h"
#include "Korvant3D/dialogs/DlgPrimStairs.h"
#include "Korvant3D/dialogs/DlgSingleProperty.h"
#include "Korvant3D/dialogs/PrimitiveMaterials.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/pages/CMaterialButton.h"
#include "Korvant3D/scene/FenceCreationParameters.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/RackCreationParameters.h"
#include "Korvant3D/scene/StairsCreationParameters.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtShape.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/dialogs/PrimitiveDialogFixture.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Drives the modal dialogs through the fixture's run: the steps passed to it work an open dialog
// from inside its event loop, and the checks after it look at what the dialog left behind. That is
// the object waiting in the view, its single graphic, and the remembered settings. Those settings
// belong to the dialog classes rather than to a dialog, so a value typed in one run is there at
// the next opening. Several tests depend on that and run dialogs in a fixed order, while SetUp
// resets the settings so that nothing passes from one test to another.
constexpr const char* refusedText = "Enter positive measurements.";

class PrimitiveDialogsTest : public PrimitiveDialogTest {
protected:
    // The base SetUp has to come first because it creates the frame that is named here. It also
    // clears the shared group entry, which is why that one is not in the list below. A dialog
    // class added to these tests needs its own reset here, or values typed in one test would be
    // the opening values of the next.
    void SetUp() override {
        PrimitiveDialogTest::SetUp();
        frame->setName("Hall");
        DlgPrimBox::remembered() = {};
        DlgPrimExclusionArea::remembered() = {};
        DlgPrimFence::remembered() = {};
        DlgPrimRack::remembered() = {};
        DlgPrimStairs::remembered() = {};
        DlgPrimFactoryWalls::remembered() = {};
        DlgPrimCube::remembered() = {};
        DlgPrimCylinder::remembered() = {};
        DlgPrimFrustum::remembered() = {};
        DlgPrimSphere::remembered() = {};
        DlgPrimPlate::remembered() = {};
    }
    static double shown(PrimitiveDialog& dialog, int id) {
        return dialog.edit(id)->text().toDouble();
    }
    KvGraphic* addGroup(const char* name, bool visible = true) {
        KvGraphic* group = getOrCreateGraphicGroup(*frame->sceneNode(), JtString(name));
        group->setGraphicFlag(KvGraphic::visible, visible);
        return group;
    }
    // Searches the whole console output gathered so far, not just the last message. A test that
    // expects a second refusal must clear console.output before it, or the earlier message would
    // satisfy the check.
    bool refused() const { return console.output.find(refusedText) != std::string::npos; }
};

// A width of 0 is accepted as long as the depth is not 0 too: the fence then runs along the depth
// alone. From the opening values 4, 5 and 2 the test changes just the width, so the parameters
// must read 0, 5, 2. The next test sets both to 0 and is refused.
TEST_F(PrimitiveDialogsTest, AFenceAlongOneSideIsPlacedWithItsParametersAndNoObstacleClass) {
    // Accepted shows that the dialog closed itself on Create. Had it stayed open, run would have
    // cancelled it and the result would be Rejected.
    EXPECT_EQ(run<DlgPrimFence>([](DlgPrimFence& dialog) {
                  EXPECT_EQ(dialog.windowTitle().toStdString(), "Create Fence");
                  EXPECT_EQ(shown(dialog, DlgPrimFence::widthId), 4);
                  EXPECT_EQ(shown(dialog, DlgPrimFence::depthId), 5);
                  EXPECT_EQ(shown(dialog, DlgPrimFence::heightId), 2);
                  EXPECT_TRUE(dialog.createButton()->isDefault());
                  type(dialog, DlgPrimFence::widthId, "0");
                  create(dialog);
              }),
              QDialog::Accepted);
    EXPECT_FALSE(refused());
    ASSERT_NE(placed(), nullptr);
    EXPECT_EQ(view->placementObject(), placed());
    // No group was chosen in the dialog, so the target is the default group of the object shown in
    // the view.
    EXPECT_EQ(placed()->targetGroup(), getDefaultGraphicGroup(*frame->sceneNode()));
    EXPECT_EQ(std::string(placed()->getName()), "Fence");
    JtNode* fence = placedGraphic();
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(getJtNodeNameUtf8(*fence), "Fence");
    // The returned holder is kept in a variable because made points into the object it owns.
    // Casting a temporary's pointer and using it on a later line would leave made dangling.
    const auto parameters = getGraphicCreationParameters(*fence);
    const auto* made = dynamic_cast<const FenceCreationParameters*>(parameters.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->measurements(), (std::array<double, 3>{0, 5, 2}));
    EXPECT_FALSE(made->mesh());
    EXPECT_TRUE(made->panes());
    ASSERT_TRUE(made->paneMaterial());
    EXPECT_TRUE(made->paneMaterial()->isEqual(PrimitiveMaterials::pane()));
    // This is the value read when the graphic has no obstacle class of its own. The stairs test
    // below shows the other case.
    EXPECT_EQ(getObstacleClass(*fence), inheritedObstacleClass) << "no obstacle property";
}

// Each dialog's check, on measurements it refuses: nothing is placed, the dialog stays open,
// and the refused values are shown at the next opening.
TEST_F(PrimitiveDialogsTest, RefusedMeasurementsKeepTheDialogOpenAndStayRemembered) {
    run<DlgPrimFence>([this](DlgPrimFence& dialog) {
        type(dialog, DlgPrimFence::widthId, "0");
        type(dialog, DlgPrimFence::depthId, "0");
        create(dialog);
        // Checked inside the steps, while the dialog is still up. After the steps run cancels a
        // dialog that is still open, so isClosing would no longer tell whether Create had closed
        // it.
        EXPECT_TRUE(refused());
        EXPECT_FALSE(dialog.isClosing());
    });
    EXPECT_EQ(placed(), nullptr);
    EXPECT_EQ(DlgPrimFence::remembered().width, 0);
    run<DlgPrimFence>([](DlgPrimFence& dialog) {
        EXPECT_EQ(shown(dialog, DlgPrimFence::widthId), 0);
        EXPECT_EQ(shown(dialog, DlgPrimFence::depthId), 0);
    });
    // The fence's refusal is still in the output and would let the check after the box pass
    // without any refusal by the box.
    console.output.clear();
    // Unlike the fence, the box refuses a single 0. The accepted 2.5 and the refused 0 must both
    // be back at the next opening, so the values are kept together and not just the valid ones.
    run<DlgPrimBox>([](DlgPrimBox& dialog) {
        type(dialog, DlgPrimBox::widthId, "2.5");
        type(dialog, DlgPrimBox::depthId, "0");
        create(dialog);
    });
    EXPECT_TRUE(refused());
    run<DlgPrimBox>([](DlgPrimBox& dialog) {
        EXPECT_EQ(shown(dialog, DlgPrimBox::widthId), 2.5);
        EXPECT_EQ(shown(dialog, DlgPrimBox::depthId), 0);
    });
    // The dialogs are of different classes and run is a template on the class, so each case wraps
    // its own call in a function of one common type. The text labels the failure output.
    struct Case {
        const char* what;
        std::function<int()> open;
    };
    // Each case changes one field and leaves the others at the values the dialog opens with, so
    // the refusal hangs on that field. None of these dialog classes has been opened earlier in the
    // test.
    const Case cases[] = {
        {"rack without boards",
         [this] {
             return run<DlgPrimRack>([](DlgPrimRack& dialog) {
                 type(dialog, DlgPrimRack::boardCountId, "0");
                 create(dialog);
             });
         }},
        {"stairs without rise",
         [this] {
             return run<DlgPrimStairs>([](DlgPrimStairs& dialog) {
                 // Blank instead of 0: a missing rise is refused as well. Blank is not wrong in
                 // every field, since the cylinder takes an empty thickness to mean a solid body.
                 type(dialog, DlgPrimStairs::riseId, "");
                 create(dialog);
             });
         }},
        {"walls without thickness",
         [this] {
             return run<DlgPrimFactoryWalls>([](DlgPrimFactoryWalls& dialog) {
                 type(dialog, DlgPrimFactoryWalls::thicknessId, "0");
                 create(dialog);
             });
         }},
        {"barred area without height",
         [this] {
             return run<DlgPrimExclusionArea>([](DlgPrimExclusionArea& dialog) {
                 type(dialog, DlgPrimExclusionArea::heightId, "0");
                 create(dialog);
             });
         }},
        {"sphere without radius",
         [this] {
             return run<DlgPrimSphere>([](DlgPrimSphere& dialog) {
                 type(dialog, DlgPrimSphere::radiusId, "0");
                 create(dialog);
             });
         }},
        {"cylinder with a wall of 0",
         [this] {
             return run<DlgPrimCylinder>([](DlgPrimCylinder& dialog) {
                 // A typed 0 is refused although an empty field is accepted, so the dialog has to
                 // keep "no wall given" apart from "wall of 0".
                 type(dialog, DlgPrimCylinder::thicknessId, "0");
                 create(dialog);
             });
         }},
        {"frustum without radii",
         [this] {
             return run<DlgPrimFrustum>([](DlgPrimFrustum& dialog) {
                 // The top radius already opens at 0, so this makes both radii 0. A top radius of
                 // 0 by itself is a cone and is accepted, as the frustum test shows.
                 type(dialog, DlgPrimFrustum::bottomRadiusId, "0");
                 create(dialog);
             });
         }},
        {"plate without height",
         [this] {
             return run<DlgPrimPlate>([](DlgPrimPlate& dialog) {
                 type(dialog, DlgPrimPlate::heightId, "0");
                 create(dialog);
             });
         }},
        {"cuboid without depth",
         [this] {
             return run<DlgPrimCube>([](DlgPrimCube& dialog) {
                 type(dialog, DlgPrimCube::depthId, "0");
                 create(dialog);
             });
         }},
    };
    // The output is cleared for each case because refused searches all of it. Rejected comes from
    // the cancel in run, which happens just when Create left the dialog open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console.output.clear();
        EXPECT_EQ(c.open(), QDialog::Rejected);
        EXPECT_TRUE(refused());
        EXPECT_EQ(placed(), nullptr);
    }
}

// The dialog counts boards including the lowest, the parameters count those above it: 4 in the
// field becomes 4 - 1 = 3 in boardCount. Choosing the performance entry is what sets minStructure.
TEST_F(PrimitiveDialogsTest, TheRackCountsItsBoardsAboveTheLowestAndOptimizesForPerformance) {
    run<DlgPrimRack>([](DlgPrimRack& dialog) {
        EXPECT_EQ(dialog.edit(DlgPrimRack::boardCountId)->text().toStdString(), "4");
        auto* optimize = qobject_cast<QComboBox*>(dialog.control(DlgPrimRack::optimizeId));
        // A failed ASSERT inside the steps leaves only the lambda. The run then cancels the
        // dialog, and the ASSERT on the placed graphic after it ends the test.
        ASSERT_EQ(optimize->count(), 2);
        EXPECT_EQ(optimize->currentText().toStdString(), "Post-processing Capability");
        optimize->setCurrentIndex(DlgPrimRack::performanceIndex);
        create(dialog);
    });
    ASSERT_NE(placedGraphic(), nullptr);
    EXPECT_EQ(getJtNodeNameUtf8(*placedGraphic()), "Rack");
    const auto parameters = getGraphicCreationParameters(*placedGraphic());
    const auto* rack = dynamic_cast<const RackCreationParameters*>(parameters.get());
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->boardCount(), 3u);
    EXPECT_EQ(rack->baysPerBoard(), 3u);
    EXPECT_TRUE(rack->minStructure());
    EXPECT_EQ(rack->bayMeasurements(), (std::array<double, 3>{1.5, 0.8, 1}));
}

TEST_F(PrimitiveDialogsTest, StairsCarryTheObstacleClassOfFloorConnections) {
    run<DlgPrimStairs>([](DlgPrimStairs& dialog) { create(dialog); });
    ASSERT_NE(placedGraphic(), nullptr);
    EXPECT_EQ(getObstacleClass(*placedGraphic()), DlgPrimStairs::stairsObstacleClass);
    // The holder is a temporary here, which is enough because the pointer is compared within the
    // same full expression and not kept.
    EXPECT_NE(dynamic_cast<const StairsCreationParameters*>(
                  getGraphicCreationParameters(*placedGraphic()).get()),
              nullptr);
}

// Three runs: the barred area with its default material, the same without one, and the box, which
// opens without one. Each new graphic takes the place of the one still waiting, so placedGraphic
// refers to the latest run.
TEST_F(PrimitiveDialogsTest, TheBoxAndTheBarredAreaWearTheirMaterialOnlyWhenTheyHaveOne) {
    run<DlgPrimExclusionArea>([](DlgPrimExclusionArea& dialog) {
        auto* form = qobject_cast<QComboBox*>(dialog.control(DlgPrimExclusionArea::formId));
        ASSERT_EQ(form->count(), 3);
        EXPECT_EQ(form->currentText().toStdString(), "Rectangular");
        create(dialog);
    });
    ASSERT_NE(placedGraphic(), nullptr);
    EXPECT_EQ(getJtNodeNameUtf8(*placedGraphic()), "Barred Area");
    const JtMaterial* worn = findUserMaterial(*placedGraphic());
    ASSERT_NE(worn, nullptr);
    // The default is converted to a JtMaterial first, because the graphic wears that kind and
    // sameMaterial compares two of them.
    EXPECT_TRUE(sameMaterial(worn, createJtMaterial(PrimitiveMaterials::barredArea()).get()));
    // Emptying the remembered material between the runs makes the next dialog open without one.
    // The graphic must then carry no material at all instead of falling back to the default.
    DlgPrimExclusionArea::remembered().material.reset();
    run<DlgPrimExclusionArea>([](DlgPrimExclusionArea& dialog) { create(dialog); });
    ASSERT_NE(placedGraphic(), nullptr);
    EXPECT_EQ(findUserMaterial(*placedGraphic()), nullptr);
    run<DlgPrimBox>([](DlgPrimBox& dialog) {
        EXPECT_EQ(dialog.materialButton(DlgPrimBox::materialId)->material(), nullptr);
        create(dialog);
    });
    ASSERT_NE(placedGraphic(), nullptr);
    EXPECT_EQ(getJtNodeNameUtf8(*placedGraphic()), "Box");
    EXPECT_EQ(findUserMaterial(*placedGraphic()), nullptr);
}

TEST_F(PrimitiveDialogsTest, CancellingTheMaterialDialogChangesNeitherButtonNorSetting) {
    run<DlgPrimStairs>([](DlgPrimStairs& dialog) {
        CMaterialButton* tread = dialog.materialButton(DlgPrimStairs::treadMaterialId);
        ASSERT_NE(tread, nullptr);
        JtMaterial* before = tread->material();
        ASSERT_NE(before, nullptr);
        // Queued before the click, because click opens the material dialog modally and returns
        // once that has closed. The timer fires in the inner event loop. The stairs dialog is open
        // at that moment too, so the cast picks out the one to cancel.
        QTimer::singleShot(0, [] {
            for (DlgBase* open : DlgBase::openDialogs())
                if (auto* material = dynamic_cast<DlgSingleProperty*>(open)) {
                    EXPECT_EQ(material->windowTitle().toStdString(), "Material");
                    material->OnCancel();
                }
        });
        tread->click();
        // The same pointer as before shows that the button was not even given an equal copy.
        EXPECT_EQ(tread->material(), before);
    });
    ASSERT_TRUE(DlgPrimStairs::remembered().treadMaterial);
    EXPECT_TRUE(
        DlgPrimStairs::remembered().treadMaterial->isEqual(PrimitiveMaterials::stairsTread()));
}

TEST_F(PrimitiveDialogsTest, TheChosenGroupIsRememberedAcrossDialogsByItsBeginning) {
    addGroup("Extra");
    run<DlgPrimFence>([](DlgPrimFence& dialog) {
        QComboBox* list = dialog.groupList();
        EXPECT_TRUE(list->isEnabled());
        ASSERT_EQ(list->count(), 2);
        // The entry is looked up by its beginning, as the dialog does with the remembered one, so
        // the test does not depend on what may follow the group's name in the list.
        list->setCurrentIndex(list->findText(QStringLiteral("Extra"), Qt::MatchStartsWith));
        create(dialog);
    });
    EXPECT_EQ(placed()->targetGroup(), findGraphicGroup(*frame->sceneNode(), JtString("Extra")));
    EXPECT_TRUE(PrimitiveDialog::rememberedGroupEntry().startsWith(QStringLiteral("Extra")));
    // Another object whose group has the same beginning in other letters.
    GraphObject* other = Network3D::createNetworkObject(currentRoot, nullptr, 4);
    getOrCreateGraphicGroup(*other->sceneNode(), JtString("EXTRA"))
        ->setGraphicFlag(KvGraphic::visible, true);
    view->showObject(other);
    // Set by hand in small letters to show that the match ignores case: "extra" has to select the
    // entry that begins with "EXTRA". The stairs dialog is opened here after the fence dialog, as
    // the entry is shared by the dialog classes.
    PrimitiveDialog::rememberedGroupEntry() = QStringLiteral("extra");
    run<DlgPrimStairs>([](DlgPrimStairs& dialog) {
        EXPECT_TRUE(dialog.groupList()->currentText().startsWith(QStringLiteral("EXTRA")));
    });
}

TEST_F(PrimitiveDialogsTest, ASingleGroupIsShownDisabled) {
    run<DlgPrimSphere>([](DlgPrimSphere& dialog) {
        EXPECT_EQ(dialog.groupList()->count(), 1);
        EXPECT_FALSE(dialog.groupList()->isEnabled());
    });
}

TEST_F(PrimitiveDialogsTest, AnExternalTargetMakesTheViewShowExternalGroups) {
    KvGraphic* outside = addGroup("Outside");
    // Without the internal flag the group counts as external. The default group is marked internal
    // and the view is set to hide external graphics, so the flag checked at the end can be on only
    // because Create turned it on.
    outside->setGraphicFlag(KvGraphic::internal, false);
    getDefaultGraphicGroup(*frame->sceneNode())->setGraphicFlag(KvGraphic::internal, true);
    view->setShowExternalGraphics(false);
    run<DlgPrimCube>([](DlgPrimCube& dialog) {
        QComboBox* list = dialog.groupList();
        list->setCurrentIndex(list->findText(QStringLiteral("Outside"), Qt::MatchStartsWith));
        create(dialog);
    });
    EXPECT_EQ(placed()->targetGroup(), outside);
    EXPECT_TRUE(view->showsExternalGraphics());
}

TEST_F(PrimitiveDialogsTest, ANewGraphicReplacesTheOneStillWaitingToBePlaced) {
    run<DlgPrimSphere>([](DlgPrimSphere& dialog) { create(dialog); });
    ASSERT_NE(placed(), nullptr);
    // Counted while the first sphere is waiting. The second run adds as many objects as the first
    // did, so an equal count afterwards means the first one was deleted and not merely dropped
    // from the view.
    const int live = GraphObject::liveObjectCount();
    run<DlgPrimSphere>([](DlgPrimSphere& dialog) { create(dialog); });
    EXPECT_EQ(GraphObject::liveObjectCount(), live) << "the first one went";
    ASSERT_NE(placedGraphic(), nullptr);
    EXPECT_TRUE(placedGraphic()->isA(JtAggPrimSet::classType()));
    // The sphere's node gets no name, so the waiting object keeps the general clipboard name. The
    // fence passes its own name on.
    EXPECT_EQ(std::string(placed()->getName()), Clipboard::clipboardName) << "shapes are unnamed";
}

TEST_F(PrimitiveDialogsTest, AClickInTheViewPutsTheGraphicIntoItsGroupAndEndsThePlacement) {
    KvGraphic* group = getDefaultGraphicGroup(*frame->sceneNode());
    // The new graphic is appended, so the old count is also its index in the group.
    const int before = group->numChildren();
    run<DlgPrimStairs>([](DlgPrimStairs& dialog) { create(dialog); });
    ASSERT_NE(placed(), nullptr);
    // Press and release at the same point make a click. The view then moves the graphic into the
    // group, and its name, creation parameters and obstacle class must survive the move.
    view->onLeftButtonDown(0, 5, 5);
    view->onLeftButtonUp(0, 5, 5);
    EXPECT_EQ(placed(), nullptr);
    EXPECT_EQ(view->placementObject(), nullptr);
    ASSERT_EQ(group->numChildren(), before + 1);
    const JtNode* stairs = group->child(before);
    EXPECT_EQ(getJtNodeNameUtf8(*stairs), "Stairs");
    EXPECT_NE(getGraphicCreationParameters(*stairs), nullptr);
    EXPECT_EQ(getObstacleClass(*stairs), DlgPrimStairs::stairsObstacleClass);
}

TEST_F(PrimitiveDialogsTest, CancelCreatesNothing) {
    // The empty steps leave the dialog open, so run cancels it.
    EXPECT_EQ(run<DlgPrimCube>([](DlgPrimCube&) {}), QDialog::Rejected);
    EXPECT_EQ(placed(), nullptr);
}

// Which builder the cylinder and the cone frustum choose: the aggregate primitives when closed
// and solid, meshes otherwise.
TEST_F(PrimitiveDialogsTest, TheFrustumOpensAsAConeAndTheClosedCylinderIsAPrimitive) {
    run<DlgPrimFrustum>([](DlgPrimFrustum& dialog) {
        EXPECT_EQ(shown(dialog, DlgPrimFrustum::topRadiusId), 0);
        create(dialog);
    });
    ASSERT_NE(placedGraphic(), nullptr);
    EXPECT_TRUE(placedGraphic()->isA(JtAggPrimSet::classType())) << "a cone";
    run<DlgPrimFrustum>([](DlgPrimFrustum& dialog) {
        // The click reverses the box, which is checked when the dialog opens. Without covers the
        // body is open, so the result is a mesh even though the top radius is still 0.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.control(DlgPrimFrustum::coversId)),
                          Qt::LeftButton);
        create(dialog);
    });
    EXPECT_TRUE(placedGraphic()->isA(JtTriStripSet::classType())) << "the mantle alone";
    run<DlgPrimCylinder>([](DlgPrimCylinder& dialog) {
        EXPECT_TRUE(dialog.edit(DlgPrimCylinder::thicknessId)->text().isEmpty());
        create(dialog);
    });
    EXPECT_TRUE(placedGraphic()->isA(JtAggPrimSet::classType()));
    // The thickness is an optional value, and a blank field is remembered as no value, not as 0.
    // That is why the next opening shows it blank again.
    EXPECT_FALSE(DlgPrimCylinder::remembered().thickness);
    run<DlgPrimCylinder>([](DlgPrimCylinder& dialog) {
        EXPECT_TRUE(dialog.edit(DlgPrimCylinder::thicknessId)->text().isEmpty());
        type(dialog, DlgPrimCylinder::thicknessId, "0.1");
        create(dialog);
    });
    EXPECT_TRUE(placedGraphic()->isA(JtTriStripSet::classType())) << "a tube";
    ASSERT_TRUE(DlgPrimCylinder::remembered().thickness);
    // Exact comparison works because the fixture holds the length factor at 1.0, so the typed 0.1
    // is stored without scaling.
    EXPECT_EQ(*DlgPrimCylinder::remembered().thickness, 0.1);
}

// With the shell off, one cover must remain, so unchecking the checked cover checks the other, and
// checking one unchecks the other. With the shell on the two are independent. Switching the shell
// off leaves the bottom cover both when the two were checked and when neither was.
TEST_F(PrimitiveDialogsTest, WithoutTheShellExactlyOneCoverOfTheCylinderStays) {
    run<DlgPrimCylinder>([](DlgPrimCylinder& dialog) {
        const auto box = [&dialog](int id) {
            return qobject_cast<QAbstractButton*>(dialog.control(id));
        };
        const auto click = [&box](int id) { QTest::mouseClick(box(id), Qt::LeftButton); };
        // Reads top and bottom in that order, and afresh at each call, so every click below can be
        // followed by a check of both.
        const auto covers = [&box] {
            return std::pair{box(DlgPrimCylinder::topCoverId)->isChecked(),
                             box(DlgPrimCylinder::bottomCoverId)->isChecked()};
        };
        click(DlgPrimCylinder::shellId);
        EXPECT_EQ(covers(), (std::pair{false, true})) << "both were checked";
        click(DlgPrimCylinder::topCoverId);
        EXPECT_EQ(covers(), (std::pair{true, false}));
        click(DlgPrimCylinder::topCoverId);
        EXPECT_EQ(covers(), (std::pair{false, true}));
        click(DlgPrimCylinder::bottomCoverId);
        EXPECT_EQ(covers(), (std::pair{true, false}));
        // With the shell back on, the state is still top checked, bottom not. Unchecking the top
        // may now leave neither.
        click(DlgPrimCylinder::shellId);
        click(DlgPrimCylinder::topCoverId);
        EXPECT_EQ(covers(), (std::pair{false, false})) << "independent with the shell";
        click(DlgPrimCylinder::shellId);
        EXPECT_EQ(covers(), (std::pair{false, true})) << "neither was checked";
        create(dialog);
    });
    EXPECT_TRUE(placedGraphic()->isA(JtTriStripSet::classType())) << "the open mesh";
}

TEST_F(PrimitiveDialogsTest, ThePlateOrientationChoosesTheAxesItSpans) {
    // The two measurements differ, 2 and 1, so a swapped pair would show. The axis at right angles
    // to the plate gets 0: z for the floor, y for the front wall, x for the side wall.
    EXPECT_EQ(DlgPrimPlate::plateExtent(DlgPrimPlate::floor, 2, 1), (DCoordinate3d{2, 1, 0}));
    EXPECT_EQ(DlgPrimPlate::plateExtent(DlgPrimPlate::frontWall, 2, 1), (DCoordinate3d{2, 0, 1}));
    EXPECT_EQ(DlgPrimPlate::plateExtent(DlgPrimPlate::sideWall, 2, 1), (DCoordinate3d{0, 2, 1}));
    run<DlgPrimPlate>([](DlgPrimPlate& dialog) {
        auto* orientation = qobject_cast<QComboBox*>(dialog.control(DlgPrimPlate::orientationId));
        ASSERT_EQ(orientation->count(), 3);
        // The list index doubles as the orientation value, so the entries must stay in the order
        // of the orientation constants.
        orientation->setCurrentIndex(DlgPrimPlate::sideWall);
        create(dialog);
    });
    EXPECT_EQ(DlgPrimPlate::remembered().orientation, DlgPrimPlate::sideWall);
    ASSERT_NE(placedGraphic(), nullptr);
    EXPECT_TRUE(placedGraphic()->isA(JtTriStripSet::classType()));
}

TEST_F(PrimitiveDialogsTest, FactoryWallsLoseTheObstacleClassTheirGeneratorSet) {
    run<DlgPrimFactoryWalls>([](DlgPrimFactoryWalls& dialog) {
        type(dialog, DlgPrimFactoryWalls::widthId, "6");
        type(dialog, DlgPrimFactoryWalls::depthId, "4");
        create(dialog);
    });
    ASSERT_NE(placedGraphic(), nullptr);
    EXPECT_EQ(getJtNodeNameUtf8(*placedGraphic()), "Factory Walls");
    // Reads the same as for the fence: no class of the walls' own is left, in contrast to the
    // stairs, which keep theirs.
    EXPECT_EQ(getObstacleClass(*placedGraphic()), inheritedObstacleClass);
}

} // namespace
