// The graphic structure dialog: the tree of an object's scene with its texts, a refresh that
// keeps what is still there, the paths of the items, finding, the Delete key's rules, the flags
// of graphic groups through the context menu, and what a second dialog takes over.
#include "Korvant3D/dialogs/DlgStructure3D.h"

#include "Korvant3D/dialogs/DlgCreateGraphic.h"
#include "Korvant3D/dialogs/DlgRename.h"
#include "Korvant3D/dialogs/DlgSpecMakeViewerObj.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/GraphicsClipboard.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/StateDisplay.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/model/StationGraphicsTest.h"
#include "tests/Korvant3D/scene/NamedGroup.h"
#include "tests/platform/jt/BoxShape.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Structure = DlgStructure3D;

std::string textOf(const QTreeWidgetItem* item) {
    return item ? item->text(0).toStdString() : std::string("<none>");
}

// A null item gives an empty list, because the loop condition tests it before each step.
std::vector<std::string> childTexts(const QTreeWidgetItem* item) {
    std::vector<std::string> texts;
    for (int i = 0; item && i < item->childCount(); ++i)
        texts.push_back(textOf(item->child(i)));
    return texts;
}

// Whether the menu offers the command enabled.
bool offered(QMenu& menu, int command) {
    // The command number is kept in the action's data. A command missing from the menu and one
    // that is disabled both give false.
    for (QAction* action : menu.actions())
        if (action->data().toInt() == command)
            return action->isEnabled();
    return false;
}

// Each test starts with the same station: an unnamed box in its default group, and a group "Parts"
// holding alpha, with a box of its own, then the empty beta-one and beta-two. Tests choose an item
// in the tree and run a command, which acts on the current item, and then compare the tree with
// the scene below it.
class DlgStructure3DTest : public StationGraphicsTest {
protected:
    // The facade, the unit system and the property keys are set up before the station is made.
    void SetUp() override {
        facade.installInLibrary();
        PredestSettings::applyUnitSystem();
        initPropertyKeys();
        // The size and settings of the last window outlive a dialog, so they are dropped here and
        // again in the tear-down; otherwise one test would start with what another left.
        Structure::forgetLastWindow();
        StationGraphicsTest::SetUp();
        defaultGroup().appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
        parts = getOrCreateGraphicGroup(*station->sceneNode(), JtString("Parts"));
        // The flag test relies on this being set: its first switch of visibility must turn the
        // group off.
        parts->setGraphicFlag(KvGraphic::visible, true);
        alpha = namedGroup("alpha");
        alpha->appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
        parts->appendChild(alpha);
        parts->appendChild(namedGroup("beta-one"));
        parts->appendChild(namedGroup("beta-two"));
    }
    void TearDown() override {
        // A copy of the list is walked, because cancelling can change the original.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        // The dialogs go before the station they show, which the base class takes down last.
        deleteClosedDialogs();
        Structure::forgetLastWindow();
        StationGraphicsTest::TearDown();
    }

    // Looked up anew on each call, so it follows the station's scene as it is now.
    KvGraphic& defaultGroup() const { return *getDefaultGraphicGroup(*station->sceneNode()); }
    // Searches depth first, trying each child's text before going below it, and returns the first
    // exact match or null. A null start is allowed, so lookups can be nested. While the
    // information is shown the texts are longer, and a plain name such as "alpha" no longer
    // matches.
    static QTreeWidgetItem* itemNamed(QTreeWidgetItem* under, const std::string& text) {
        for (int i = 0; under && i < under->childCount(); ++i) {
            if (textOf(under->child(i)) == text)
                return under->child(i);
            if (QTreeWidgetItem* found = itemNamed(under->child(i), text))
                return found;
        }
        return nullptr;
    }
    QTreeWidgetItem* partsItem(Structure& dialog) const {
        return itemNamed(dialog.rootItem(), "Parts");
    }
    // runCommand() and deleteKey() work on the current item, so a test has to choose one first.
    static void choose(Structure& dialog, QTreeWidgetItem* item) {
        dialog.tree().setCurrentItem(item);
    }

    RecordingFacade facade;
    KvGraphic* parts = nullptr;
    JtRef<JtGroup> alpha;
};

