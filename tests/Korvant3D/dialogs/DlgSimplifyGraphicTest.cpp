// "Optimize Graphic": the steps and their settings as the dialog opens, the preview that
// simplifies the graphic in the scene and counts it again, Revert and closing that put the
// graphic back, Accept that keeps it, and the Korscript text of the checked steps.
#include "Korvant3D/dialogs/DlgSimplifyGraphic.h"

#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/model/StationGraphicsTest.h"
#include "tests/platform/jt/BoxShape.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Simplify = DlgSimplifyGraphic;

// Previews, reverts and accepts simplifications of a small scene and compares the dialog's counts,
// buttons and path with the nodes that really stand in the default group. Steps are addressed from
// zero: 0 prunes tiny graphics, 1 filters by visibility and 2 flattens the structure. Tests that
// press Preview switch step 1 off first, so the results depend on pruning and flattening alone. A
// preview replaces nodes in the scene, so results are looked up by their index in the parent and
// not through earlier pointers.
class DlgSimplifyGraphicTest : public StationGraphicsTest {
protected:
    void SetUp() override {
        facade.installInLibrary();
        PredestSettings::applyUnitSystem();
        initPropertyKeys();
        // The station comes from the base fixture, so defaultGroup() can be used only after this
        // call.
        StationGraphicsTest::SetUp();
        // The default group holds a box, then a group "parts" of a box and a tiny box.
        defaultGroup().appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
        parts = makeJtRef<JtGroup>();
        setJtNodeName(*parts, JtString("parts"));
        parts->appendChild(boxShape({0, 0, 0}, {2, 2, 2}));
        // Its sides are 0.0005, half the default side length of 0.001, so pruning with the default
        // takes this box and leaves the one with sides of 2.
        parts->appendChild(boxShape({0, 0, 0}, {0.0005f, 0.0005f, 0.0005f}));
        defaultGroup().appendChild(parts);
    }
    void TearDown() override {
        // A copy is walked, as cancelling may change the list of open dialogs. Cancelling also
        // puts back a graphic whose preview is pending, so it has to happen while the station
        // still exists, before the base TearDown.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        StationGraphicsTest::TearDown();
    }

    KvGraphic& defaultGroup() const { return *getDefaultGraphicGroup(*station->sceneNode()); }
    Simplify* open(const KvPath& path) { return Simplify::openSimplifyGraphicDialog(path); }
    static void click(Simplify& dialog, int id) {
        QTest::mouseClick(dialog.control(id), Qt::LeftButton);
    }
    static bool enabled(Simplify& dialog, int id) { return dialog.control(id)->isEnabled(); }
    // The id must belong to a QLabel; for another kind of control the cast gives null and the call
    // fails.
    static std::string text(Simplify& dialog, int id) {
        return qobject_cast<QLabel*>(dialog.control(id))->text().toStdString();
    }
    static void setStep(Simplify& dialog, int index, bool on) {
        dialog.step(index).checkBox().setChecked(on);
    }

    RecordingFacade facade;
    JtRef<JtGroup> parts;
};

TEST_F(DlgSimplifyGraphicTest, OpensWithItsStepsSetAndTheGraphicCounted) {
    Simplify* dialog = open(pathTo({&defaultGroup(), parts.get()}));
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->windowTitle().toStdString().find("Optimize Graphic"), std::string::npos);
    EXPECT_TRUE(dialog->step(0).GetCheckBox());
    EXPECT_TRUE(dialog->step(1).GetCheckBox());
    EXPECT_TRUE(dialog->step(1).checkBox().isEnabled());
    EXPECT_TRUE(enabled(*dialog, Simplify::cullId));
    EXPECT_TRUE(enabled(*dialog, Simplify::reductionId));
    EXPECT_TRUE(dialog->step(2).GetCheckBox());
    EXPECT_EQ(dialog->sideLengthEdit().text().toStdString(), "0.001");
    EXPECT_EQ(text(*dialog, Simplify::sideLengthUnitId), "m");
    ASSERT_EQ(dialog->cullCombo().count(), 4);
    EXPECT_EQ(dialog->cullCombo().itemText(3).toStdString(), "Triangles");
    EXPECT_EQ(dialog->cullCombo().currentIndex(), 0);
    EXPECT_EQ(dialog->reductionCombo().currentText().toStdString(), "High");
    EXPECT_FALSE(dialog->keepGroupingBox().isChecked());
    EXPECT_TRUE(enabled(*dialog, Simplify::previewId));
    EXPECT_FALSE(enabled(*dialog, Simplify::revertId));
    EXPECT_FALSE(enabled(*dialog, Simplify::acceptId));
    // Three nodes are the group and its two boxes; 24 polygons are two boxes of 6 sides with 2
    // triangles each.
    EXPECT_EQ(text(*dialog, Simplify::nodeCountId), "3");
    EXPECT_EQ(text(*dialog, Simplify::polygonCountId), "24");
    // alignment() also carries the vertical flags, so the horizontal one is masked out before
    // comparing.
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->control(Simplify::nodeCountId))->alignment() &
                  Qt::AlignRight,
              Qt::AlignRight);
}

