// The graphic group choosers: no question for an object with one group of its own geometry,
// the group chosen by its entry, a hidden group shown once chosen, the remembered choice of
// pasted graphics, and a name out of a list.
#include "Korvant3D/dialogs/DlgSelectGraphicGroupForImport.h"
#include "Korvant3D/dialogs/DlgSelectGraphicGroupForNewGraphics.h"
#include "Korvant3D/dialogs/DlgSelectGraphicGroupFromSelection.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/support/RecordingFacade.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the steps on the chooser once its modal run shows it.
void whenChooserShows(std::function<void(GraphicGroupChooser&)> steps) {
    // The choosers run modally inside the call under test, so the steps must be queued before that
    // call and are started by the dialog's own event loop. The steps are captured by value because
    // this function has long returned when the timer fires.
    QTimer::singleShot(10, [steps] {
        for (DlgBase* open : DlgBase::openDialogs())
            if (auto* chooser = dynamic_cast<GraphicGroupChooser*>(open);
                chooser && chooser->isVisible()) {
                // The steps usually close the chooser, so the loop ends here at once: it neither
                // walks on through a list they may have changed nor arms another timer.
                steps(*chooser);
                return;
            }
        // No chooser was visible after 10 ms, so the same steps wait another round. This goes on
        // until one shows.
        whenChooserShows(steps);
    });
}

// Compares only the start of an entry, so the text may go on after the group's name. The loop does
// not stop at a match: with several the last one wins, and with none the current entry is
// confirmed as it stands.
void pick(GraphicGroupChooser& chooser, const char* prefix) {
    QComboBox* box = chooser.combo();
    for (int index = 0; index < box->count(); ++index)
        if (box->itemText(index).startsWith(QString::fromUtf8(prefix)))
            box->setCurrentIndex(index);
    QTest::mouseClick(chooser.control(DlgBase::okButtonId), Qt::LeftButton);
}

// Gives each test one object with its default group. Tests that need the chooser to ask add a
// second group.
class GraphicGroupChooserTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        object = GraphObject::create<StationaryObject>(root, nullptr, 4);
        defaultGroup = getDefaultGraphicGroup(*object->sceneNode());
        // The remembered choice is reached through a static function and outlives a test. Left in
        // place, "Parts" chosen in one test could be preselected in the next.
        DlgSelectGraphicGroupForNewGraphics::rememberedChoice().clear();
    }
    void TearDown() override {
        root->deleteObject();
        deleteClosedDialogs();
    }
    // An existing group of that name is reused, and the flag is set in both directions, so the
    // result does not depend on a new group's initial visibility.
    KvGraphic* addGroup(const char* name, bool visible) {
        KvGraphic* group = getOrCreateGraphicGroup(*object->sceneNode(), JtString(name));
        group->setGraphicFlag(KvGraphic::visible, visible);
        return group;
    }
    static std::vector<std::string> entries(GraphicGroupChooser& chooser) {
        std::vector<std::string> texts;
        for (int index = 0; index < chooser.combo()->count(); ++index)
            texts.push_back(chooser.combo()->itemText(index).toStdString());
        return texts;
    }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* object = nullptr;
    KvGraphic* defaultGroup = nullptr;
};

TEST_F(GraphicGroupChooserTest, OneGroupOfTheUsersGeometryIsTakenWithoutAsking) {
    // Without this check a missing default group would let the next comparisons pass as null equal
    // to null.
    ASSERT_NE(defaultGroup, nullptr);
    // No steps are queued here. A chooser that opened after all would find nobody to close it, and
    // the call would not return.
    EXPECT_EQ(DlgSelectGraphicGroupForNewGraphics::chooseGroupForNewGraphics(object), defaultGroup);
    EXPECT_EQ(DlgSelectGraphicGroupForImport::chooseGroupForImport(object), defaultGroup);
    defaultGroup->setGraphicFlag(KvGraphic::generated, true);
    EXPECT_EQ(DlgSelectGraphicGroupForImport::chooseGroupForImport(object), nullptr)
        << "only generated groups: no target";
    EXPECT_EQ(DlgSelectGraphicGroupForNewGraphics::chooseGroupForNewGraphics(nullptr), nullptr);
}