TEST_F(DlgStructure3DTest, TheTreeShowsTheObjectItsGroupsAndTheirNodes) {
    Structure* dialog = Structure::openStructureDialog(station);
    ASSERT_NE(dialog, nullptr);
    // A null object opens nothing and gives null.
    EXPECT_EQ(Structure::openStructureDialog(nullptr), nullptr);
    QTreeWidgetItem* root = dialog->rootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(textOf(root), station->getName());
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(dialog->tree().currentItem(), root) << "without a path the root is chosen";
    // The first two groups are enough; further ones are not ruled out.
    ASSERT_GE(root->childCount(), 2);
    EXPECT_EQ(textOf(root->child(0)), getJtNodeNameUtf8(defaultGroup()));
    EXPECT_EQ(textOf(root->child(1)), "Parts");
    // The place counts from 1, so the first child without a name reads "(1)".
    EXPECT_EQ(childTexts(root->child(0)), (std::vector<std::string>{"(1)"}))
        << "an unnamed node shows its place";
    EXPECT_EQ(childTexts(partsItem(*dialog)),
              (std::vector<std::string>{"alpha", "beta-one", "beta-two"}));

    // The command renews the texts of the items already there; the root pointer taken before stays
    // good.
    dialog->toolbarAction(Structure::showInformationCommand)->trigger();
    EXPECT_TRUE(dialog->showsInformation());
    EXPECT_TRUE(dialog->toolbarAction(Structure::showInformationCommand)->isChecked());
    // An unnamed node shows its place joined with its node class, while a named one keeps its name
    // in front, as in "alpha (1-JtGroup)".
    EXPECT_EQ(childTexts(root->child(0)), (std::vector<std::string>{"(1-JtTriStripSet-P(12))"}));
    EXPECT_EQ(textOf(itemNamed(root, "alpha (1-JtGroup)")), "alpha (1-JtGroup)");

    // The item of a path given, matched node by node.
    Structure* atAlpha = Structure::openStructureDialog(station, pathTo({parts, alpha.get()}));
    ASSERT_NE(atAlpha, nullptr);
    // The text is the plain name although the first dialog shows the information: the new dialog
    // has not taken the setting from one that is still open.
    EXPECT_EQ(textOf(atAlpha->tree().currentItem()), "alpha");
}

TEST_F(DlgStructure3DTest, RefreshKeepsTheItemsStillThereAndTheirPaths) {
    Structure* dialog = Structure::openStructureDialog(station);
    ASSERT_NE(dialog, nullptr);
    QTreeWidgetItem* partsAt = partsItem(*dialog);
    QTreeWidgetItem* alphaAt = itemNamed(partsAt, "alpha");
    partsAt->setExpanded(true);
    alphaAt->setExpanded(true);
    // The path counts the object's scene node, so alpha has the three nodes scene node, Parts and
    // alpha, Parts has two and the root one.
    const KvPath path = dialog->itemPath(alphaAt);
    ASSERT_EQ(path.length(), 3);
    EXPECT_EQ(path.node(1), parts);
    EXPECT_EQ(path.last(), alpha.get());
    EXPECT_EQ(dialog->itemPath(partsAt).length(), 2);
    EXPECT_EQ(dialog->itemPath(dialog->rootItem()).length(), 1);

    // The scene changes behind the dialog's back.
    parts->removeChild(parts->child(1));
    // Nothing tells the tree of this change, so it still has an item for beta-one until the
    // refresh.
    parts->appendChild(namedGroup("gamma"));
    // The path is checked against the scene and not just read from the tree: the item exists, its
    // node does not, and the path comes back empty.
    EXPECT_EQ(dialog->itemPath(itemNamed(partsAt, "beta-one")).length(), 0)
        << "a node gone from the scene has no path";
    QTest::keyClick(&dialog->tree(), Qt::Key_F5);
    // The same item pointers must survive the refresh. A tree built anew would lose the expanded
    // state and leave pointers held elsewhere dangling.
    EXPECT_EQ(partsItem(*dialog), partsAt);
    EXPECT_EQ(itemNamed(partsAt, "alpha"), alphaAt);
    EXPECT_TRUE(partsAt->isExpanded());
    EXPECT_TRUE(alphaAt->isExpanded());
    // beta-one is gone, the two kept items stay in order, and the new node comes last, as in the
    // scene.
    EXPECT_EQ(childTexts(partsAt), (std::vector<std::string>{"alpha", "beta-two", "gamma"}));
}

