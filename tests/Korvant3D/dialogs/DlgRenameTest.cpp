// The rename dialog: names refused and accepted, an object's new name with its status text,
// and graphic groups that must stay unique among the object's groups while nested graphics
// may take any name.
#include "Korvant3D/dialogs/DlgRename.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/model/StatusTextRecorder.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the modal dialog for real, with a queued callback that types a name and presses the buttons
// while DoModal blocks. The fixture builds an object "Lathe" with the graphic groups "Parts" and
// "Frame", and a nested "Bolt" inside "Parts", so that objects, groups and nested graphics can
// each be the target. A refusal shows in two ways, as a dialog that stays open and as a message in
// the console output inherited from BoxesOff. The target must be set on the dialog before it is
// run.
class DlgRenameTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        object = GraphObject::create<StationaryObject>(root, nullptr, 4);
        object->setName("Lathe");
        parts = getOrCreateGraphicGroup(*object->sceneNode(), JtString("Parts"));
        getOrCreateGraphicGroup(*object->sceneNode(), JtString("Frame"));
        bolt = new JtGroup;
        setJtNodeName(*bolt, JtString("Bolt"));
        parts->appendChild(JtRef<JtNode>(bolt.get()));
    }
    void TearDown() override {
        root->deleteObject();
        deleteClosedDialogs();
        BoxesOff::TearDown();
    }

    // A path of two nodes, the object's scene node and then the group. This makes the last node a
    // group of the object, to which the unique name rule applies.
    KvPath groupPath() const {
        KvPath path;
        path.append(JtRef<JtNode>(object->sceneNode()));
        path.append(JtRef<JtNode>(parts));
        return path;
    }
    // One node longer than groupPath, so its end is a graphic inside a group and the rule for
    // group names does not reach it.
    KvPath boltPath() const {
        KvPath path = groupPath();
        path.append(JtRef<JtNode>(bolt.get()));
        return path;
    }
    // The name typed and OK pressed in the modal dialog; when it stays open, Cancel. Whether it
    // ended with OK.
    bool typeAndConfirm(DlgRename& dialog, const char* name, bool* stayedOpen = nullptr) {
        // DoModal returns only when the dialog ends, so the input is queued beforehand; the zero
        // timer fires once the dialog's event loop runs. Capturing the dialog by reference holds
        // because DoModal is still on the stack then.
        QTimer::singleShot(0, [&dialog, name, stayedOpen] {
            dialog.nameEdit()->setText(QString::fromUtf8(name));
            QTest::mouseClick(dialog.control(DlgRename::renameButtonId), Qt::LeftButton);
            // Read before Cancel is pressed, since a dialog still visible after OK is the sign of
            // a refusal.
            const bool open = dialog.isVisible();
            if (stayedOpen)
                *stayedOpen = open;
            // A refused name leaves the modal loop running; without this Cancel, DoModal would
            // never return and the test would hang.
            if (open)
                QTest::mouseClick(dialog.control(DlgBase::cancelButtonId), Qt::LeftButton);
        });
        return dialog.DoModal() == QDialog::Accepted;
    }
    bool messaged(const std::string& text) const {
        return console.output.find(text) != std::string::npos;
    }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* object = nullptr;
    KvGraphic* parts = nullptr;
    JtRef<JtGroup> bolt;
};

TEST_F(DlgRenameTest, AnEmptyNameOrOneStartingWithADotIsRefused) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // Only a leading dot counts: "Lathe.2" has its dot further on and is accepted.
    const Case cases[] = {{"", false}, {".", false}, {".hidden", false}, {"Lathe.2", true}};
    for (const Case& c : cases) {
        // The output gathers text across the rounds, so it is emptied to keep one case's message
        // out of the next check.
        console.output.clear();
        object->setName("Lathe");
        DlgRename dialog;
        dialog.SetGraphObject(object);
        bool stayedOpen = false;
        EXPECT_EQ(typeAndConfirm(dialog, c.name, &stayedOpen), c.accepted) << c.name;
        EXPECT_EQ(stayedOpen, !c.accepted) << c.name;
        EXPECT_EQ(messaged("Invalid name: '" + std::string(c.name) + "'"), !c.accepted) << c.name;
        EXPECT_EQ(object->getName(), std::string(c.accepted ? c.name : "Lathe")) << c.name;
    }
}