TEST_F(DlgSimplifyGraphicTest, TheStepsEnableTheirSettingsAndTheButtons) {
    Simplify* dialog = open(pathTo({&defaultGroup(), parts.get()}));
    ASSERT_NE(dialog, nullptr);
    struct Case {
        bool step1, step2, step3;
        bool any;
    };
    // The dialog opens with all three steps on, so the first case switches each of them off. The
    // others turn on one step at a time, which ties each setting to its own step and shows that a
    // single step is enough for Preview and the code button.
    for (const Case& c : {Case{false, false, false, false}, Case{true, false, false, true},
                          Case{false, true, false, true}, Case{false, false, true, true}}) {
        setStep(*dialog, 0, c.step1);
        setStep(*dialog, 1, c.step2);
        setStep(*dialog, 2, c.step3);
        EXPECT_EQ(enabled(*dialog, Simplify::sideLengthId), c.step1);
        EXPECT_EQ(enabled(*dialog, Simplify::sideLengthLabelId), c.step1);
        EXPECT_EQ(enabled(*dialog, Simplify::keepGroupingId), c.step3);
        for (int id : {Simplify::cullLabelId, Simplify::cullId, Simplify::reductionLabelId,
                       Simplify::reductionId})
            EXPECT_EQ(enabled(*dialog, id), c.step2) << id;
        EXPECT_EQ(enabled(*dialog, Simplify::previewId), c.any);
        EXPECT_EQ(enabled(*dialog, Simplify::codeId), c.any);
        EXPECT_FALSE(enabled(*dialog, Simplify::revertId));
    }
    // A side length not above 0 goes back to a millimetre.
    setStep(*dialog, 0, true);
    // The limit itself, a negative number and a text that is no number at all.
    for (const char* typed : {"0", "-3", "x"}) {
        dialog->sideLengthEdit().setText(QString::fromLatin1(typed));
        // setText does not emit editingFinished, which Qt sends when the user leaves the field or
        // presses Enter, so the test emits it itself.
        Q_EMIT dialog->sideLengthEdit().editingFinished();
        EXPECT_EQ(dialog->sideLengthEdit().text().toStdString(), "0.001") << typed;
    }
}