TEST_F(DlgStructure3DTest, FindGoesOnBehindTheChosenItemAndDoesNotWrap) {
    Structure* dialog = Structure::openStructureDialog(station);
    ASSERT_NE(dialog, nullptr);
    // The capitals and the missing endings show that the search ignores case and accepts a part of
    // the text.
    dialog->searchEdit().setText(QStringLiteral("BETA"));
    dialog->find();
    EXPECT_EQ(textOf(dialog->tree().currentItem()), "beta-one");
    // The search goes on after the current item, so the same text now finds the next match.
    dialog->find();
    EXPECT_EQ(textOf(dialog->tree().currentItem()), "beta-two");
    dialog->find();
    // After the last match the search does not start again from the top; it clears the selection
    // instead.
    EXPECT_TRUE(dialog->tree().selectedItems().isEmpty());
    dialog->searchEdit().clear();
    choose(*dialog, dialog->rootItem());
    // With an empty text the search leaves the chosen item alone, unlike a search that finds
    // nothing.
    dialog->find();
    EXPECT_EQ(dialog->tree().currentItem(), dialog->rootItem()) << "no text, no search";
}

TEST_F(DlgStructure3DTest, TheFirstAndGeneratedGroupsCannotBeDeletedOrRenamed) {
    ScreenPresumed screen;
    Structure* dialog = Structure::openStructureDialog(station);
    ASSERT_NE(dialog, nullptr);
    // The first child of the root is the default group.
    QTreeWidgetItem* first = dialog->rootItem()->child(0);
    choose(*dialog, first);
    const std::unique_ptr<QMenu> menu = dialog->contextMenu(first);
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
        const int command = action->data().toInt();
        // All three commands are switched off at the default group, the one that marks a group as
        // generated among them.
        if (command == Structure::deleteCommand || command == Structure::renameCommand ||
            command == Structure::generatedCommand) {
            EXPECT_FALSE(action->isEnabled()) << command;
        }
    }
    // False means the key was not accepted, and no question was asked.
    EXPECT_FALSE(dialog->deleteKey()) << "the key beeps";
    EXPECT_EQ(getDefaultGraphicGroup(*station->sceneNode()), &defaultGroup());

    QTreeWidgetItem* partsAt = partsItem(*dialog);
    choose(*dialog, partsAt);
    // The answer has to be arranged before the call, because the message box blocks until a button
    // is pressed.
    whenBoxShows([](QMessageBox& box) { press(box, "No"); });
    // True says that the key was accepted, not that something was deleted; here the answer was No
    // and the group stays.
    EXPECT_TRUE(dialog->deleteKey());
    ASSERT_NE(partsItem(*dialog), nullptr) << "No keeps the group";
    std::string question;
    whenBoxShows([&question](QMessageBox& box) {
        question = box.text().toStdString();
        press(box, "Yes");
    });
    choose(*dialog, partsItem(*dialog));
    // This time the key goes through the tree as a real key event and not through deleteKey().
    QTest::keyClick(&dialog->tree(), Qt::Key_Delete);
    EXPECT_NE(question.find("Delete the graphic '"), std::string::npos) << question;
    EXPECT_EQ(partsItem(*dialog), nullptr);
    // The group must be gone from the station's scene as well as from the tree.
    EXPECT_EQ(findChildByName(*station->sceneNode(), "Parts"), -1);
}

TEST_F(DlgStructure3DTest, TheGroupFlagsSwitchThroughTheContextMenu) {
    Structure* dialog = Structure::openStructureDialog(station);
    ASSERT_NE(dialog, nullptr);
    QTreeWidgetItem* partsAt = partsItem(*dialog);
    choose(*dialog, partsAt);
    const std::unique_ptr<QMenu> menu = dialog->contextMenu(partsAt);
    ASSERT_NE(menu, nullptr);
    // The pairs are collected in menu order, so the comparison fixes the order of the four
    // switches as well as their states.
    std::vector<std::pair<int, bool>> checks;
    for (QAction* action : menu->actions())
        if (action->isCheckable())
            checks.emplace_back(action->data().toInt(), action->isChecked());
    EXPECT_EQ(checks, (std::vector<std::pair<int, bool>>{{Structure::visibleCommand, true},
                                                         {Structure::internalCommand, false},
                                                         {Structure::lockedCommand, false},
                                                         {Structure::generatedCommand, false}}));
    // Kept as a number before the switch, because the item's data is replaced by it.
    const int image = partsAt->data(0, Structure::imageRole).toInt();
    // The group was made visible in the set-up, so this turns the flag off.
    dialog->runCommand(Structure::visibleCommand);
    EXPECT_FALSE(parts->hasGraphicFlag(KvGraphic::visible));
    EXPECT_NE(partsItem(*dialog)->data(0, Structure::imageRole).toInt(), image)
        << "a hidden group shows its other picture";
    // The locked flag starts off, so the same kind of switch turns it on.
    dialog->runCommand(Structure::lockedCommand);
    EXPECT_TRUE(parts->hasGraphicFlag(KvGraphic::locked));
}