TEST_F(GraphicGroupChooserTest, TheChosenEntryNamesTheGroupAndAHiddenOneIsShown) {
    // The second group is what makes the chooser ask. It starts hidden, so that its visibility
    // afterwards can only come from the choice.
    KvGraphic* parts = addGroup("Parts", false);
    std::vector<std::string> offered;
    whenChooserShows([&offered](GraphicGroupChooser& chooser) {
        EXPECT_EQ(chooser.windowTitle().toStdString(), "Select Graphic Group");
        offered = entries(chooser);
        pick(chooser, "Parts");
    });
    EXPECT_EQ(DlgSelectGraphicGroupForImport::chooseGroupForImport(object), parts);
    // The default group and "Parts" make two, so a hidden group is offered as well.
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_TRUE(parts->hasGraphicFlag(KvGraphic::visible)) << "the chosen group shows";
}

TEST_F(GraphicGroupChooserTest, CancelGivesNoGroup) {
    addGroup("Parts", true);
    whenChooserShows([](GraphicGroupChooser& chooser) {
        QTest::mouseClick(chooser.control(DlgBase::cancelButtonId), Qt::LeftButton);
    });
    EXPECT_EQ(DlgSelectGraphicGroupForNewGraphics::chooseGroupForNewGraphics(object), nullptr);
}

TEST_F(GraphicGroupChooserTest, PastedGraphicsOfferTheLastChoiceFirst) {
    KvGraphic* parts = addGroup("Parts", true);
    // The first round only stores the choice that the second round is to find.
    whenChooserShows([](GraphicGroupChooser& chooser) { pick(chooser, "Parts"); });
    EXPECT_EQ(DlgSelectGraphicGroupForNewGraphics::chooseGroupForNewGraphics(object), parts);
    std::string preselected;
    // This round presses OK without touching the list, so getting parts again depends on the
    // preselection alone. The text has to be read before the click that closes the dialog.
    whenChooserShows([&preselected](GraphicGroupChooser& chooser) {
        preselected = chooser.combo()->currentText().toStdString();
        QTest::mouseClick(chooser.control(DlgBase::okButtonId), Qt::LeftButton);
    });
    EXPECT_EQ(DlgSelectGraphicGroupForNewGraphics::chooseGroupForNewGraphics(object), parts);
    // rfind from position 0 can match only at the very start, so this is a "begins with" check
    // that tolerates text after the name.
    EXPECT_EQ(preselected.rfind("Parts", 0), 0u) << preselected;
}

TEST_F(GraphicGroupChooserTest, ANameComesOutOfTheListUnderTheCallersPrompt) {
    std::string prompt;
    std::vector<std::string> offered;
    whenChooserShows([&](GraphicGroupChooser& chooser) {
        prompt = chooser.prompt()->text().toStdString();
        offered = entries(chooser);
        // The first name is preselected, so "Lid" at index 1 proves that the pick counts and not
        // the default.
        EXPECT_EQ(chooser.combo()->currentIndex(), 0);
        pick(chooser, "Lid");
    });
    // The caller passes a number for the prompt, and the text checked below is the one that
    // belongs to it.
    EXPECT_EQ(DlgSelectGraphicGroupFromSelection::chooseGraphicGroupName({"Box", "Lid"}, 5248),
              std::optional<std::string>("Lid"));
    EXPECT_EQ(prompt, "Select the graphic group you want to add to the sequence.");
    EXPECT_EQ(offered, (std::vector<std::string>{"Box", "Lid"}));

    whenChooserShows([](GraphicGroupChooser& chooser) {
        QTest::mouseClick(chooser.control(DlgBase::cancelButtonId), Qt::LeftButton);
    });
    // A single name is still asked for, unlike a single group of an object: taken without asking,
    // the result would be "Box" and not empty.
    EXPECT_EQ(DlgSelectGraphicGroupFromSelection::chooseGraphicGroupName({"Box"}, 5249),
              std::nullopt);
}

} // namespace
