// The structure and inheritance windows over a small model: the frame "Model" with places P1
// and P2 joined by a connector and a frame "Cell" holding the place "Inner". The tree's rows,
// the toolbar's switches, the search, the window's commands reaching the objects, and the
// commands elsewhere that open the window.
#include "KorvantCore/attributes/ui/Hierarchie.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/ToolbarButtonMenu.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantUI/tooldialogs/CShowHierarchy.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingDialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A 3D engine that records what the window asks of it.
class Recording3D : public Vantrix3dAPI {
public:
    // The overrides only note the pointer and never follow it, which lets a test pass addresses
    // that belong to no real 3D object.
    void edit3DProperties(GraphObject* object) override { calls.push_back({"edit", object}); }
    void showStructure(GraphObject* object) override { calls.push_back({"structure", object}); }
    void openObjectInNewWindow(GraphObject* object) override { calls.push_back({"open", object}); }
    // Logged as "show" to tell it from the overload above, which logs "open". The list and the
    // flag are those of the last call only.
    void openObjectInNewWindow(GraphObject* object, const std::vector<GraphObject*>& shown,
                               bool fit) override {
        calls.push_back({"show", object});
        shownInside = shown;
        fitted = fit;
    }
    struct Call {
        std::string what;
        GraphObject* object;
        // Lets a whole list of calls be compared with EXPECT_EQ; two calls are equal if the words
        // match and the object is the same address.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    std::vector<GraphObject*> shownInside;
    bool fitted = false;
};

// Builds the small model for each test and supplies helpers that read the window's tree as plain
// text, so that a test can state the expected tree as a list of strings.
class HierarchieTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        p1 = add<Place>("P1");
        p2 = add<Place>("P2");
        // The connector needs both of its ends, so the places are made first.
        arc = connect(p1, p2);
        cell = add<Network>("Cell");
        // Made without a place in the frame and then put into the cell, so that the tree has a
        // third level.
        inner = namedBlock<Place>("Inner");
        ASSERT_TRUE(cell->insertChild(inner, false));
    }
    // Closes the windows that a test left open, including one that stopped at a failed ASSERT.
    // topLevelWidgets() returns a list of its own, so closing windows during the loop does not
    // disturb it.
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<CShowHierarchy*>(widget); window && window->isVisible())
                window->close();
        // Destroys the widgets that wait for deleteLater before the model goes, as no event loop
        // would do so between tests.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }

    // The tree's rows in pre-order, each after a "-" per level below the top.
    static std::vector<std::string> rows(const CShowHierarchy& window) {
        std::vector<std::string> shown;
        for (QTreeWidgetItem* item : window.items()) {
            std::string row;
            // Counts the item's ancestors: "Inner" has "Cell" and ".Model" above it and becomes
            // "--Inner". Whether an ancestor is expanded plays no part, so collapsed rows are
            // listed too.
            for (const QTreeWidgetItem* above = item->parent(); above; above = above->parent())
                row += "-";
            shown.push_back(row + item->text(0).toStdString());
        }
        return shown;
    }
    // Finds the first item with exactly this text, or null. Switches that add to a row's text,
    // such as the memory usage, change what has to be asked for.
    static QTreeWidgetItem* itemNamed(const CShowHierarchy& window, const char* text) {
        for (QTreeWidgetItem* item : window.items())
            if (item->text(0).toStdString() == text)
                return item;
        return nullptr;
    }
    // A closed window may remain among the top-level widgets until it is deleted, so only visible
    // ones count as open.
    static std::vector<CShowHierarchy*> openWindows() {
        std::vector<CShowHierarchy*> open;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<CShowHierarchy*>(widget); window && window->isVisible())
                open.push_back(window);
        return open;
    }
    // An ASSERT cannot be used in a function that returns a value. The failure is noted here and
    // null is returned, which the callers then test for themselves.
    CShowHierarchy* openWindow(NwObj& object, int kind) {
        Hierarchie* hierarchy = Hierarchie::open(object, kind);
        EXPECT_NE(hierarchy, nullptr);
        return hierarchy ? hierarchy->window() : nullptr;
    }
    // The connector's name is read from the object, as SetUp does not choose it; its row adds the
    // names of the two ends.
    std::string arcRow() const { return std::string(arc->getName()) + " (P1 -> P2)"; }

    Place* p1 = nullptr;
    Place* p2 = nullptr;
    NwArc* arc = nullptr;
    Network* cell = nullptr;
    Place* inner = nullptr;
};

