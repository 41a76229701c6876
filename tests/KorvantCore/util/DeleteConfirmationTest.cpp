/*
 * Checks when a deletion is confirmed silently, refused silently or put to the user, and what the
 * answer leaves behind. Each test prepares the reply to the next box, then calls the confirmation,
 * which runs the box and returns the decision; except in the last test nothing is deleted by it.
 * The answer state, the keep-connections flag, the question preference and the key query are
 * static and carry over from call to call. That is how one answer can settle a whole selection,
 * and why the fixture sets them before and after each test.
 */
#include "KorvantCore/util/DeleteConfirmation.h"

#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/QtTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands for the keyboard: a test sets it before the confirmation is called. The first flag is
// Ctrl, the second Shift.
DeleteConfirmation::HeldKeys heldNow;

DeleteConfirmation::HeldKeys held() {
    return heldNow;
}

// Real boxes under Qt's offscreen platform, answered as a user would.
class DeleteConfirmationTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        // The boxes must really show here, because the tests read their texts and press their
        // buttons.
        CommandLineOptions::setNoMessageBox(false);
        heldNow = {};
        DeleteConfirmation::setKeyQuery(held);
        DeleteConfirmation::setAnswerState(DeleteConfirmation::ask);
        DeleteConfirmation::setKeepConnections(false);
        DeleteConfirmation::setAskForInstances(true);
        machine = object(root, "Machine");
    }

    void TearDown() override {
        // An answer prepared for a box that never showed fails here.
        QCoreApplication::processEvents();
        DeleteConfirmation::setKeyQuery(nullptr);
        DeleteConfirmation::setAnswerState(DeleteConfirmation::ask);
        DeleteConfirmation::setKeepConnections(false);
        DeleteConfirmation::setAskForInstances(true);
        ObjectModelTest::TearDown();
    }

    // An instance derived from the class Machine.
    NwObj* instance(const char* name) {
        // Each call gives Machine one more derived object, so it also changes how a deletion of
        // Machine itself is asked. The clone is named and then placed under root, where findChild
        // can find it.
        NwObj* made = machine->cloneObject(NwObj::modeDerive);
        static_cast<TestObject*>(made)->setName(name, 0);
        root->adopt(made, false);
        return made;
    }

    // The next box: its text is kept, the check box set as asked and the button pressed.
    void answerNextBox(const char* button, bool check = false) {
        // Has to be called before the confirmation, which does not return until its box is
        // answered. Button and check are captured by value because the handler runs after this
        // function has returned. One call serves one box; a second box needs a second call.
        whenBoxShows([this, button, check](QMessageBox& box) {
            texts.push_back(box.text().toStdString());
            hadCheckBox.push_back(box.checkBox() != nullptr);
            // The check box is set before the button is pressed, since the press ends the box.
            if (check && box.checkBox())
                box.checkBox()->setChecked(true);
            press(box, button);
        });
    }

    TestObject* machine = nullptr;
    std::vector<std::string> texts;
    std::vector<bool> hadCheckBox;
};

TEST_F(DeleteConfirmationTest, WithoutBoxesEveryDeletionIsConfirmed) {
    CommandLineOptions::setNoMessageBox(true);
    // Even a standing "no to all" does not count when boxes are off: the objects and sensors are
    // still confirmed.
    DeleteConfirmation::setAnswerState(DeleteConfirmation::noToAll);
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteObject(*instance("M1")));
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteSensor(3));
}

TEST_F(DeleteConfirmationTest, YesToAllAsksOnceForASelection) {
    std::vector<NwObj*> selection = {instance("M1"), instance("M2"), instance("M3")};
    // A single reply is prepared for three objects. M1 shows the box and the checked "Yes" turns
    // the state into yesToAll, from which M2 and M3 are answered without a box.
    answerNextBox("Yes", true);
    for (NwObj* object : selection)
        EXPECT_TRUE(DeleteConfirmation::confirmDeleteObject(*object));
    EXPECT_EQ(texts, std::vector<std::string>{"Delete the object 'M1'?"});
    EXPECT_EQ(hadCheckBox, std::vector<bool>{true});
    EXPECT_EQ(DeleteConfirmation::answerState(), DeleteConfirmation::yesToAll);
}

TEST_F(DeleteConfirmationTest, NoWithApplyToAllDeletesNoneOfTheSelection) {
    std::vector<NwObj*> selection = {instance("M1"), instance("M2"), instance("M3")};
    answerNextBox("No", true);
    for (NwObj* object : selection)
        EXPECT_FALSE(DeleteConfirmation::confirmDeleteObject(*object));
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(DeleteConfirmation::answerState(), DeleteConfirmation::noToAll);
}