TEST_F(DlgStructure3DTest, TheRootStaysOpenAndANewDialogTakesOverTheLastWindow) {
    // The QPointer turns null once the dialog is deleted, which is checked further down.
    QPointer<Structure> dialog = Structure::openStructureDialog(station);
    ASSERT_TRUE(dialog);
    QTreeWidgetItem* root = dialog->rootItem();
    const QRect rect = dialog->tree().visualItemRect(root);
    // A double click on an item with children normally folds it in a Qt tree. The click goes to
    // the viewport, at the middle of the root's row, so that it reaches the item.
    QTest::mouseDClick(dialog->tree().viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(root->isExpanded());
    // Collapsing everything closes the items below the root but not the root itself.
    dialog->runCommand(Structure::collapseAllCommand);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(partsItem(*dialog)->isExpanded());
    dialog->runCommand(Structure::expandAllCommand);
    EXPECT_TRUE(itemNamed(root, "alpha")->isExpanded());

    // The information setting and the size are the two things the next dialog should take over.
    dialog->runCommand(Structure::showInformationCommand);
    dialog->resize(420, 380);
    // Read back instead of assuming 420 by 380, since a dialog may hold to a minimum size.
    const QSize size = dialog->size();
    dialog->OnCancel();
    // OnCancel() only closes the dialog; this deletes it, and the next one is opened after that.
    deleteClosedDialogs();
    EXPECT_FALSE(dialog);
    Structure* next = Structure::openStructureDialog(station);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->showsInformation());
    EXPECT_EQ(next->size(), size);
}

TEST_F(DlgStructure3DTest, StatesShownFromTheDialogHideAgainWhenItCloses) {
    KvStateGroup* states = getOrCreateStateGroup(*station->sceneNode(), false);
    ASSERT_NE(states, nullptr);
    states->appendChild(makeState(1));
    states->appendChild(makeState(2));
    // Both states start hidden, with a traversal mask of 0, so whatever is shown later comes from
    // the dialog.
    setAllStatesShown(*states, false);
    QPointer<Structure> dialog = Structure::openStructureDialog(station);
    ASSERT_TRUE(dialog);
    QTreeWidgetItem* group = itemNamed(dialog->rootItem(), "states");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->childCount(), 2);
    // The scene node, the state group and the state make three nodes.
    EXPECT_EQ(dialog->itemPath(group->child(1)).length(), 3);

    choose(*dialog, group->child(0));
    EXPECT_FALSE(dialog->deleteKey()) << "a state is not deleted";
    EXPECT_EQ(states->numChildren(), 2);
    const std::unique_ptr<QMenu> menu = dialog->contextMenu(group->child(0));
    ASSERT_NE(menu, nullptr);
    // Showing the state is the first entry of its menu, unchecked while the state is hidden.
    EXPECT_FALSE(menu->actions().front()->isChecked());
    dialog->runCommand(Structure::showStateCommand);
    // Showing one state sets its mask to all views and leaves the other at 0.
    EXPECT_EQ(states->child(0)->travMask(), JtNode::allViews);
    EXPECT_EQ(states->child(1)->travMask(), 0u);

    choose(*dialog, itemNamed(dialog->rootItem(), "states"));
    // On the group the command looks at all its states. One of two is shown, so all are shown
    // first; only when all are shown does the next run hide them.
    dialog->runCommand(Structure::showStateCommand);
    EXPECT_TRUE(areAllStatesShown(*states));
    dialog->runCommand(Structure::showStateCommand);
    EXPECT_EQ(states->child(0)->travMask(), 0u) << "all shown, all hidden";
    // Shows them once more, so that closing the dialog has something to hide.
    dialog->runCommand(Structure::showStateCommand);

    dialog->OnCancel();
    deleteClosedDialogs();
    EXPECT_FALSE(dialog);
    // Closing gives the states back to what the object itself shows, and that is none here.
    EXPECT_EQ(states->child(0)->travMask(), 0u) << "the object shows no state";
    EXPECT_EQ(states->child(1)->travMask(), 0u);
}