TEST_F(HierarchieTest, TheStructureTreeShowsTheFrameAndWhatItHoldsSortedByName) {
    CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Structure");
    // The top row shows a path with a leading dot, the rows below only names. The frame's
    // EventController is listed although SetUp adds none, and the connector stays out until its
    // switch is on.
    EXPECT_EQ(rows(*window), (std::vector<std::string>{".Model", "-Cell", "--Inner",
                                                       "-EventController", "-P1", "-P2"}));
    EXPECT_TRUE(window->items().front()->isExpanded()) << "the top item opens";
    // "Inner" is in the list above although its parent is collapsed, so the items exist before
    // anyone expands them.
    EXPECT_FALSE(itemNamed(*window, "Cell")->isExpanded());
    EXPECT_EQ(window->selectedItem(), nullptr);
    EXPECT_EQ(window->findButton()->text().toStdString(), "Find");
    // As the default button, Find also answers Enter in the window, except in the tree, where
    // Enter opens the selected object.
    EXPECT_TRUE(window->findButton()->isDefault());
    EXPECT_EQ(window->minimumSize(), QSize(200, 200));
    EXPECT_TRUE(window->commandAction(CShowHierarchy::showConnectorsCommand)->isEnabled());
}

TEST_F(HierarchieTest, TheInheritanceTreeShowsThePathsOfTheDerivedObjects) {
    // Derived in the reverse of the expected order, so the tree has to sort them and cannot just
    // list them as they were made.
    for (const char* name : {"Second", "First"}) {
        NwObj* derived = frame->cloneObject(NwObj::modeDerive);
        derived->setName(name, 4);
        ASSERT_TRUE(root->adopt(derived, false));
    }
    CShowHierarchy* window = openWindow(*frame, Hierarchie::derivationTree);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Inheritance");
    EXPECT_EQ(rows(*window), (std::vector<std::string>{".Model", "-.First", "-.Second"}));
    // What an inheritance tree does not show is greyed, yet shows its switch.
    for (int command :
         {CShowHierarchy::showConnectorsCommand, CShowHierarchy::showFramesOnlyCommand}) {
        QAction* button = window->commandAction(command);
        EXPECT_FALSE(button->isEnabled()) << command;
        // The command is run directly, so the greyed button does not stop it and the switch still
        // flips.
        window->runCommand(command);
        EXPECT_TRUE(button->isChecked()) << command;
    }
}

TEST_F(HierarchieTest, TheToolbarsSwitchesChangeTheRows) {
    // The rows with each switch off, to which the window must come back after a switch is used
    // twice.
    const std::vector<std::string> plain = {".Model",           "-Cell", "--Inner",
                                            "-EventController", "-P1",   "-P2"};
    // Each step names a command and the rows expected after it. With the connectors shown, one row
    // is added at its place in the order; with frames only, all but the frame and its cell go.
    const struct {
        int command;
        std::vector<std::string> rows;
    } cases[] = {
        {CShowHierarchy::showConnectorsCommand,
         {".Model", "-Cell", "--Inner", "-" + arcRow(), "-EventController", "-P1", "-P2"}},
        {CShowHierarchy::showFramesOnlyCommand, {".Model", "-Cell"}},
        {CShowHierarchy::refreshCommand, plain},
    };
    for (const auto& step : cases) {
        // Each step starts with a window of its own, and a switch that it turned on is turned off
        // again before the window closes.
        CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
        ASSERT_NE(window, nullptr);
        window->runCommand(step.command);
        EXPECT_EQ(rows(*window), step.rows) << step.command;
        // Refresh is no switch and has no state to check or undo, so it runs just once.
        if (QAction* button = window->commandAction(step.command); button->isCheckable()) {
            EXPECT_TRUE(button->isChecked());
            window->runCommand(step.command);
            EXPECT_EQ(rows(*window), plain) << "switched off again: " << step.command;
        }
        window->close();
    }
}