TEST_F(DeleteConfirmationTest, AnswersSetTheStateAndTheKeepConnectionsFlag) {
    struct Case {
        const char* name;
        const char* button;
        bool check;
        DeleteConfirmation::HeldKeys keys;
        bool expected;
        int state;
        bool keep;
    };
    // Shift works like the check box only together with "Yes"; with "No" the state stays at ask.
    // "Cancel" refuses the rest of the selection without any check. Ctrl with "Yes" sets the keep
    // flag and leaves the state alone.
    const Case cases[] = {
        {"yes", "Yes", false, {}, true, DeleteConfirmation::ask, false},
        {"yes with ctrl", "Yes", false, {true, false}, true, DeleteConfirmation::ask, true},
        {"yes with shift", "Yes", false, {false, true}, true, DeleteConfirmation::yesToAll, false},
        {"no", "No", false, {}, false, DeleteConfirmation::ask, false},
        {"no with shift", "No", false, {false, true}, false, DeleteConfirmation::ask, false},
        {"cancel", "Cancel", false, {}, false, DeleteConfirmation::noToAll, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, as "yes with shift" leaves yesToAll behind and the next row would
        // then get no box for its prepared answer.
        DeleteConfirmation::setAnswerState(DeleteConfirmation::ask);
        DeleteConfirmation::setKeepConnections(false);
        heldNow = c.keys;
        NwObj* object = instance(c.name);
        answerNextBox(c.button, c.check);
        EXPECT_EQ(DeleteConfirmation::confirmDeleteObject(*object), c.expected);
        EXPECT_EQ(DeleteConfirmation::answerState(), c.state);
        EXPECT_EQ(DeleteConfirmation::keepConnections(), c.keep);
    }
}

TEST_F(DeleteConfirmationTest, WithoutTheQuestionPreferenceOnlyClassesWithDerivedObjectsAsk) {
    DeleteConfirmation::setAskForInstances(false);
    heldNow = {true, false};
    NwObj* m1 = instance("M1");
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteObject(*m1));
    EXPECT_TRUE(DeleteConfirmation::keepConnections()) << "Ctrl is remembered without a box";
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteObject(*object(root, "Lonely")))
        << "a class without derived objects";
    EXPECT_TRUE(texts.empty());

    // Machine has M1 derived from it, so it is asked about although the preference is off. The
    // text names that reason instead of the plain question.
    answerNextBox("No");
    EXPECT_FALSE(DeleteConfirmation::confirmDeleteObject(*machine));
    EXPECT_EQ(texts, std::vector<std::string>{"'Machine' has derived objects.\nDelete anyway?"});
    EXPECT_EQ(hadCheckBox, std::vector<bool>{false}) << "a class is asked without Apply to all";
}

TEST_F(DeleteConfirmationTest, AFolderCountsAsHavingDerivedObjectsWhenAnythingInsideHas) {
    NwObjFolder* library = folder(root, "Library");
    TestObject* drill = object(library, "Drill");
    NwObjFolder* empty = folder(root, "Empty");
    answerNextBox("Yes");
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteObject(*empty));
    // The derived object is placed under root, outside Library. The folder still counts, because
    // what matters is whether something inside it has been derived from, not where the derived
    // object lies.
    root->adopt(drill->cloneObject(NwObj::modeDerive), false);
    answerNextBox("Yes");
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteObject(*library));
    EXPECT_EQ(texts, (std::vector<std::string>{"Delete the object 'Empty'?",
                                               "'Library' has derived objects.\nDelete anyway?"}));
}

// The state decides for instances only. Lonely is a class, so its box shows under yesToAll and the
// "No" given there wins.
TEST_F(DeleteConfirmationTest, AnInstanceIsRefusedAtOnceUnderNoToAllAndAcceptedUnderYesToAll) {
    NwObj* m1 = instance("M1");
    DeleteConfirmation::setAnswerState(DeleteConfirmation::noToAll);
    EXPECT_FALSE(DeleteConfirmation::confirmDeleteObject(*m1));
    DeleteConfirmation::setAnswerState(DeleteConfirmation::yesToAll);
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteObject(*m1));
    EXPECT_TRUE(texts.empty());

    // A class is asked whatever the state of the selection.
    answerNextBox("No");
    EXPECT_FALSE(DeleteConfirmation::confirmDeleteObject(*object(root, "Lonely")));
    EXPECT_EQ(texts.size(), 1u);
}

TEST_F(DeleteConfirmationTest, AnObjectAlreadyMarkedDeletedIsRefusedWithItsMessage) {
    NwObj* m1 = instance("M1");
    // The raised busy count holds the object in memory after deleteObject, so that it can still be
    // passed to the confirmation. The count is lowered before finishDelete completes the deletion
    // at the end.
    m1->raiseBusyCount();
    m1->deleteObject();
    whenBoxShows([this](QMessageBox& box) {
        texts.push_back(box.text().toStdString());
        press(box, "OK");
    });
    // Set to show that the check for a deleted object comes before the state: yesToAll would
    // otherwise confirm without a box.
    DeleteConfirmation::setAnswerState(DeleteConfirmation::yesToAll);
    EXPECT_FALSE(DeleteConfirmation::confirmDeleteObject(*m1));
    EXPECT_EQ(texts, std::vector<std::string>{"The object was already deleted!"});
    m1->lowerBusyCount();
    m1->finishDelete();
}