TEST_F(DlgStructure3DTest, UngroupGivesAGroupsChildrenToTheGroupAboveIt) {
    Structure* dialog = Structure::openStructureDialog(station);
    ASSERT_NE(dialog, nullptr);
    QTreeWidgetItem* alphaAt = itemNamed(dialog->rootItem(), "alpha");
    // The menu returned here is a temporary that lives until the end of the statement, long enough
    // for offered() to read it.
    EXPECT_TRUE(offered(*dialog->contextMenu(alphaAt), Structure::ungroupCommand));
    EXPECT_TRUE(offered(*dialog->contextMenu(alphaAt), DlgSpecMakeViewerObj::command));
    EXPECT_TRUE(offered(*dialog->contextMenu(alphaAt), DlgSpecMakeViewerObj::simulationCommand));
    choose(*dialog, alphaAt);
    dialog->runCommand(Structure::ungroupCommand);
    // The box from alpha moves up to the end of Parts. It has no name, so it shows its new place,
    // 3.
    EXPECT_EQ(childTexts(partsItem(*dialog)),
              (std::vector<std::string>{"beta-one", "beta-two", "(3)"}));
    // The emptied group itself is gone; only its child was kept.
    EXPECT_EQ(parts->findChild(alpha.get()), -1);
}

TEST_F(DlgStructure3DTest, InheritingTheGraphicGroupsAsksAndNeedsAnOrigin) {
    ScreenPresumed screen;
    Structure* own = Structure::openStructureDialog(station);
    ASSERT_NE(own, nullptr);
    // The switch works on the whole object and is enabled while the root is chosen. It is checked
    // when the groups are inherited.
    QAction* inherit = own->toolbarAction(Structure::inheritGroupsCommand);
    ASSERT_NE(inherit, nullptr);
    EXPECT_TRUE(inherit->isEnabled()) << "the root is chosen";
    EXPECT_FALSE(inherit->isChecked());
    std::string message;
    whenBoxShows([&message](QMessageBox& box) {
        message = box.text().toStdString();
        press(box, "OK");
    });
    // The station has no origin, so this ends in a message with an OK button and changes nothing.
    own->runCommand(Structure::inheritGroupsCommand);
    EXPECT_NE(message.find("can not inherit anything because it has no origin"), std::string::npos)
        << message;
    EXPECT_TRUE(station->hasOwnGraphics());

    // The heir has the station as its origin and begins without graphics of its own, so its switch
    // starts out checked.
    GraphObject* heir = GraphObject::create<StationaryObject>(root, station, 0);
    ASSERT_FALSE(heir->hasOwnGraphics());
    Structure* dialog = Structure::openStructureDialog(heir);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->toolbarAction(Structure::inheritGroupsCommand)->isChecked());
    // Each box needs its own answer arranged beforehand. The No here must leave the inheritance as
    // it was.
    whenBoxShows([](QMessageBox& box) { press(box, "No"); });
    dialog->runCommand(Structure::inheritGroupsCommand);
    EXPECT_FALSE(heir->hasOwnGraphics()) << "No keeps the class's groups";
    whenBoxShows([&message](QMessageBox& box) {
        message = box.text().toStdString();
        press(box, "Yes");
    });
    // Yes gives the heir groups of its own and unchecks the switch.
    dialog->runCommand(Structure::inheritGroupsCommand);
    EXPECT_NE(message.find("cut inheritance"), std::string::npos) << message;
    EXPECT_TRUE(heir->hasOwnGraphics());
    EXPECT_FALSE(dialog->toolbarAction(Structure::inheritGroupsCommand)->isChecked());
    whenBoxShows([&message](QMessageBox& box) {
        message = box.text().toStdString();
        press(box, "Yes");
    });
    // Going back to inheriting asks as well, in other words, and Yes gives up the heir's own
    // groups.
    dialog->runCommand(Structure::inheritGroupsCommand);
    EXPECT_NE(message.find("inherit the graphic groups?"), std::string::npos) << message;
    EXPECT_FALSE(heir->hasOwnGraphics());
}