TEST_F(HierarchieTest, MemoryUsageIsShownInKilobytesAndFromOneMegabyteOnInMegabytes) {
    // The samples lie on both sides of the change of unit. 1023 * 1024 bytes are still 1023.0 KB,
    // 1024 * 1024 bytes become 1.0 MB, and 1536 * 1024 bytes divided by 1048576 give 1.5 MB.
    const struct {
        std::size_t bytes;
        std::string text;
    } cases[] = {
        {512, " (0.5 KB)"},
        {1023 * 1024, " (1023.0 KB)"},
        {1024 * 1024, " (1.0 MB)"},
        {1536 * 1024, " (1.5 MB)"},
    };
    for (const auto& sample : cases) {
        const std::u16string text = Hierarchie::memoryUsageText(sample.bytes);
        EXPECT_EQ(std::string(text.begin(), text.end()), sample.text) << sample.bytes;
    }
    CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
    ASSERT_NE(window, nullptr);
    window->runCommand(CShowHierarchy::showMemoryUsageCommand);
    // An object's size is not a fixed number, so the expected text is worked out from the place
    // itself and appended to its name.
    const std::u16string usage = Hierarchie::memoryUsageText(p1->memUsage());
    EXPECT_NE(itemNamed(*window, ("P1" + std::string(usage.begin(), usage.end())).c_str()),
              nullptr);
}

TEST_F(HierarchieTest, ChangedAttributesNameTheUserAttributesWhoseValuesAreTheObjectsOwn) {
    auto* station = namedBlock<Place>("Station");
    ASSERT_TRUE(root->adopt(station, false));
    // The place is a class outside the frame with the attribute "size". Of the two objects derived
    // from it, one leaves the value as inherited and the other is given 7, so only the second may
    // name "size" in its row.
    station->setClass(true);
    ASSERT_TRUE(NwObjRequest("createAttr").text("size").text("integer").call(*station));
    NwObj* inherits = station->cloneObject(NwObj::modeDerive);
    place(inherits, "Inherits");
    NwObj* owns = station->cloneObject(NwObj::modeDerive);
    place(owns, "Owns");
    ASSERT_TRUE(NwObjRequest("size").integer(7).assign(*owns));

    CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
    ASSERT_NE(window, nullptr);
    window->runCommand(CShowHierarchy::showChangedAttributesCommand);
    std::string ownsRow;
    std::string inheritsRow;
    // The rows are picked by how they begin, since the attribute names follow the object's name in
    // brackets.
    for (const std::string& row : rows(*window)) {
        if (row.starts_with("-Owns"))
            ownsRow = row;
        if (row.starts_with("-Inherits"))
            inheritsRow = row;
    }
    EXPECT_NE(ownsRow.find("size"), std::string::npos) << ownsRow;
    EXPECT_TRUE(ownsRow.ends_with(")")) << ownsRow;
    EXPECT_EQ(inheritsRow.find("size"), std::string::npos) << inheritsRow;
}

