// "Create Graphic Group": the proposed free name, the check of a typed name against the page's
// list or the object's groups, and the group OK makes with its flags.
#include "Korvant3D/dialogs/DlgCreateGraphic.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class DlgCreateGraphicTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        facade.installInLibrary();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        object = GraphObject::create<StationaryObject>(root, nullptr, 4);
        object->setName("Lathe");
    }
    void TearDown() override {
        root->deleteObject();
        deleteClosedDialogs();
        BoxesOff::TearDown();
    }
    void addGroup(const char* name) {
        getOrCreateGraphicGroup(*object->sceneNode(), JtString(name));
    }
    // The modal dialog worked by the steps once it shows, then OK.
    int runDialog(DlgCreateGraphic& dialog, const std::function<void(DlgCreateGraphic&)>& steps) {
        QTimer::singleShot(0, [&] {
            steps(dialog);
            QTest::mouseClick(dialog.control(DlgBase::okButtonId), Qt::LeftButton);
        });
        return dialog.DoModal();
    }
    static void typeName(DlgCreateGraphic& dialog, const char* name) {
        dialog.nameEdit()->setText(QString::fromUtf8(name));
        Q_EMIT dialog.nameEdit()->editingFinished();
    }
    int messages(const std::string& text) const {
        int count = 0;
        for (std::size_t at = 0; (at = console.output.find(text, at)) != std::string::npos; ++at)
            ++count;
        return count;
    }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* object = nullptr;
};

TEST_F(DlgCreateGraphicTest, TheProposalIsTheFirstFreeNumberedGraphic) {
    struct Case {
        Names groups;
        const Names* list;
        const char* proposal;
    };
    const Names listed = {"graphic"};
    const Names empty;
    const Case cases[] = {
        {{}, nullptr, "graphic"},           {{"graphic", "graphic1"}, nullptr, "graphic2"},
        {{"Graphic"}, nullptr, "graphic1"}, {{"graphic", "graphic1"}, &listed, "graphic1"},
        {{"graphic"}, &empty, "graphic"},
    };
    for (const Case& c : cases) {
        GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
        for (const std::string& name : c.groups)
            getOrCreateGraphicGroup(*station->sceneNode(), JtString(name.c_str()));
        DlgCreateGraphic dialog(nullptr, station, c.list);
        runDialog(dialog, [](DlgCreateGraphic&) {});
        EXPECT_EQ(dialog.name().toStdString(), c.proposal);
    }
}

TEST_F(DlgCreateGraphicTest, ATakenNameIsReportedAndAFreeOneProposedInAnyLetterCase) {
    addGroup("graphic");
    DlgCreateGraphic dialog(nullptr, object);
    runDialog(dialog, [this](DlgCreateGraphic& shown) {
        typeName(shown, "Graphic");
        EXPECT_EQ(messages("A graphic group named 'Graphic' already exists for the object "
                           "'Lathe'."),
                  1);
        EXPECT_EQ(shown.nameEdit()->text().toStdString(), "Graphic1");
    });
    EXPECT_EQ(messages("already exists"), 1) << "OK finds the proposal free";
    EXPECT_NE(findGraphicGroup(*object->sceneNode(), JtString("Graphic1")), nullptr);
}

TEST_F(DlgCreateGraphicTest, WithAListOnlyTheListCountsAndNothingIsMade) {
    addGroup("parts");
    const Names listed = {"graphic", "body"};
    DlgCreateGraphic dialog(nullptr, object, &listed);
    runDialog(dialog, [this](DlgCreateGraphic& shown) {
        typeName(shown, "parts");
        EXPECT_EQ(messages("already exists"), 0) << "a group outside the list does not count";
        typeName(shown, "body");
        EXPECT_EQ(shown.nameEdit()->text().toStdString(), "body1");
        shown.checkBox(DlgCreateGraphic::lockedId)->setChecked(true);
    });
    EXPECT_EQ(dialog.name().toStdString(), "body1");
    EXPECT_TRUE(dialog.isLocked());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(findGraphicGroup(*object->sceneNode(), JtString("body1")), nullptr);
}

TEST_F(DlgCreateGraphicTest, OkMakesTheGroupWithItsFlagsAndTheObjectsListsFollow) {
    DlgCreateGraphic dialog(nullptr, object);
    EXPECT_EQ(runDialog(dialog,
                        [](DlgCreateGraphic& shown) {
                            EXPECT_FALSE(shown.checkBox(DlgCreateGraphic::internalId)->isChecked());
                            EXPECT_TRUE(shown.checkBox(DlgCreateGraphic::visibleId)->isChecked());
                            shown.nameEdit()->setText("Hidden");
                            shown.checkBox(DlgCreateGraphic::visibleId)->setChecked(false);
                            shown.checkBox(DlgCreateGraphic::lockedId)->setChecked(true);
                        }),
              QDialog::Accepted);
    const KvGraphic* group = findGraphicGroup(*object->sceneNode(), JtString("Hidden"));
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->hasGraphicFlag(KvGraphic::visible));
    EXPECT_TRUE(group->hasGraphicFlag(KvGraphic::locked));
    EXPECT_FALSE(group->hasGraphicFlag(KvGraphic::internal));
    const Names locked = listLockedGraphicGroups(*object->sceneNode());
    EXPECT_NE(std::find(locked.begin(), locked.end(), "Hidden"), locked.end());
}

TEST_F(DlgCreateGraphicTest, AFrameProposesAnInternalGroup) {
    GraphObject* frame = Network3D::createNetworkObject(root, nullptr, 4);
    DlgCreateGraphic dialog(nullptr, frame);
    runDialog(dialog, [](DlgCreateGraphic& shown) {
        EXPECT_TRUE(shown.checkBox(DlgCreateGraphic::internalId)->isChecked());
    });
    const KvGraphic* group = findGraphicGroup(*frame->sceneNode(), JtString("graphic"));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->hasGraphicFlag(KvGraphic::internal));
    EXPECT_TRUE(group->hasGraphicFlag(KvGraphic::visible));
}

} // namespace