TEST_F(DlgStructure3DTest, OpenShowsTheObjectInTheActiveView) {
    // The view starts with the root object, so the later check can only hold if the command
    // changed it.
    OptView* view = OptViewList::createView(nullptr, root);
    OptViewList::makeCurrent(view);
    Structure* dialog = Structure::openStructureDialog(station);
    ASSERT_NE(dialog, nullptr);
    const std::unique_ptr<QMenu> menu = dialog->contextMenu(dialog->rootItem());
    ASSERT_NE(menu, nullptr);
    std::vector<int> commands;
    for (QAction* action : menu->actions())
        commands.push_back(action->data().toInt());
    // Opening is the first entry of the menu for the root item.
    EXPECT_EQ(commands.front(), Structure::openCommand);
    choose(*dialog, dialog->rootItem());
    dialog->runCommand(Structure::openCommand);
    EXPECT_EQ(view->object(), station);
    // The dialog is closed and deleted before the view is closed.
    dialog->OnCancel();
    deleteClosedDialogs();
    OptViewList::closeView(view);
}

// The newest open dialog of the kind, worked by the steps and closed with its button.
template <class Dialog> void onNextDialog(const std::function<void(Dialog&)>& steps, int button) {
    // The steps and the button are captured by value, because this function returns before the
    // timer fires. It must be called before the command that opens the dialog, since that command
    // blocks.
    QTimer::singleShot(0, [steps, button] {
        // The newest dialog is the last in the list. The empty list is tested first, as back()
        // needs an element.
        auto* dialog = DlgBase::openDialogs().empty()
                           ? nullptr
                           : dynamic_cast<Dialog*>(DlgBase::openDialogs().back());
        if (!dialog) {
            // Reports a missing dialog, or a newest one of another kind, and leaves without
            // touching it.
            ADD_FAILURE() << "the dialog did not open";
            return;
        }
        // The steps must leave the dialog open, as its button is pressed right after them.
        steps(*dialog);
        QTest::mouseClick(dialog->control(button), Qt::LeftButton);
    });
}

TEST_F(DlgStructure3DTest, GroupsAreAddedAndGraphicsRenamedThroughTheirDialogs) {
    Structure* dialog = Structure::openStructureDialog(station);
    ASSERT_NE(dialog, nullptr);
    choose(*dialog, dialog->rootItem());
    onNextDialog<DlgCreateGraphic>(
        [](DlgCreateGraphic& create) {
            create.nameEdit()->setText(QStringLiteral("Extra"));
            // setText() does not send editingFinished as typing and leaving the field would, so
            // the signal is sent by hand.
            Q_EMIT create.nameEdit()->editingFinished();
        },
        DlgBase::okButtonId);
    // Blocks until the timer has worked the dialog; the tree already has the new group when it
    // returns.
    dialog->runCommand(Structure::addGroupCommand);
    EXPECT_NE(itemNamed(dialog->rootItem(), "Extra"), nullptr);

    choose(*dialog, itemNamed(dialog->rootItem(), "beta-one"));
    onNextDialog<DlgRename>(
        [](DlgRename& rename) {
            qobject_cast<QLineEdit*>(rename.control(DlgRename::nameId))
                ->setText(QStringLiteral("delta"));
        },
        DlgRename::renameButtonId);
    dialog->runCommand(Structure::renameCommand);
    // beta-one was the second child of Parts, and the renamed node is still at index 1: the name
    // changes, not the place.
    EXPECT_EQ(getJtNodeNameUtf8(*parts->child(1)), "delta");
    EXPECT_NE(itemNamed(dialog->rootItem(), "delta"), nullptr);
}

TEST_F(DlgStructure3DTest, TheVisibilitiesOfTheGroupsAreInheritedOrOwnWithoutAQuestion) {
    GraphObject* heir = GraphObject::create<StationaryObject>(root, station, 0);
    Attribute* visible = heir->attribute(GraphObject::visibleGraphicsAttribute);
    ASSERT_NE(visible, nullptr);
    // The attribute starts as inherited, so the first run of the command must make it the heir's
    // own and the second must undo that.
    ASSERT_FALSE(visible->hasFlag(Attribute::owned));
    Structure* dialog = Structure::openStructureDialog(heir);
    ASSERT_NE(dialog, nullptr);
    QAction* inherit = dialog->toolbarAction(Structure::inheritVisibilitiesCommand);
    EXPECT_TRUE(inherit->isChecked());
    // No answer is arranged for a message box here: this switch works without a question, unlike
    // the one for the groups themselves.
    dialog->runCommand(Structure::inheritVisibilitiesCommand);
    EXPECT_TRUE(visible->hasFlag(Attribute::owned));
    EXPECT_FALSE(inherit->isChecked());
    dialog->runCommand(Structure::inheritVisibilitiesCommand);
    EXPECT_FALSE(visible->hasFlag(Attribute::owned));
    EXPECT_TRUE(inherit->isChecked());
}