TEST_F(HierarchieTest, RebuildingKeepsTheExpandedItemsExpanded) {
    CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
    ASSERT_NE(window, nullptr);
    // The item is looked up again after each command, because a rebuild replaces the items and an
    // older pointer would no longer be good.
    itemNamed(*window, "Cell")->setExpanded(true);
    window->runCommand(CShowHierarchy::refreshCommand);
    EXPECT_TRUE(itemNamed(*window, "Cell")->isExpanded());
    // The other direction counts as well: an item that was collapsed must not come back expanded.
    itemNamed(*window, "Cell")->setExpanded(false);
    window->runCommand(CShowHierarchy::refreshCommand);
    EXPECT_FALSE(itemNamed(*window, "Cell")->isExpanded());
    window->runCommand(CShowHierarchy::expandTreeCommand);
    EXPECT_TRUE(itemNamed(*window, "Cell")->isExpanded());
    // Everything below the root closes, while the root itself opens again so that its children
    // stay in view.
    window->runCommand(CShowHierarchy::collapseTreeCommand);
    EXPECT_FALSE(itemNamed(*window, "Cell")->isExpanded());
    EXPECT_TRUE(window->items().front()->isExpanded()) << "the root opens again";
}

TEST_F(HierarchieTest, AFrameThatOpensThroughAMethodShowsNothingInside) {
    // A method by itself changes nothing and is just one more row inside the cell. Only when it is
    // set as the cell's open control below do the cell's contents disappear, the method's own row
    // included.
    method(cell, "OpenIt");
    CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rows(*window), (std::vector<std::string>{".Model", "-Cell", "--Inner", "--OpenIt",
                                                       "-EventController", "-P1", "-P2"}));
    cell->ensureControls().setControl(IntActList::openControl, "OpenIt");
    // The tree is rebuilt by command, so that it takes in the control just set.
    window->runCommand(CShowHierarchy::refreshCommand);
    EXPECT_EQ(rows(*window),
              (std::vector<std::string>{".Model", "-Cell", "-EventController", "-P1", "-P2"}));
}

TEST_F(HierarchieTest, FindSelectsTheNextMatchingItemAndWrapsAround) {
    CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
    ASSERT_NE(window, nullptr);
    // Types the text, presses Find and gives back the selected row's text, or "none" if nothing is
    // selected. The selection stays between calls, so each search goes on from the result of the
    // one before.
    const auto find = [&](const char16_t* text) {
        window->setSearchText(text);
        window->findButton()->click();
        const QTreeWidgetItem* selected = window->selectedItem();
        return selected ? selected->text(0).toStdString() : std::string("none");
    };
    // The text is a regular expression: "^P" fits names that begin with P. From P1 the search goes
    // on to P2, and from P2 it passes the end and meets P1 again after ".Model", "Cell", "Inner"
    // and "EventController".
    EXPECT_EQ(find(u"^P"), "P1");
    EXPECT_EQ(find(u"^P"), "P2");
    EXPECT_EQ(find(u"^P"), "P1") << "past the last item the search starts at the top";
    EXPECT_EQ(find(u"nn"), "Inner") << "collapsed items are searched too";
    EXPECT_EQ(find(u"Inner"), "Inner") << "the selected item is tested last";
    // A search without a match also clears the earlier selection of "Inner".
    EXPECT_EQ(find(u"Nothing"), "none");
}

TEST_F(HierarchieTest, AnInvalidExpressionIsReportedAndKeepsTheSelection) {
    CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
    ASSERT_NE(window, nullptr);
    // Selected beforehand so that a lost or moved selection would be noticed.
    window->selectItem(itemNamed(*window, "P2"));
    // Message boxes are let through only for this search and are shut off again before the checks.
    CommandLineOptions::setNoMessageBox(false);
    std::string shown;
    // The answer is arranged before the click that brings up the box.
    whenBoxShows([&](QMessageBox& box) {
        shown = box.text().toStdString();
        box.accept();
    });
    window->setSearchText(u"(P");
    window->findButton()->click();
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(shown, "The expression contained an unmatched '(' or ')'.");
    ASSERT_NE(window->selectedItem(), nullptr);
    EXPECT_EQ(window->selectedItem()->text(0).toStdString(), "P2");
}