TEST_F(DeleteConfirmationTest, AClassInALockedFolderNeedsTheFolderUnlocked) {
    NwObjFolder* library = folder(root, "Library");
    library->setLockText(std::string("enciphered"));
    NwObjFolder* inner = folder(library, "Inner");
    TestObject* drill = object(inner, "Drill");

    // The lock sits two levels above Drill, so the search has to climb past Inner. The message
    // names the locked folder, not the object asked about, and its box is answered with OK, so
    // this handler is separate from answerNextBox.
    whenBoxShows([this](QMessageBox& box) {
        texts.push_back(box.text().toStdString());
        press(box, "OK");
    });
    EXPECT_FALSE(DeleteConfirmation::confirmDeleteObject(*drill));
    EXPECT_EQ(texts, std::vector<std::string>{
                         "The folder '.Library' is locked.\nYou are not allowed to make changes."});

    // Unlocked earlier in the run, or opened by an inner folder: asked as usual.
    library->setFolderFlag(NwObjFolder::folderUnlocked, true);
    answerNextBox("Yes");
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteObject(*drill));
    // The flag is taken back so that the next confirmation rests on Inner alone.
    library->setFolderFlag(NwObjFolder::folderUnlocked, false);
    inner->setLockText(std::string(""));
    answerNextBox("Yes");
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteObject(*drill));
    // An explicitly unlocked folder is not held by the lock above it.
    answerNextBox("Yes");
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteObject(*inner));
    // One refusal and three ordinary questions.
    EXPECT_EQ(texts.size(), 4u);
}

TEST_F(DeleteConfirmationTest, ANodeBetweenOnePredecessorAndSuccessorOffersToKeepTheConnection) {
    auto node = [this](const char* name) {
        auto* made = new TestNode(name);
        root->adopt(made, false);
        return made;
    };
    auto connect = [](BaseNode* source, BaseNode* target) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        // The ends come first, as attachToNodes takes no arguments and works with the nodes stored
        // in the arc.
        arc->setEnds(source, target);
        arc->attachToNodes();
    };
    TestNode* a = node("A");
    TestNode* b = node("B");
    TestNode* c = node("C");
    TestNode* d = node("D");
    connect(a, b);
    connect(b, c);
    connect(b, d);
    connect(a, d);
    connect(c, d);
    // B: one predecessor, two successors; D: three predecessors, no successor; A: none before.
    for (TestNode* asked : {b, d, a}) {
        // Only B gets the offer: A is its single predecessor, and having two successors, C and D,
        // does not rule it out. D fails for its three predecessors, A for having none.
        answerNextBox("No");
        EXPECT_FALSE(DeleteConfirmation::confirmDeleteObject(*asked));
    }
    const std::string keep = "\n(Ctrl+'Yes' to delete the object and to retain the connection "
                             "between predecessor and successor.)";
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Delete the object 'B'?" + keep, "Delete the object 'D'?",
                                        "Delete the object 'A'?"}));
}

TEST_F(DeleteConfirmationTest, SensorsAreAskedByIdentifierWithoutKeepingConnections) {
    // Ctrl is held during "Yes", yet the keep flag must stay off: for sensors the key has no
    // meaning.
    heldNow = {true, false};
    answerNextBox("Yes");
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteSensor(7));
    EXPECT_EQ(texts, std::vector<std::string>{"Delete sensor with ID 7?"});
    EXPECT_EQ(hadCheckBox, std::vector<bool>{true});
    EXPECT_FALSE(DeleteConfirmation::keepConnections());

    answerNextBox("No", true);
    EXPECT_FALSE(DeleteConfirmation::confirmDeleteSensor(8));
    // Answered from the state that the checked "No" for sensor 8 left behind. With sensor 10
    // accepted under yesToAll, four sensors need only two boxes.
    EXPECT_FALSE(DeleteConfirmation::confirmDeleteSensor(9)) << "no to all";
    DeleteConfirmation::setAnswerState(DeleteConfirmation::yesToAll);
    EXPECT_TRUE(DeleteConfirmation::confirmDeleteSensor(10));
    EXPECT_EQ(texts.size(), 2u);
}

TEST_F(DeleteConfirmationTest, TheDeleteCommandDeletesOnlyAfterYes) {
    NwObj* m1 = instance("M1");
    answerNextBox("No");
    EXPECT_FALSE(DeleteConfirmation::deleteWithConfirmation(*m1));
    EXPECT_EQ(root->findChild("M1"), m1);
    // The unchecked "No" left the state at ask, so the second call shows a box again. After "Yes"
    // the object is looked up by name only, since m1 may no longer be valid.
    answerNextBox("Yes");
    EXPECT_TRUE(DeleteConfirmation::deleteWithConfirmation(*m1));
    EXPECT_EQ(root->findChild("M1"), nullptr);
}

} // namespace