TEST_F(DlgSimplifyGraphicTest, PreviewSimplifiesInTheSceneAndRevertPutsTheGraphicBack) {
    // The index is kept because the preview puts another node in this place. It is 1 here, as the
    // box was appended before the group.
    const int at = defaultGroup().findChild(parts.get());
    Simplify* dialog = open(pathTo({&defaultGroup(), parts.get()}));
    ASSERT_NE(dialog, nullptr);
    setStep(*dialog, 1, false);
    // The tiny box with sides of 0.0005 lies below 0.002 and goes, while the box with sides of 2
    // stays.
    dialog->sideLengthEdit().setText(QStringLiteral("0.002"));
    click(*dialog, Simplify::previewId);
    // The tiny box went and the group of one box gave way to the box.
    JtNode* result = defaultGroup().child(at);
    ASSERT_TRUE(result->isA(JtTriStripSet::classType()));
    // The name moves from the dissolved group to the shape that replaces it, so the graphic can
    // still be found by name.
    EXPECT_EQ(getJtNodeNameUtf8(*result), "parts");
    // The dialog's path has to follow the replacement, or Revert and the counts would work on a
    // node no longer in the scene.
    EXPECT_EQ(dialog->scenePath().last(), result);
    // One shape is left, with the 12 triangles of a single box.
    EXPECT_EQ(text(*dialog, Simplify::nodeCountId), "1");
    EXPECT_EQ(text(*dialog, Simplify::polygonCountId), "12");
    EXPECT_TRUE(dialog->previewPending());
    EXPECT_FALSE(enabled(*dialog, Simplify::previewId));
    EXPECT_TRUE(enabled(*dialog, Simplify::revertId));
    EXPECT_TRUE(enabled(*dialog, Simplify::acceptId));
    // Switching a step meanwhile offers no second preview, which would take the result for
    // the original.
    setStep(*dialog, 2, false);
    // The step ends up checked as it was before, so only the toggling itself could have changed
    // the buttons.
    setStep(*dialog, 2, true);
    EXPECT_FALSE(enabled(*dialog, Simplify::previewId));
    EXPECT_TRUE(enabled(*dialog, Simplify::revertId));

    click(*dialog, Simplify::revertId);
    // Fetched again by index, since the earlier pointer stands for the simplified result and not
    // for what Revert put there.
    JtNode* back = defaultGroup().child(at);
    ASSERT_TRUE(back->isA(JtGroup::classType()));
    EXPECT_EQ(getJtNodeNameUtf8(*back), "parts");
    // The cast relies on the type assertion above, which ends the test if the node is not a group.
    EXPECT_EQ(static_cast<JtGroup*>(back)->numChildren(), 2);
    EXPECT_EQ(dialog->scenePath().last(), back);
    EXPECT_EQ(text(*dialog, Simplify::nodeCountId), "3");
    EXPECT_FALSE(dialog->previewPending());
    EXPECT_TRUE(enabled(*dialog, Simplify::previewId));
    EXPECT_FALSE(enabled(*dialog, Simplify::revertId));
    EXPECT_FALSE(enabled(*dialog, Simplify::acceptId));
}

TEST_F(DlgSimplifyGraphicTest, OnlyAnAcceptedResultOutlivesTheDialog) {
    const int at = defaultGroup().findChild(parts.get());
    QPointer<Simplify> cancelled = open(pathTo({&defaultGroup(), parts.get()}));
    ASSERT_TRUE(cancelled);
    // With pruning and the filter off only flattening runs, so both boxes survive and are merged
    // instead of one being dropped.
    setStep(*cancelled, 0, false);
    setStep(*cancelled, 1, false);
    click(*cancelled, Simplify::previewId);
    ASSERT_TRUE(defaultGroup().child(at)->isA(JtTriStripSet::classType()))
        << "the flattening merged the two boxes into one shape";
    // Cancelled while the preview is pending, with neither Accept nor Revert pressed; this is the
    // case in which closing has to undo it.
    cancelled->OnCancel();
    deleteClosedDialogs();
    EXPECT_FALSE(cancelled);
    ASSERT_EQ(numChildrenOf(*defaultGroup().child(at)), 2) << "closing put the graphic back";

    Simplify* accepted = open(pathTo({&defaultGroup(), parts.get()}));
    ASSERT_NE(accepted, nullptr);
    // Pruning stays on with its default of 0.001, so the tiny box goes and flattening leaves a
    // single shape.
    setStep(*accepted, 1, false);
    click(*accepted, Simplify::previewId);
    click(*accepted, Simplify::acceptId);
    // Accept ends the pending state. From here the result counts as the graphic, so Preview is
    // offered again and closing has nothing to undo.
    EXPECT_FALSE(accepted->previewPending());
    EXPECT_TRUE(enabled(*accepted, Simplify::previewId));
    JtNode* kept = defaultGroup().child(at);
    accepted->OnCancel();
    deleteClosedDialogs();
    // The very same node is expected, not just an equal one: closing after Accept must not touch
    // the scene.
    EXPECT_EQ(defaultGroup().child(at), kept);
    EXPECT_TRUE(kept->isA(JtTriStripSet::classType()));

    // A graphic group itself keeps its node and takes back its children.
    Simplify* group = open(pathTo({&defaultGroup()}));
    ASSERT_NE(group, nullptr);
    setStep(*group, 1, false);
    // Between the two sizes in the group: the box with sides of 1 falls below 1.5, the shape with
    // sides of 2 does not.
    group->sideLengthEdit().setText(QStringLiteral("1.5"));
    click(*group, Simplify::previewId);
    EXPECT_EQ(defaultGroup().numChildren(), 1) << "the one-metre box went";
    click(*group, Simplify::revertId);
    // For a group as the target the path still ends in the same node after Revert; only its
    // children were exchanged.
    EXPECT_EQ(group->scenePath().last(), &defaultGroup());
    EXPECT_EQ(defaultGroup().numChildren(), 2);
}