TEST_F(HierarchieTest, EnterInTheTreeOpensTheSelectedObjectInsteadOfFinding) {
    RecordingDialogs dialogs;
    ObjectDialogWindows* before = ObjectDialogWindows::installed();
    // The recorder is a local object, so the earlier windows are installed again before the checks
    // and well before it is destroyed.
    ObjectDialogWindows::install(&dialogs);
    CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
    ASSERT_NE(window, nullptr);
    window->selectItem(itemNamed(*window, "P2"));
    // A text that would match another row: if Enter set off the default button, the selection
    // would move from P2 to P1.
    window->setSearchText(u"P1");
    // The tree needs the focus, because what Enter does depends on where it is pressed.
    window->tree()->setFocus();
    QTest::keyClick(window->tree(), Qt::Key_Return);
    ObjectDialogWindows::install(before);
    EXPECT_EQ(dialogs.opened, (std::vector<const NwObj*>{p2}));
    EXPECT_EQ(window->selectedItem()->text(0).toStdString(), "P2") << "no search ran";
}

TEST_F(HierarchieTest, TheWindowsCommandsReachTheSelectedObject) {
    RecordingWindows frames;
    FrameWindows::install(&frames);
    RecordingDialogs dialogs;
    ObjectDialogWindows* before = ObjectDialogWindows::installed();
    ObjectDialogWindows::install(&dialogs);
    Hierarchie* hierarchy = Hierarchie::open(*frame, Hierarchie::structureTree);
    ASSERT_NE(hierarchy, nullptr);
    CShowHierarchy* window = hierarchy->window();
    window->selectItem(itemNamed(*window, "Inner"));
    // The first two commands go to the object's own dialogs and are noted by one recorder; the
    // third opens a frame and is noted by the other, so one view is expected after all three.
    hierarchy->command(CShowHierarchy::actionShowAttributes);
    hierarchy->command(CShowHierarchy::actionOpen);
    hierarchy->command(CShowHierarchy::actionOpenLocation);
    ASSERT_EQ(frames.views.size(), 1u);
    EXPECT_TRUE(frames.views[0]->shows(*cell)) << "the frame holding the object opens";
    window->selectItem(itemNamed(*window, "P2"));
    // P2 stands directly in the model's frame, so that frame is opened as the second view, and the
    // place is marked in it.
    hierarchy->command(CShowHierarchy::actionShow);
    ASSERT_EQ(frames.views.size(), 2u);
    EXPECT_TRUE(frames.views[1]->shows(*frame));
    EXPECT_TRUE(p2->hasFlag(NwObj::flagSelected)) << "shown selected in its frame";
    window->selectItem(window->items().front());
    hierarchy->command(CShowHierarchy::actionShowAttributes);
    // Without a selection the command must do nothing, so the list of opened objects still holds
    // "Inner" alone.
    window->selectItem(nullptr);
    hierarchy->command(CShowHierarchy::actionOpen);
    ObjectDialogWindows::install(before);
    EXPECT_EQ(dialogs.attributeLists, (std::vector<const NwObj*>{inner, frame}));
    EXPECT_EQ(dialogs.opened, (std::vector<const NwObj*>{inner})) << "nothing without a selection";
}

TEST_F(HierarchieTest, DeleteAsksFirstAndTheTreeLosesTheDeletedObject) {
    Hierarchie* hierarchy = Hierarchie::open(*frame, Hierarchie::structureTree);
    ASSERT_NE(hierarchy, nullptr);
    CShowHierarchy* window = hierarchy->window();
    // The question can only appear with message boxes allowed and with asking for instances
    // switched on.
    CommandLineOptions::setNoMessageBox(false);
    DeleteConfirmation::setAskForInstances(true);
    std::vector<std::string> asked;
    const auto answer = [&asked](const char* button) {
        // The button is captured by value, as this inner lambda runs after answer() has returned.
        // The list of texts is captured by reference and outlives both.
        whenBoxShows([&asked, button](QMessageBox& box) {
            asked.push_back(box.text().toStdString());
            press(box, QString::fromLatin1(button));
        });
    };
    window->selectItem(itemNamed(*window, "P1"));
    // The reply is set up before each command, since the question comes up while the command runs.
    answer("No");
    hierarchy->command(CShowHierarchy::actionDelete);
    EXPECT_NE(frame->findChild("P1"), nullptr) << "refused";
    EXPECT_NE(itemNamed(*window, "P1"), nullptr);
    answer("Yes");
    hierarchy->command(CShowHierarchy::actionDelete);
    // Shut off before the checks, so that an ASSERT that fails does not leave message boxes on for
    // later tests.
    CommandLineOptions::setNoMessageBox(true);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].starts_with("Delete the object 'P1'?")) << asked[0];
    EXPECT_EQ(frame->findChild("P1"), nullptr);
    // No refresh was run, so the open window drops the row by itself.
    EXPECT_EQ(rows(*window),
              (std::vector<std::string>{".Model", "-Cell", "--Inner", "-EventController", "-P2"}));
}