TEST_F(DlgRenameTest, AnObjectTakesTheNameAndTheStatusBarSaysSo) {
    // Created before the rename, so that it is already there when the status text is sent.
    StatusTextRecorder status;
    DlgRename dialog;
    dialog.SetGraphObject(object);
    EXPECT_EQ(dialog.newName().toStdString(), "Lathe");
    EXPECT_TRUE(typeAndConfirm(dialog, "Mill"));
    EXPECT_EQ(object->getName(), std::string("Mill"));
    ASSERT_FALSE(status.texts.empty());
    EXPECT_EQ(status.texts.back(), "The object 'Lathe' has been renamed to 'Mill'.");
}

TEST_F(DlgRenameTest, TheUnchangedNameOfAnObjectKeepsTheDialogOpen) {
    DlgRename dialog;
    dialog.SetGraphObject(object);
    bool stayedOpen = false;
    // The helper ends a dialog that stayed open with Cancel, which is why the result is false
    // here.
    EXPECT_FALSE(typeAndConfirm(dialog, "Lathe", &stayedOpen));
    EXPECT_TRUE(stayedOpen);
}

TEST_F(DlgRenameTest, AGraphicGroupMustNotTakeANameOfTheObjectsGroupsInAnyLetterCase) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // "Parts" is the group's own present name and is refused as well, and "frame" collides with
    // "Frame". "Tools" must come last: once it is accepted the group is no longer called "Parts",
    // and the first two cases rest on that name.
    const Case cases[] = {{"Parts", false}, {"frame", false}, {"Tools", true}};
    for (const Case& c : cases) {
        console.output.clear();
        DlgRename dialog;
        dialog.SetScenePath(groupPath());
        EXPECT_EQ(dialog.newName().toStdString(), getJtNodeNameUtf8(*parts)) << c.name;
        EXPECT_EQ(typeAndConfirm(dialog, c.name), c.accepted) << c.name;
        EXPECT_EQ(messaged("A graphic group named '" + std::string(c.name) +
                           "' already exists for the object 'Lathe'."),
                  !c.accepted)
            << c.name;
    }
    // The new name is found and the old one is not, so the group was renamed in place and not
    // doubled.
    EXPECT_NE(findGraphicGroup(*object->sceneNode(), JtString("Tools")), nullptr);
    EXPECT_EQ(findGraphicGroup(*object->sceneNode(), JtString("Parts")), nullptr);
}

TEST_F(DlgRenameTest, ANestedGraphicTakesAnyNameEvenItsOwn) {
    DlgRename same;
    same.SetScenePath(boltPath());
    EXPECT_TRUE(typeAndConfirm(same, "Bolt")) << "a graphic always counts as renamed";
    DlgRename other;
    other.SetScenePath(boltPath());
    // "Frame" is also the name of one of the object's groups, yet it is free for a graphic below a
    // group.
    EXPECT_TRUE(typeAndConfirm(other, "Frame")) << "graphic names other than groups may repeat";
    EXPECT_EQ(getJtNodeNameUtf8(*bolt), "Frame");
}

TEST_F(DlgRenameTest, TheModalOpenersNeedSomethingToRename) {
    // No input is queued here, so both calls have to return false without starting a modal loop,
    // which nothing would end.
    EXPECT_FALSE(DlgRename::renameObjectModal(nullptr));
    EXPECT_FALSE(DlgRename::renameGraphicModal(KvPath()));
}

} // namespace