TEST_F(DlgSimplifyGraphicTest, TheKorscriptTextRepeatsTheCheckedSteps) {
    const JtRef<JtGroup> inner = makeJtRef<JtGroup>();
    inner->appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
    // Placed first, in front of the two boxes, so its position within "parts" is 1 in the script's
    // counting.
    parts->insertChild(0, inner);
    const std::string object = station->getPath();
    // findChild counts from zero and the script from one. The group "parts" at index 1 gives 2, so
    // the array reads makeArray(2, 1): the second child of the default group, then the first child
    // of that.
    const int place = defaultGroup().findChild(parts.get()) + 1;
    Simplify* dialog = open(pathTo({&defaultGroup(), parts.get(), inner.get()}));
    ASSERT_NE(dialog, nullptr);
    // Only pruning stays checked, so the text is a single statement; each checked step adds one
    // line of its own.
    setStep(*dialog, 1, false);
    setStep(*dialog, 2, false);
    dialog->sideLengthEdit().setText(QStringLiteral("0.05"));
    click(*dialog, Simplify::codeId);
    const std::string array = "makeArray(" + std::to_string(place) + ", 1), ";
    EXPECT_EQ(dialog->korscriptText(),
              object + "._3D.optimizeByPruningTinyGraphics(" + array + "0.05);\n");
    // The code button also puts the text on the clipboard. value_or turns a clipboard without text
    // into an empty string, so the comparison fails instead of throwing.
    EXPECT_EQ(
        QString::fromStdU16String(ClipboardProvider::current().text().value_or(u"")).toStdString(),
        dialog->korscriptText());

    setStep(*dialog, 1, true);
    setStep(*dialog, 2, true);
    dialog->keepGroupingBox().setChecked(true);
    // The reduction level is written as the list shows it, "Low" first.
    dialog->cullCombo().setCurrentIndex(3);
    // The two combo indexes are written as they are, cull first and reduction second, which gives
    // "3, 0".
    dialog->reductionCombo().setCurrentIndex(0);
    // The flag changes the method names only; paths, numbers and the order of the steps stay the
    // same. The dialog is not reopened, so the text must be built anew at each call.
    facade.germanModel = true;
    EXPECT_EQ(dialog->korscriptText(),
              object + "._3D.optimiereDurchKleinstgrafikenLöschen(" + array + "0.05);\n" + object +
                  "._3D.optimiereDurchSichtbarkeitsfilter(" + array + "3, 0);\n" + object +
                  "._3D.optimiereDurchStrukturverflachung(" + array + "true);\n");
    facade.germanModel = false;
    EXPECT_EQ(dialog->korscriptText(),
              object + "._3D.optimizeByPruningTinyGraphics(" + array + "0.05);\n" + object +
                  "._3D.optimizeByVisibilityFilter(" + array + "3, 0);\n" + object +
                  "._3D.optimizeByStructureFlattening(" + array + "true);\n");
    facade.germanModel = false;
    dialog->OnCancel();

    // The graphic group itself, and one that is not the object's first.
    KvGraphic* other = getOrCreateGraphicGroup(*station->sceneNode(), JtString("Other"));
    Simplify* group = open(pathTo({other}));
    ASSERT_NE(group, nullptr);
    setStep(*group, 0, false);
    setStep(*group, 1, false);
    // The array is empty because the path ends at the group itself, with no child to point to. The
    // group's name follows as a last argument, which the texts for the default group above do
    // without, and "false" is the unchecked grouping box.
    EXPECT_EQ(group->korscriptText(), object + "._3D.optimizeByStructureFlattening(makeArray(), "
                                               "false, \"Other\");\n");
}

} // namespace