TEST_F(HierarchieTest, ClosingTheWindowGivesBackEveryLink) {
    // Asking for the link may add a user of its own, which forgetIt() gives back. Each count is
    // taken in the same way, so only the differences between counts matter.
    const auto users = [](NwObj* object) {
        ObjLink* link = object->getObjLink();
        const std::int32_t count = link->getNumUsers();
        link->forgetIt();
        return count;
    };
    // Taken before the window exists, as the value to return to.
    const std::int32_t before = users(inner);
    CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(users(inner), before + 1) << "the item holds the object";
    window->runCommand(CShowHierarchy::refreshCommand);
    EXPECT_EQ(users(inner), before + 1) << "a rebuild gives the old items' links back";
    window->close();
    // Counted right after closing without processing events, so the links must be given back by
    // the close itself and not by a later deletion of the window.
    EXPECT_EQ(users(inner), before);
}

TEST_F(HierarchieTest, TheContextMenuActsOnTheItemUnderTheMouseElseTheSelectedElseTheTop) {
    CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
    ASSERT_NE(window, nullptr);
    // Makes the window tall enough to leave empty space below the six rows.
    window->resize(300, 400);
    // Two pixels in from the lower right corner of the tree's area, where no row lies.
    const QPoint empty(window->tree()->viewport()->width() - 2,
                       window->tree()->viewport()->height() - 2);
    // Nothing is selected yet, so the top item is the last resort.
    EXPECT_EQ(window->contextTarget(empty), window->items().front());
    window->selectItem(itemNamed(*window, "P2"));
    // The same empty spot now gives the selected item, which goes before the top one.
    EXPECT_EQ(window->contextTarget(empty), itemNamed(*window, "P2"));
    const QRect p1 = window->tree()->visualItemRect(itemNamed(*window, "P1"));
    // An item under the mouse goes before the selection, which is still on P2.
    EXPECT_EQ(window->contextTarget(p1.center()), itemNamed(*window, "P1"));

    std::vector<std::string> texts;
    for (const CShowHierarchy::MenuEntry& entry :
         window->contextMenuEntries(itemNamed(*window, "P1")))
        texts.push_back(entry.text ? entry.text : "|");
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Open", "Show", "Show Attributes and Methods", "Delete"}))
        << "without a 3D engine no 3D entry and no separator after the last";
    // Asking for the entries also moves the selection from P2 to the item, so a command chosen
    // from the menu, which works on the selection, reaches the right object.
    EXPECT_EQ(window->selectedItem(), itemNamed(*window, "P1"));
}