TEST_F(DlgStructure3DTest, DeletingTheObjectAsksByNameAndClosesTheDialog) {
    ScreenPresumed screen;
    GraphObject* doomed = GraphObject::create<StationaryObject>(root, nullptr, 4);
    doomed->setName("Doomed");
    // The link reads null once the object is deleted. The plain pointer must not be used after
    // that.
    const GenObjLink<GraphObject> watched(doomed);
    QPointer<Structure> dialog = Structure::openStructureDialog(doomed);
    ASSERT_TRUE(dialog);
    choose(*dialog, dialog->rootItem());
    std::string question;
    whenBoxShows([&question](QMessageBox& box) {
        question = box.text().toStdString();
        press(box, "No");
    });
    // Deleting with the root chosen means the object itself, and the question names it.
    dialog->runCommand(Structure::deleteCommand);
    EXPECT_EQ(question, "Delete the object 'Doomed'?");
    ASSERT_TRUE(dialog) << "No keeps the object";
    whenBoxShows([](QMessageBox& box) { press(box, "Yes"); });
    EXPECT_TRUE(dialog->deleteKey());
    // The dialog goes through calls that are posted, so they have to be run before it can be seen
    // to be gone.
    runPostedCalls();
    EXPECT_FALSE(dialog) << "the dialog follows its object";
    EXPECT_EQ(watched.object(), nullptr) << "deleted";
}

TEST_F(DlgStructure3DTest, GraphicsAreCutCopiedAndPastedThroughTheEnginesClipboard) {
    // The clipboard is shared by the whole program, so it is emptied before and after the test.
    GraphicsClipboard::clear();
    Structure* dialog = Structure::openStructureDialog(station);
    ASSERT_NE(dialog, nullptr);
    QTreeWidgetItem* alphaAt = itemNamed(dialog->rootItem(), "alpha");
    EXPECT_FALSE(offered(*dialog->contextMenu(partsItem(*dialog)), Structure::pasteCommand))
        << "nothing to paste";
    // The box below alpha cannot be copied by itself, while alpha, directly in a graphic group,
    // can.
    EXPECT_FALSE(offered(*dialog->contextMenu(itemNamed(alphaAt, "(1)")), Structure::copyCommand))
        << "nested below a plain group";
    choose(*dialog, alphaAt);
    dialog->runCommand(Structure::copyCommand);
    // The clipboard tells single graphics from whole groups, and that decides where they may be
    // pasted. Alpha counts as a graphic.
    EXPECT_FALSE(GraphicsClipboard::holdsGroups());
    EXPECT_EQ(GraphicsClipboard::group().numChildren(), 1);
    // The text clipboard receives a reference as well, with the group and the node joined by a
    // dot.
    const std::optional<std::u16string> reference = ClipboardProvider::current().text();
    ASSERT_TRUE(reference);
    EXPECT_NE(reference->find(u"Parts.alpha"), std::u16string::npos);

    EXPECT_FALSE(offered(*dialog->contextMenu(dialog->rootItem()), Structure::pasteCommand))
        << "parts go into groups";
    ASSERT_TRUE(offered(*dialog->contextMenu(partsItem(*dialog)), Structure::pasteCommand));
    choose(*dialog, partsItem(*dialog));
    dialog->runCommand(Structure::pasteCommand);
    // Three children and the pasted one make four, with the copy at the end at index 3.
    ASSERT_EQ(parts->numChildren(), 4);
    EXPECT_NE(parts->child(3), alpha.get()) << "a copy";
    EXPECT_EQ(textOf(dialog->tree().currentItem()), "alpha") << "the pasted item is chosen";
    EXPECT_EQ(dialog->tree().currentItem()->parent()->indexOfChild(dialog->tree().currentItem()),
              3);

    choose(*dialog, itemNamed(dialog->rootItem(), "beta-one"));
    dialog->runCommand(Structure::cutCommand);
    // Cutting takes the node out at once, 4 - 1 = 3, without waiting for the paste.
    EXPECT_EQ(parts->numChildren(), 3);
    EXPECT_EQ(itemNamed(dialog->rootItem(), "beta-one"), nullptr);
    choose(*dialog, dialog->rootItem()->child(0));
    dialog->runCommand(Structure::pasteCommand);
    // Pasted into another group of the same station, the cut node comes last and keeps its name.
    EXPECT_EQ(getJtNodeNameUtf8(*defaultGroup().child(defaultGroup().numChildren() - 1)),
              "beta-one");

    // A whole group onto another object.
    choose(*dialog, partsItem(*dialog));
    dialog->runCommand(Structure::copyCommand);
    EXPECT_TRUE(GraphicsClipboard::holdsGroups());
    GraphObject* other = GraphObject::create<StationaryObject>(root, nullptr, 4);
    Structure* target = Structure::openStructureDialog(other);
    ASSERT_NE(target, nullptr);
    // A whole group goes onto the object, so the root item now offers the paste it refused for a
    // single graphic.
    ASSERT_TRUE(offered(*target->contextMenu(target->rootItem()), Structure::pasteCommand));
    choose(*target, target->rootItem());
    target->runCommand(Structure::pasteCommand);
    QTreeWidgetItem* pasted = itemNamed(target->rootItem(), "Parts");
    ASSERT_NE(pasted, nullptr);
    // The group arrives as it stood when copied: without the cut beta-one, and with the pasted
    // alpha at the end.
    EXPECT_EQ(childTexts(pasted), (std::vector<std::string>{"alpha", "beta-two", "alpha"}));
    GraphicsClipboard::clear();
}