TEST_F(HierarchieTest, WithA3DEngineTheMenuOffersWhatTheObjectHasIn3D) {
    Recording3D engine;
    // The installed engine and the bound one are separate settings, so both are kept and put back.
    Vantrix3dAPI* before = Vantrix3dAPI::installed();
    Vantrix3dAPI::install(&engine);
    // The model's 3D side runs.
    Vantrix3dAPI* boundBefore = View3DBinding::bound();
    // Tells how to go back afterwards: a closed binding is unbound again, an open one is bound to
    // its former engine.
    const bool closedBefore = View3DBinding::closed();
    View3DBinding::bind(&engine);
    CShowHierarchy* window = openWindow(*frame, Hierarchie::structureTree);
    ASSERT_NE(window, nullptr);
    // The connector has no row, and so no menu, until connectors are shown.
    window->runCommand(CShowHierarchy::showConnectorsCommand);
    const auto texts = [&](const std::string& row) {
        std::vector<std::string> shown;
        for (const CShowHierarchy::MenuEntry& entry :
             window->contextMenuEntries(itemNamed(*window, row.c_str())))
            shown.push_back(entry.text ? entry.text : "|");
        return shown;
    };
    // The menus are gathered while the engine is in place and compared only after it is gone, so a
    // failed check cannot leave a local engine installed.
    const std::vector<std::string> place = texts("P1");
    const std::vector<std::string> connector = texts(arcRow());
    if (closedBefore)
        View3DBinding::unbind();
    else
        View3DBinding::bind(boundBefore);
    Vantrix3dAPI::install(before);
    EXPECT_EQ(place, (std::vector<std::string>{
                         "Open", "Show", "Show Attributes and Methods", "Delete", "|", "Open in 3D",
                         "Show in 3D", "Show 3D Graphic Structure", "Edit 3D Properties..."}));
    // A connector gets just one of the four 3D entries, the one that shows it within its frame.
    EXPECT_EQ(connector, (std::vector<std::string>{"Open", "Show", "Show Attributes and Methods",
                                                   "Delete", "|", "Show in 3D"}));
}

TEST_F(HierarchieTest, The3DCommandsReachTheEngineWithTheObjects3DObject) {
    Recording3D engine;
    Vantrix3dAPI* before = Vantrix3dAPI::installed();
    // Stand-ins for the 3D objects: the engine only records them.
    char shapes[2] = {};
    // Two elements of one array give two different addresses, which is all the comparisons need.
    // They are never used as real objects.
    auto* p1Shape = reinterpret_cast<GraphObject*>(&shapes[0]);
    auto* frameShape = reinterpret_cast<GraphObject*>(&shapes[1]);
    GraphObjectRecord::set(p1, p1Shape);
    GraphObjectRecord::set(frame, frameShape);
    Hierarchie* hierarchy = Hierarchie::open(*frame, Hierarchie::structureTree);
    ASSERT_NE(hierarchy, nullptr);
    hierarchy->window()->selectItem(itemNamed(*hierarchy->window(), "P1"));
    // The engine exists but is not installed yet, so the command finds none to talk to.
    hierarchy->command(CShowHierarchy::actionEdit3DProperties);
    EXPECT_TRUE(engine.calls.empty()) << "nothing while no 3D view is loaded";
    Vantrix3dAPI::install(&engine);
    // Four commands make four calls. The first three carry P1's own 3D object; the last opens the
    // 3D object of its frame and hands over P1's as the one to show inside.
    for (int code : {CShowHierarchy::actionEdit3DProperties, CShowHierarchy::actionShow3DStructure,
                     CShowHierarchy::actionOpenIn3D, CShowHierarchy::actionShowIn3D})
        hierarchy->command(code);
    // P2 was given no 3D object, so its two commands must add nothing to the four calls.
    hierarchy->window()->selectItem(itemNamed(*hierarchy->window(), "P2"));
    for (int code : {CShowHierarchy::actionEdit3DProperties, CShowHierarchy::actionShow3DStructure})
        hierarchy->command(code);
    Vantrix3dAPI::install(before);
    // The records point into a local array, so they are cleared before it goes out of scope and
    // before the model is taken down.
    GraphObjectRecord::set(p1, nullptr);
    GraphObjectRecord::set(frame, nullptr);
    EXPECT_EQ(
        engine.calls,
        (std::vector<Recording3D::Call>{
            {"edit", p1Shape}, {"structure", p1Shape}, {"open", p1Shape}, {"show", frameShape}}))
        << "P2 has no 3D object";
    EXPECT_EQ(engine.shownInside, (std::vector<GraphObject*>{p1Shape}));
    EXPECT_TRUE(engine.fitted);
}

TEST_F(HierarchieTest, AWindowOpenedNearTheLowerRightCornerIsMovedInsideTheDesktop) {
    const QRect desktop(0, 0, 1000, 800);
    const QSize size(300, 400);
    // The window keeps the mouse's position as long as it fits. At (990, 790) it would reach past
    // both edges, so it moves to 1000 - 300 = 700 and 800 - 400 = 400. At (990, 100) only x
    // changes, and negative positions become 0.
    const struct {
        QPoint mouse;
        QPoint placed;
    } cases[] = {
        {{100, 50}, {100, 50}},
        {{990, 790}, {700, 400}},
        {{990, 100}, {700, 100}},
        {{-20, -10}, {0, 0}},
    };
    for (const auto& sample : cases)
        EXPECT_EQ(Hierarchie::placeAt(sample.mouse, size, desktop), sample.placed)
            << sample.mouse.x() << "," << sample.mouse.y();
}

TEST_F(HierarchieTest, TheFramesCommandsOpenItsStructureAndInheritanceWindows) {
    // The frame takes 34604 for its structure window and 34605, further down, for its inheritance
    // window.
    ASSERT_TRUE(frame->onNetworkCommand(34604, false, false, false));
    ASSERT_EQ(openWindows().size(), 1u);
    EXPECT_EQ(openWindows().front()->type(), CShowHierarchy::structure);
    EXPECT_EQ(openWindows().front()->items().front()->text(0).toStdString(), ".Model");
    // Closed before the next command, so that exactly one open window can be expected again.
    openWindows().front()->close();

    ASSERT_TRUE(frame->onNetworkCommand(34605, false, false, false));
    ASSERT_EQ(openWindows().size(), 1u);
    EXPECT_EQ(openWindows().front()->type(), CShowHierarchy::inheritance);
    openWindows().front()->close();
}

TEST_F(HierarchieTest, TheToolboxOffersTheStructureOfAFrameClassAndTheInheritanceOfAnyClass) {
    auto* toolbar = new NwToolbar(nullptr, NwObj::modeDerive);
    toolbar->setName("Blocks", 4);
    ASSERT_TRUE(root->adopt(toolbar, false));
    // A place made into a class outside the frame: it can have an inheritance tree, but being no
    // frame it has no structure to show.
    auto* station = namedBlock<Place>("Station");
    ASSERT_TRUE(root->adopt(station, false));
    station->setClass(true);
    // The frame ends up as button 0 and the station as button 1, the indexes used below.
    ASSERT_TRUE(toolbar->addObject(frame, 0));
    ASSERT_TRUE(toolbar->addObject(station, 0));
    // Tells whether the menu of the button at this index contains the item, building the entries
    // anew on each call.
    const auto offers = [&](std::int32_t index, ToolbarButtonMenu::Item item) {
        for (const ToolbarButtonMenu::Entry& entry : ToolbarButtonMenu::entries(*toolbar, index))
            if (entry.item == item)
                return true;
        return false;
    };
    EXPECT_TRUE(offers(0, ToolbarButtonMenu::showStructure));
    EXPECT_FALSE(offers(1, ToolbarButtonMenu::showStructure)) << "a place is no frame";
    EXPECT_TRUE(offers(1, ToolbarButtonMenu::showInheritance));
    ASSERT_TRUE(ToolbarButtonMenu::run(*toolbar, 1, ToolbarButtonMenu::showInheritance));
    ASSERT_EQ(openWindows().size(), 1u);
    EXPECT_EQ(openWindows().front()->type(), CShowHierarchy::inheritance);
    // Nothing is derived from the station, so its inheritance tree consists of its own row.
    EXPECT_EQ(rows(*openWindows().front()), (std::vector<std::string>{".Station"}));
}

} // namespace