TEST_F(DlgStructure3DTest, APasteRefusedAtTheInheritanceQuestionChangesNothing) {
    ScreenPresumed screen;
    GraphicsClipboard::clear();
    Structure* source = Structure::openStructureDialog(station);
    ASSERT_NE(source, nullptr);
    choose(*source, itemNamed(source->rootItem(), "alpha"));
    source->runCommand(Structure::copyCommand);
    GraphObject* heir = GraphObject::create<StationaryObject>(root, station, 0);
    ASSERT_FALSE(heir->hasOwnGraphics());
    Structure* dialog = Structure::openStructureDialog(heir);
    ASSERT_NE(dialog, nullptr);
    // The heir has no groups of its own, so this item shows the station's group. A paste here
    // would have to cut the inheritance first.
    QTreeWidgetItem* inherited = partsItem(*dialog);
    ASSERT_NE(inherited, nullptr);
    // Only the count is kept, to be compared with the tree after the refusal.
    const int before = inherited->childCount();
    choose(*dialog, inherited);
    whenBoxShows([](QMessageBox& box) { press(box, "No"); });
    // The No stops the command before anything is pasted: the heir goes on inheriting.
    dialog->runCommand(Structure::pasteCommand);
    EXPECT_FALSE(heir->hasOwnGraphics());
    EXPECT_EQ(parts->numChildren(), 3) << "the class's group stays as it was";
    EXPECT_EQ(partsItem(*dialog)->childCount(), before);
    // The refusal does not use up the clipboard; the copied graphic is still there to paste.
    EXPECT_EQ(GraphicsClipboard::group().numChildren(), 1);
    GraphicsClipboard::clear();
}

// The core asks the engine for the dialog of an object's 3D object.
TEST_F(DlgStructure3DTest, TheEnginesFacadeOpensTheDialogOfAnObject) {
    // Lists the structure dialogs open at the moment of the call, in the order of openDialogs(),
    // skipping other kinds.
    const auto structures = [] {
        std::vector<Structure*> open;
        for (DlgBase* dialog : DlgBase::openDialogs())
            if (auto* structure = dynamic_cast<Structure*>(dialog))
                open.push_back(structure);
        return open;
    };
    Vantrix3dAPI* engine = GetVantrix3dAPI();
    // A null object must open no dialog.
    engine->showStructure(nullptr);
    EXPECT_TRUE(structures().empty());
    engine->showStructure(station);
    // The count is asserted because front() below needs an element.
    ASSERT_EQ(structures().size(), 1u);
    EXPECT_EQ(textOf(structures().front()->rootItem()), station->getName());
}

} // namespace
