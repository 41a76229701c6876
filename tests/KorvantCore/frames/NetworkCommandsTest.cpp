/*
 * Drives a frame's editing commands and checks what they leave behind: children, positions, icon
 * matrices, clipboard contents, connectors and painted pixels. Most tests start from the nodes
 * First at 100, 100 and Second at 300, 100, select objects, and then send a command number or a
 * filled command record. With message boxes off, questions and refusals end in the console output,
 * which is why tests search it and clear it between steps. The selection, the context object, the
 * clipboard and the connector being drawn outlive a single command, so each step builds on the
 * state left by the one before.
 */
#include "KorvantBase/Object.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/frames/FrameClipboard.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/reports/StatisticsReport.h"
#include "KorvantCore/reports/StatisticsReportWindows.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/HatchedFill.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "tests/KorvantCore/frames/NetworkEditingFixture.h"
#include "tests/support/RecordingHierarchies.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using Names = std::vector<std::string>;

// Records the labels of the statistics reports opened while it is installed, and lets no
// window open.
struct RecordingStatisticsReportWindows : StatisticsReportWindows {
    // The recorder registers its own address, so it has to live as long as reports may open; the
    // destructor takes the registration back. Installing a second one while the first lives would
    // replace it.
    RecordingStatisticsReportWindows() { install(this); }
    ~RecordingStatisticsReportWindows() override { install(nullptr); }
    bool open(std::string_view, std::string_view, std::function<void()>) override {
        // The labels are copied while the report is open: once the command has returned, there is
        // no current report left to ask.
        reports.push_back(StatisticsReport::current()->labels());
        return false;
    }
    bool replacePage(std::string_view, std::string_view) override { return false; }
    std::vector<std::vector<std::string>> reports;
};

class NetworkCommandsTest : public NetworkEditingTest {
protected:
    // The names come in child order, so comparing them checks the order of the children as well as
    // which ones are there.
    Names childNames() const {
        Names names;
        for (std::int32_t i = 0; i < plant->childCount(); ++i)
            names.push_back(plant->childAt(i)->getName());
        return names;
    }
    // Adds to the selection and clears nothing, so a test that needs a smaller selection has to
    // take the flag off itself.
    void select(std::initializer_list<NwObj*> objects) {
        for (NwObj* object : objects)
            object->setFlag(NwObj::flagSelected, true);
    }
};

TEST_F(NetworkCommandsTest, DeletingTheSelectionTakesTheNodesAndTheirConnectorsAndLeavesNoLink) {
    TestNode* third = placed("Third", 500, 100);
    NwArc* between = connect(plant, first, second, "Between");
    // This connector is not selected. It must go all the same because Second, one of its ends, is
    // deleted, and Third must then be left without a predecessor.
    connect(plant, second, third, "ToThird");
    select({first, second, between});
    FrameEditorState::setContextObject(second);
    // Set to true beforehand, so that the check below can tell a reset from a value that was false
    // all along.
    DeleteConfirmation::setKeepConnections(true);

    EXPECT_TRUE(plant->onNetworkCommand(Network::deleteObjectsCommand, false, false, false));
    EXPECT_EQ(childNames(), (Names{"Third"})) << "a node's connectors go with it";
    EXPECT_EQ(third->predecessors().count(), 0);
    EXPECT_EQ(FrameEditorState::contextObject(), nullptr);
    EXPECT_FALSE(DeleteConfirmation::keepConnections()) << "the Ctrl of the question is reset";
    EXPECT_GE(view->invalidations, 1);
}

TEST_F(NetworkCommandsTest, StructureAndInheritanceWindowsOpenForEverySelectedObject) {
    RecordingHierarchies hierarchies;
    select({first, second});
    EXPECT_TRUE(plant->onNetworkCommand(34162, false, false, false));
    second->setFlag(NwObj::flagSelected, false);
    EXPECT_TRUE(plant->onNetworkCommand(34163, false, false, false));
    first->setFlag(NwObj::flagSelected, false);
    // The return value says that the command was taken, not that a window opened: this call
    // returns true and adds nothing to the list, which therefore ends with three entries from
    // three calls.
    EXPECT_TRUE(plant->onNetworkCommand(34163, false, false, false)) << "nothing selected";
    EXPECT_EQ(hierarchies.opened,
              (RecordingHierarchies::Opened{{"First", HierarchyWindows::structureTree},
                                            {"Second", HierarchyWindows::structureTree},
                                            {"First", HierarchyWindows::derivationTree}}));
}

// Without a window to show it, each report goes at once; a frame without statistics objects
// contributes none.
TEST_F(NetworkCommandsTest, TheStatisticsReportTakesTheSelectionOrElseTheFrame) {
    struct Case {
        std::vector<NwObj*> selected;
        Names labels;
    };
    // The first case still expects one report, whose list of labels is empty. It is not the same
    // as no report at all, which would leave the recorder's list empty.
    const Case cases[] = {
        {{}, {}},
        {{first}, {first->getName()}},
        {{first, second}, {first->getName(), second->getName()}},
    };
    for (const Case& c : cases) {
        // The selection of the previous case is still set and would otherwise add its labels to
        // this report.
        for (std::int32_t i = 0; i < plant->childCount(); ++i)
            plant->childAt(i)->setFlag(NwObj::flagSelected, false);
        for (NwObj* object : c.selected)
            object->setFlag(NwObj::flagSelected, true);
        RecordingStatisticsReportWindows windows;
        EXPECT_TRUE(plant->onNetworkCommand(34606, false, false, false));
        EXPECT_EQ(windows.reports, std::vector<Names>{c.labels});
        EXPECT_EQ(StatisticsReport::current(), nullptr);
    }
}

TEST_F(NetworkCommandsTest, TheFramesOwnNavigationOpensItsLocationAndAsksBeforeItsThreeDView) {
    // The folder is closed first, so that the flag checked below can only have been set by the
    // command.
    root->setFolderFlag(NwObjFolder::folderOpened, false);
    EXPECT_TRUE(plant->onNetworkCommand(34152, false, false, false));
    EXPECT_TRUE(plant->hasFlag(NwObj::flagSelected));
    EXPECT_TRUE(root->hasFolderFlag(NwObjFolder::folderOpened)) << "its folder opened";

    console.output.clear();
    EXPECT_TRUE(plant->onNetworkCommand(34146, false, false, false));
    EXPECT_NE(console.output.find("The model does not have any 3D data."), std::string::npos)
        << "asked, and declined without boxes";
}

TEST_F(NetworkCommandsTest, ADeletedFrameChildClosesItsWindow) {
    Network* hall = frame(plant, "Hall");
    ASSERT_TRUE(hall->openDialog(false));
    // The window opened last belongs to Hall. The list of windows owns the view, so the pointer
    // can still be read after Hall has been deleted.
    RecordingView* hallView = windows.views.back().get();
    select({hall});
    EXPECT_TRUE(plant->onNetworkCommand(Network::deleteObjectsCommand, false, false, false));
    EXPECT_EQ(childNames(), (Names{"First", "Second"}));
    EXPECT_EQ(hallView->closes, 1);
}

TEST_F(NetworkCommandsTest, DeletingInALockedFrameKeepsEverythingAndSaysSo) {
    select({first});
    plant->setModifyFlag(false);
    // A refused command counts as handled as well, so only the children and the message tell a
    // refusal from a deletion.
    EXPECT_TRUE(plant->onNetworkCommand(Network::deleteObjectsCommand, false, false, false));
    EXPECT_EQ(childNames(), (Names{"First", "Second"}));
    EXPECT_NE(console.output.find("The structure of the Frame is currently locked."),
              std::string::npos);
}

TEST_F(NetworkCommandsTest, TheContextMenusDeleteTakesTheObjectUnderTheMenu) {
    // Nothing is selected here: the command works on the context object alone.
    FrameEditorState::setContextObject(second);
    ObjCommand record;
    record.kind = Network::deleteContextObjectCommand;
    record.window = view;
    plant->executeCommand(record);
    EXPECT_EQ(childNames(), (Names{"First"}));

    record.kind = Network::deleteContextObjectCommand;
    // The first run left no context object, so the same command now finds nothing to delete and
    // must not fall back on First.
    plant->executeCommand(record);
    EXPECT_EQ(childNames(), (Names{"First"})) << "the context object went with it";
}

// The sign tells a mirrored icon from one that is only turned or resized. The upright matrix 1, 0,
// 0, 1 gives 1, a quarter turn 0, -1, 1, 0 also gives 1, and the mirrored -1, 0, 0, 1 gives -1.
float determinant(const NwIcon& icon) {
    const std::array<float, 4>& m = icon.icons().matrix();
    return m[0] * m[3] - m[1] * m[2];
}

// The rectangle around the icons, right and bottom included: the positions are mirrored
// about its middle.
NwObj::Rect box(std::initializer_list<const NwObj*> objects) {
    // The first icon seeds the rectangle, so the list must hold at least one object. An object
    // without an icon rectangle makes value() throw and fails the test.
    NwObj::Rect around = (*objects.begin())->getIconRect(true).value();
    for (const NwObj* object : objects) {
        const NwObj::Rect icon = object->getIconRect(true).value();
        around = {std::min(around.left, icon.left), std::min(around.top, icon.top),
                  std::max(around.right, icon.right), std::max(around.bottom, icon.bottom)};
    }
    // The icon rectangles end one past their last pixel. Icons that reach from 80 to 320 thus give
    // 80 and 319.
    return {around.left, around.top, around.right - 1, around.bottom - 1};
}

TEST_F(NetworkCommandsTest, MirroringSeveralObjectsSwapsTheirPlacesAndMirrorsEachIcon) {
    struct Case {
        std::int32_t kind;
        bool horizontally;
    };
    for (const Case& c :
         {Case{ObjCommand::mirrorHorizontally, true}, Case{ObjCommand::mirrorVertically, false}}) {
        // The case before has moved and mirrored both nodes, so places and matrices are set afresh
        // before the rectangle is measured.
        first->setPosition(100, 100, false, true);
        second->setPosition(c.horizontally ? 300 : 100, c.horizontally ? 100 : 300, false, true);
        first->setIconPlacement({1, 0, 0, 1});
        second->setIconPlacement({1, 0, 0, 1});
        const NwObj::Rect around = box({first, second});
        // The division drops a half pixel, and the expected places must drop it too. With edges 80
        // and 319 the middle is 199, so 100 goes to 298 and 300 goes to 98.
        const std::int32_t middle =
            c.horizontally ? (around.left + around.right) / 2 : (around.top + around.bottom) / 2;
        select({first, second});
        ObjCommand record;
        record.kind = c.kind;
        record.window = view;
        plant->executeCommand(record);
        const auto along = [&c](const NwObj* object) {
            return c.horizontally ? object->positionX() : object->positionY();
        };
        EXPECT_EQ(along(first), 2 * middle - 100) << c.kind;
        EXPECT_EQ(along(second), 2 * middle - 300) << c.kind;
        // The coordinate across the mirroring direction must not change; both nodes started at 100
        // there.
        EXPECT_EQ(c.horizontally ? first->positionY() : first->positionX(), 100) << c.kind;
        EXPECT_LT(determinant(*first), 0) << c.kind;
        EXPECT_LT(determinant(*second), 0) << c.kind;
    }
}

TEST_F(NetworkCommandsTest, OneSelectedObjectMirrorsOrTurnsOnlyItsIcon) {
    select({first});
    EXPECT_TRUE(plant->onNetworkCommand(34170, false, false, false));
    EXPECT_EQ(first->positionX(), 100);
    EXPECT_LT(determinant(*first), 0);
    EXPECT_GT(determinant(*second), 0) << "an unselected icon stays";

    // The icon is set upright again, so that the turn is measured without the mirroring before it.
    // The first matrix entry then falls from 1 to about 0, while the positive determinant rules
    // out another mirroring.
    first->setIconPlacement({1, 0, 0, 1});
    EXPECT_TRUE(plant->onNetworkCommand(34171, false, false, false));
    EXPECT_EQ(first->positionX(), 100);
    EXPECT_NEAR(first->icons().matrix()[0], 0, 1e-6) << "a quarter turn";
    EXPECT_GT(determinant(*first), 0);
}

TEST_F(NetworkCommandsTest, TheIconCommandsChangeTheSelectedIconsOnly) {
    using Matrix = std::array<float, 4>;
    struct Case {
        const char* what;
        std::uint32_t command;
        Matrix before;
        Matrix after;
    };
    // The sizes are the lengths of the matrix columns, entries 0 and 2 and entries 1 and 3. For 0,
    // -2, 3, 0 the columns are 0, 3 and -2, 0, with lengths 3 and 2, so the reset gives 3, 0, 0,
    // 2. Restoring instead scales each column to length 1 and keeps its direction.
    const Case cases[] = {
        {"Double Size of Icon", 34173, {1, 0, 0, 1}, {2, 0, 0, 2}},
        {"Half Size of Icon", 34175, {1, 0, 0, 1}, {0.5f, 0, 0, 0.5f}},
        {"Restore Original Size keeps the turn", 34174, {0, -2, 2, 0}, {0, -1, 1, 0}},
        {"Reset Icon keeps the sizes alone", 34172, {0, -2, 3, 0}, {3, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        first->setIconPlacement(c.before);
        // Second gets the same matrix but is not selected, so any change to it would show that the
        // command reached beyond the selection.
        second->setIconPlacement(c.before);
        first->setFlag(NwObj::flagSelected, true);
        second->setFlag(NwObj::flagSelected, false);
        // Counted anew in each case, so that a repaint from an earlier command cannot satisfy the
        // check.
        view->invalidations = 0;
        EXPECT_TRUE(plant->onNetworkCommand(c.command, false, false, false)) << c.what;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(first->icons().matrix()[i], c.after[i], 1e-5) << c.what << " " << i;
        }
        EXPECT_EQ(second->icons().matrix(), c.before) << c.what << ": not selected";
        EXPECT_GE(view->invalidations, 1) << c.what;
    }
    // First is still selected from the last case, so the lock alone can keep the icon from
    // doubling.
    first->setIconPlacement({1, 0, 0, 1});
    plant->setModifyFlag(false);
    console.output.clear();
    plant->onNetworkCommand(34173, false, false, false);
    EXPECT_EQ(first->icons().matrix(), (Matrix{1, 0, 0, 1})) << "a locked frame";
    EXPECT_NE(console.output.find("currently locked"), std::string::npos);
}

TEST_F(NetworkCommandsTest, ADerivedIconFollowsItsOriginsPlacementOnceItInheritsItAgain) {
    using Matrix = std::array<float, 4>;
    // Derived from First and placed in the same frame, this node can either follow First's icon
    // matrix or hold one of its own. The test takes it from its own matrix to the inherited one
    // and back again.
    auto* derived = static_cast<TestNode*>(first->cloneObject(NwObj::modeDerive));
    derived->setName("Derived", 4);
    ASSERT_TRUE(plant->insertChild(derived, false));
    first->setIconPlacement({1, 0, 0, 1});
    // An own matrix that differs from the origin's, so that giving it up becomes visible.
    derived->setIconPlacement({3, 0, 0, 3});
    select({derived});
    EXPECT_TRUE(plant->onNetworkCommand(34379, false, false, false));
    EXPECT_EQ(derived->icons().matrix(), (Matrix{1, 0, 0, 1})) << "Inherit Size and Orientation";

    // Only the origin is selected from here on; whatever changes in the derived icon now comes
    // through inheritance.
    derived->setFlag(NwObj::flagSelected, false);
    select({first});
    EXPECT_TRUE(plant->onNetworkCommand(34173, false, false, false));
    EXPECT_EQ(derived->icons().matrix(), (Matrix{2, 0, 0, 2})) << "the origin doubled";
    // The origin stands at double size, so a quarter turn makes its matrix 0, -2, 2, 0. The
    // derived icon must show the 2 in entry 2.
    EXPECT_TRUE(plant->onNetworkCommand(34171, false, false, false));
    EXPECT_NEAR(derived->icons().matrix()[2], 2, 1e-5) << "the origin turned";

    // Setting a matrix ends the inheritance again. Halving the origin must then leave the 3 in
    // place.
    derived->setIconPlacement({3, 0, 0, 3});
    EXPECT_TRUE(plant->onNetworkCommand(34175, false, false, false));
    EXPECT_EQ(derived->icons().matrix(), (Matrix{3, 0, 0, 3})) << "an own placement stays";
}

TEST_F(NetworkCommandsTest, RotatingSeveralObjectsTurnsThemClockwiseAboutTheirMiddle) {
    select({first, second});
    EXPECT_TRUE(plant->onNetworkCommand(34171, false, false, false));
    // 200 apart on a line, turned clockwise on the screen: the second now stands 200 below.
    EXPECT_EQ(second->positionX(), first->positionX());
    EXPECT_EQ(second->positionY() - first->positionY(), 200);
    EXPECT_NEAR(first->icons().matrix()[0], 0, 1e-6) << "each icon turns too";
}

TEST_F(NetworkCommandsTest, RotatingObjectsThatWouldLeaveTheFrameMovesNone) {
    // The nodes stand 1900 apart, 20 below the upper edge. Turned clockwise about their middle,
    // First would go 950 up, to about -930, which is outside the frame. Second alone would still
    // have room below, yet it must stay too: the command moves all or none.
    first->setPosition(100, 20, false, true);
    second->setPosition(2000, 20, false, true);
    select({first, second});
    EXPECT_TRUE(plant->onNetworkCommand(34171, false, false, false));
    EXPECT_EQ(first->positionX(), 100);
    EXPECT_EQ(second->positionX(), 2000);
    EXPECT_NE(console.output.find("Object would be located outside of the frame."),
              std::string::npos);
}

TEST_F(NetworkCommandsTest, ArrangingCommandsInALockedFrameAreRefused) {
    select({first, second});
    plant->setModifyFlag(false);
    // Aligning needs a context object for its line. With one set, the lock is the only reason left
    // for a refusal.
    FrameEditorState::setContextObject(first);
    // The casts give the list a single element type, without which the loop could not deduce one
    // from constants of different types.
    for (const std::int32_t kind :
         {std::int32_t(ObjCommand::mirrorHorizontally), std::int32_t(ObjCommand::rotateSelection),
          std::int32_t(Network::alignHorizontallyCommand),
          std::int32_t(Network::reverseHorizontallyCommand)}) {
        console.output.clear();
        ObjCommand record;
        record.kind = kind;
        record.window = view;
        plant->executeCommand(record);
        EXPECT_EQ(first->positionX(), 100) << kind;
        EXPECT_EQ(second->positionX(), 300) << kind;
        EXPECT_GT(determinant(*first), 0) << kind;
        EXPECT_NE(console.output.find("The structure of the Frame is currently locked."),
                  std::string::npos)
            << kind;
    }
}

TEST_F(NetworkCommandsTest, AligningMovesTheSelectionOntoTheContextObjectsLine) {
    TestNode* third = placed("Third", 500, 260);
    second->setPosition(300, 180, false, true);
    select({first, second, third});
    // The line comes from the context object, not from the first object selected. Second stands at
    // 300, 180, so First goes from 100 to 180 and Third from 260 to 180, and neither moves
    // sideways.
    FrameEditorState::setContextObject(second);
    ObjCommand record;
    record.window = view;
    record.kind = Network::alignHorizontallyCommand;
    plant->executeCommand(record);
    for (const NwObj* object : {static_cast<NwObj*>(first), static_cast<NwObj*>(third)})
        EXPECT_EQ(object->positionY(), 180) << object->getName();
    EXPECT_EQ(first->positionX(), 100) << "only along the one axis";

    // The same selection and context object serve the other axis: the x positions 100 and 500 both
    // become 300.
    record.kind = Network::alignVerticallyCommand;
    plant->executeCommand(record);
    for (const NwObj* object : {static_cast<NwObj*>(first), static_cast<NwObj*>(third)})
        EXPECT_EQ(object->positionX(), 300) << object->getName();
}

TEST_F(NetworkCommandsTest, ReversingSwapsThePlacesWithinTheirRectangleAndMirrorsTheIcons) {
    TestNode* third = placed("Third", 400, 100);
    second->setPosition(150, 100, false, true);
    // Measured before the command, because the places are swapped within the rectangle the icons
    // had then.
    const NwObj::Rect around = box({first, second, third});
    select({first, second, third});
    ObjCommand record;
    record.window = view;
    record.kind = Network::reverseHorizontallyCommand;
    plant->executeCommand(record);
    // A place x goes to the sum of the edges less x, without the halving that the mirror commands
    // use. With edges 80 and 419 the sum is 499, so 100, 150 and 400 become 399, 349 and 99: the
    // gaps of 50 and 250 change sides.
    const std::int32_t sum = around.left + around.right;
    EXPECT_EQ(first->positionX(), sum - 100);
    EXPECT_EQ(second->positionX(), sum - 150);
    EXPECT_EQ(third->positionX(), sum - 400);
    EXPECT_EQ(first->positionY(), 100);
    EXPECT_LT(determinant(*first), 0);
    EXPECT_LT(determinant(*third), 0);
}

// The clipboard folder lives beside the model: made before the test counts its objects and
// emptied after it.
class FrameClipboardTest : public NetworkCommandsTest {
protected:
    void SetUp() override {
        Palete::ensureClipboardFolder();
        NetworkCommandsTest::SetUp();
    }
    void TearDown() override {
        NwObjFolder& folder = *Palete::clipboardFolder();
        // The count is read anew on every turn, so the loop holds even when destroying a node
        // takes a connector along.
        while (folder.childCount() > 0)
            folder.childAt(folder.childCount() - 1)->destroyNow();
        // A copy also puts the paths on the clipboard as text, which would otherwise reach into
        // the next test.
        ClipboardProvider::current().setText(u"");
        NetworkCommandsTest::TearDown();
    }
    Names clipboardNames() const {
        Names names;
        const NwObjFolder& folder = *Palete::clipboardFolder();
        for (std::int32_t i = 0; i < folder.childCount(); ++i)
            names.push_back(folder.childAt(i)->getName());
        return names;
    }
    bool command(std::uint32_t identifier) {
        return plant->onNetworkCommand(identifier, false, false, false);
    }
    static constexpr std::uint32_t cutCommand = 34148;
    static constexpr std::uint32_t copyCommand = 34149;
    static constexpr std::uint32_t pasteCommand = 34150;
};

// A copy fills two places, the clipboard folder with the copied objects and the text clipboard
// with their paths. Both are checked, as is the frame, which must keep all its objects.
TEST_F(FrameClipboardTest, ACopyTakesTheSelectionWithTheConnectorsBetweenItAndPutsThePaths) {
    TestNode* third = placed("Third", 500, 100);
    NwArc* between = connect(plant, first, second, "Between");
    NwArc* out = connect(plant, second, third, "Out");
    // The connector Out is selected too, but its target Third is not. A copy of it would lack an
    // end, so selecting it is not enough to take it along.
    select({first, second, between, out});
    ASSERT_TRUE(command(copyCommand));
    EXPECT_EQ(clipboardNames(), (Names{"Second", "First", "Between"}))
        << "from the last child to the first; a connector to an object left behind stays out";
    const std::optional<std::u16string> text = ClipboardProvider::current().text();
    ASSERT_TRUE(text);
    const std::string paths = BaseDLL::toUtf8String(*text);
    // Three paths are separated by two line breaks, with none after the last.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), '\n'), 2) << paths;
    NwObjFolder& folder = *Palete::clipboardFolder();
    EXPECT_NE(paths.find(folder.childAt(2)->getPath().value()), std::string::npos) << paths;
    // The folder holds Second, First and Between at 0, 1 and 2. The copied connector must join the
    // copies there and not the originals in the frame.
    const auto* copied = static_cast<const NwArc*>(folder.childAt(2));
    EXPECT_EQ(copied->predNode(), folder.childAt(1));
    EXPECT_EQ(copied->succNode(), folder.childAt(0));
    EXPECT_EQ(first->successors().count(), 1) << "the originals keep their connectors";
    EXPECT_EQ(plant->childCount(), 5);
}

TEST_F(FrameClipboardTest, PastingIntoTheSourceFrameMovesCopiesOffTheOriginalsAndSelectsThem) {
    NwArc* between = connect(plant, first, second, "Between");
    select({first, second, between});
    ASSERT_TRUE(command(copyCommand));
    ASSERT_TRUE(command(pasteCommand));
    ASSERT_EQ(plant->childCount(), 6);
    std::vector<NwObj*> selection;
    plant->collectSelection(selection);
    // The three originals were selected before the paste, so a size of 3 also shows that they were
    // deselected.
    ASSERT_EQ(selection.size(), 3u) << "only the copies are selected";
    const PredestSettings& settings = Preferences::record();
    for (const NwObj* pasted : selection) {
        // The connector has its ends checked below instead; the grid offset is compared for nodes
        // only.
        if (pasted->isKindOf(NwArc::Class()))
            continue;
        // Only the beginning of the name is compared, so a copy whose name was extended to differ
        // from its original is still matched to it.
        const bool ofFirst = std::string(pasted->getName()).rfind("First", 0) == 0;
        const TestNode* original = ofFirst ? first : second;
        EXPECT_NE(pasted, original);
        // The copies are shifted by one grid step each way, so that they do not hide the originals
        // they were made from.
        EXPECT_EQ(pasted->positionX(), original->positionX() + settings.gridX);
        EXPECT_EQ(pasted->positionY(), original->positionY() + settings.gridY);
    }
    ASSERT_TRUE(selection.back()->isKindOf(NwArc::Class()));
    const auto* joined = static_cast<const NwArc*>(selection.back());
    EXPECT_TRUE(joined->predNode()->hasFlag(NwObj::flagSelected)) << "it joins the copies";
    EXPECT_TRUE(joined->succNode()->hasFlag(NwObj::flagSelected));
    EXPECT_EQ(joined->predNode()->location(), plant);
}

TEST_F(FrameClipboardTest, ACutTakesTheObjectsOutAndTheirPasteKeepsThePlaces) {
    NwArc* between = connect(plant, first, second, "Between");
    // Second is left out. Between would lose an end by the cut, so it is deleted and does not go
    // to the clipboard, although it is selected.
    select({first, between});
    FrameEditorState::setContextObject(first);
    ASSERT_TRUE(command(cutCommand));
    EXPECT_EQ(childNames(), (Names{"Second"})) << "the connector went with its node";
    EXPECT_EQ(second->predecessors().count(), 0);
    EXPECT_EQ(FrameEditorState::contextObject(), nullptr);
    EXPECT_EQ(clipboardNames(), (Names{"First"}));
    // A copy remembers the frame it came from, a cut does not. First has left its place, so the
    // paste puts it back at x 100 instead of one grid step further.
    EXPECT_EQ(FrameClipboard::sourceFrame(), nullptr);
    ASSERT_TRUE(command(pasteCommand));
    ASSERT_EQ(plant->childCount(), 2);
    EXPECT_EQ(plant->childAt(1)->positionX(), 100) << "nothing stands there any more";
}

TEST_F(FrameClipboardTest, ACutMovesTheObjectsThemselvesSoThatLinksToThemFollow) {
    TestNode* third = placed("Third", 500, 100);
    NwArc* between = connect(plant, first, second, "Between");
    connect(plant, second, third, "Out");
    select({first, second});
    // The link is taken before the cut and must lead to the same object afterwards, which a copy
    // followed by a deletion could not achieve. It is given back at the end of the test.
    ObjLink* held = first->getObjLink();
    ASSERT_TRUE(command(cutCommand));
    EXPECT_EQ(childNames(), (Names{"Third"}));
    EXPECT_EQ(third->predecessors().count(), 0) << "a connector to an object left behind goes";
    NwObjFolder& folder = *Palete::clipboardFolder();
    EXPECT_EQ(clipboardNames(), (Names{"Second", "First", "Between"}))
        << "the connector between two moved nodes goes along, though not selected";
    EXPECT_EQ(folder.childAt(1), first) << "the very object, not a copy";
    EXPECT_EQ(held->getOLObject(), first);
    EXPECT_EQ(first->location(), &folder);
    EXPECT_EQ(between->predNode(), first);
    EXPECT_EQ(between->succNode(), second);
    const std::optional<std::u16string> text = ClipboardProvider::current().text();
    ASSERT_TRUE(text);
    EXPECT_NE(BaseDLL::toUtf8String(*text).find(first->getPath().value()), std::string::npos)
        << "the paths are those in the clipboard folder";
    held->forgetIt();
}

TEST_F(FrameClipboardTest, CutObjectsPastedIntoAnotherFrameArriveAsCopiesAndStayOnTheClipboard) {
    NwArc* between = connect(plant, first, second, "Between");
    select({first, second, between});
    ASSERT_TRUE(command(cutCommand));
    Network* cell = frame(root, "Cell");
    ASSERT_TRUE(cell->openDialog(false));
    // The clipboard holds three objects, so the frame has 3 after the first paste and 6 after the
    // second. The cut objects stay in the folder as the source of every paste.
    for (const std::int32_t pasted : {3, 6}) {
        ASSERT_TRUE(cell->onNetworkCommand(pasteCommand, false, false, false));
        ASSERT_EQ(cell->childCount(), pasted) << "each paste copies the clipboard again";
    }
    EXPECT_EQ(clipboardNames(), (Names{"Second", "First", "Between"}));
    for (std::int32_t i = 0; i < cell->childCount(); ++i) {
        EXPECT_NE(cell->childAt(i), first);
        EXPECT_NE(cell->childAt(i), second);
    }
    // The first paste arrives in the folder's order, Second, First and Between, so the connector
    // is child 2.
    const auto* joined = static_cast<const NwArc*>(cell->childAt(2));
    ASSERT_TRUE(joined->isKindOf(NwArc::Class()));
    EXPECT_EQ(joined->predNode()->location(), cell) << "the copy joins the copies";
    EXPECT_EQ(first->successors().count(), 1) << "the cut objects keep their own connector";
}

// Instance is derived from Plant and Nested from Instance, so every cut object has a counterpart
// in two further frames. The cut must delete these before it moves their origins, and a paste back
// into Plant must create them anew.
TEST_F(FrameClipboardTest, ACutFromAClassFrameTakesTheDerivedFramesCounterpartsAlong) {
    connect(plant, first, second, "Between");
    Network* cell = frame(plant, "Cell");
    node(cell, "Lathe");
    Network* instance = copy(plant, NwObj::modeDerive, root, "Instance");
    Network* nested = copy(instance, NwObj::modeDerive, root, "Nested");
    // First, Second, Between and Cell, passed on through both derivations.
    ASSERT_EQ(nested->childCount(), 4);
    auto namesIn = [](const Network* frame) {
        Names names;
        for (std::int32_t i = 0; i < frame->childCount(); ++i)
            names.push_back(frame->childAt(i)->getName());
        return names;
    };
    // No object of the model may keep an origin in the clipboard: it would go unasked, or
    // stay with its origin unsaved, whenever the clipboard's objects go.
    const NwObjFolder* clipboard = Palete::clipboardFolder();
    auto originsInClipboard = [&] {
        Names found;
        root->visitWith([&](NwObj* object) {
            // The walk climbs from the origin through its containers up to the top. An origin deep
            // inside a cut frame is found that way too, such as the Lathe in Cell, which is not
            // itself a child of the clipboard.
            for (const NwObj* at = object->origin(); at; at = at->location())
                if (at == clipboard) {
                    found.push_back(object->getName());
                    // One hit is enough; going on could not find the clipboard again above itself.
                    break;
                }
            return true;
        });
        return found;
    };

    // Between is not selected and Second stays, so the cut deletes that connector. This leaves
    // Second alone in all three frames.
    select({first, cell});
    ASSERT_TRUE(command(cutCommand));
    EXPECT_EQ(childNames(), (Names{"Second"}));
    EXPECT_EQ(namesIn(instance), (Names{"Second"})) << "the derived frames follow their class";
    EXPECT_EQ(namesIn(nested), (Names{"Second"}));
    EXPECT_EQ(originsInClipboard(), Names{});
    EXPECT_EQ(first->derivativeCount(), 0);
    // The contents of a cut frame count as well: the Lathe inside Cell must have lost its derived
    // objects just as First has.
    EXPECT_EQ(cell->childAt(0)->derivativeCount(), 0);
    EXPECT_EQ(clipboardNames(), (Names{"Cell", "First"}));

    ASSERT_TRUE(command(pasteCommand));
    ASSERT_EQ(plant->childCount(), 3);
    // Second stayed as child 0. The clipboard order Cell, First then makes the pasted First child
    // 2.
    NwObj* pasted = plant->childAt(2);
    ASSERT_STREQ(pasted->getName(), "First");
    NwObj* counterpart = derivedIn(instance, pasted);
    ASSERT_NE(counterpart, nullptr) << "pasted back, it returns in the derived frames";
    EXPECT_NE(derivedIn(nested, counterpart), nullptr);
    // The clipboard emptied by the next copy leaves the derived frames as they are.
    plant->deselectAll();
    select({second});
    // Copying Second replaces what the folder held. If the pasted objects or their counterparts
    // still depended on the cut ones, the derived frames would now lose children.
    ASSERT_TRUE(command(copyCommand));
    EXPECT_EQ(namesIn(instance).size(), 3u);
    EXPECT_EQ(namesIn(nested).size(), 3u);
}

TEST_F(FrameClipboardTest, ACutWhoseDerivedFrameKeepsItselfMovesNothing) {
    method(root, "Permit");
    Network* cell = frame(plant, "Cell");
    // The control is set before Instance is derived, so the counterpart of Cell is there with the
    // control already in force.
    cell->ensureControls().setControl(IntActList::permitDeleteControl, ".Permit");
    Network* instance = copy(plant, NwObj::modeDerive, root, "Instance");
    NwObj* counterpart = derivedIn(instance, cell);
    ASSERT_NE(counterpart, nullptr);
    select({cell});
    // The question to the method is only queued, so the cut cannot know the answer and gives up
    // instead of waiting. The command still returns true.
    ASSERT_TRUE(command(cutCommand));
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Permit(Cell)"})
        << "the derived frame's deletion asks first";
    EXPECT_EQ(childNames(), (Names{"First", "Second", "Cell"})) << "nothing moved meanwhile";
    EXPECT_TRUE(clipboardNames().empty());
    EXPECT_NE(console.output.find("cannot be moved"), std::string::npos);

    // The late answer concerns the counterpart alone. Refused, it stays, still derived from the
    // Cell that never left Plant.
    answerQueuedCalls(false);
    EXPECT_EQ(derivedIn(instance, cell), counterpart) << "refused, it stays with its origin";
    EXPECT_EQ(counterpart->location(), instance);
}

TEST_F(FrameClipboardTest, ACutWithOneDerivedObjectThatAsksFirstDeletesNoneOfTheOthers) {
    method(root, "Permit");
    Network* cell = frame(plant, "Cell");
    cell->ensureControls().setControl(IntActList::permitDeleteControl, ".Permit");
    Network* instance = copy(plant, NwObj::modeDerive, root, "Instance");
    NwObj* firstCounterpart = derivedIn(instance, first);
    NwObj* cellCounterpart = derivedIn(instance, cell);
    ASSERT_NE(firstCounterpart, nullptr);
    ASSERT_NE(cellCounterpart, nullptr);
    // The counterpart of First asks nothing and could be deleted at once. It must not be, because
    // the one of Cell has to ask: the deletions go through together or not at all, or else
    // Instance would lose First although nothing was moved.
    select({first, cell});
    ASSERT_TRUE(command(cutCommand));
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Permit(Cell)"});
    EXPECT_EQ(childNames(), (Names{"First", "Second", "Cell"}));
    EXPECT_TRUE(clipboardNames().empty());
    EXPECT_NE(console.output.find("cannot be moved"), std::string::npos);

    answerQueuedCalls(false);
    EXPECT_EQ(derivedIn(instance, first), firstCounterpart)
        << "the counterpart that asks nothing stays too";
    EXPECT_EQ(derivedIn(instance, cell), cellCounterpart);
    EXPECT_EQ(instance->childCount(), 3);
}

// Deletes its target once the object it watches is gone.
class DeletesWhenWatchedGoes : public Object {
public:
    explicit DeletesWhenWatchedGoes(NwObj* target) : target_(target) {}
    void NotifyObserver(std::uint64_t, SubjectMessage message, const ZYQ_TableString*) override {
        // The target is cleared before it is deleted, so a further notice that arrives during the
        // deletion finds nothing to delete a second time.
        if (message == ObserverList::subjectGone && target_)
            std::exchange(target_, nullptr)->deleteObject();
    }

private:
    NwObj* target_;
};

TEST_F(FrameClipboardTest, ACutWhoseDeletionsTakeASelectedObjectMovesNothing) {
    Network* instance = copy(plant, NwObj::modeDerive, root, "Instance");
    NwObj* firstCounterpart = derivedIn(instance, first);
    ASSERT_NE(firstCounterpart, nullptr);
    // The cut first deletes the counterpart of First, and the observer answers that by deleting
    // Second, which is itself selected for the move. The cut must notice that one of its objects
    // has gone, and leave First where it is.
    DeletesWhenWatchedGoes observer(second);
    std::uint64_t entry = 0;
    ASSERT_NE(firstCounterpart->addObserverFor(entry, &observer, 0), nullptr);
    select({first, second});
    ASSERT_TRUE(command(cutCommand));
    // Second is missing because the observer deleted it, not because it was moved; the empty
    // clipboard shows the difference.
    EXPECT_EQ(childNames(), (Names{"First"}));
    EXPECT_TRUE(clipboardNames().empty());
    EXPECT_NE(console.output.find("cannot be moved"), std::string::npos);
}

TEST_F(FrameClipboardTest, AMethodSelectsTheContentsAndCopiesTheSelectionToTheClipboard) {
    ASSERT_EQ(evaluate(".Plant.selectContents(true)\n.Plant.selectionToClipboard\n").error, "");
    EXPECT_TRUE(first->hasFlag(NwObj::flagSelected));
    EXPECT_TRUE(second->hasFlag(NwObj::flagSelected));
    EXPECT_EQ(clipboardNames(), (Names{"Second", "First"}));
    EXPECT_EQ(FrameClipboard::sourceFrame(), plant);
    EXPECT_EQ(childNames(), (Names{"First", "Second"})) << "copied, not moved";

    // The German names reach the same two methods. The second copy finds nothing selected and
    // empties the folder, so the objects copied before must not linger there.
    ASSERT_EQ(evaluate(".Plant.selektiereInhalt(false)\n").error, "");
    EXPECT_FALSE(first->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(second->hasFlag(NwObj::flagSelected));
    ASSERT_EQ(evaluate(".Plant.selektionInZwischenablage\n").error, "");
    EXPECT_TRUE(clipboardNames().empty()) << "nothing selected, nothing copied";
}

TEST_F(FrameClipboardTest, AMethodPastesTheClipboardUnselectedAndListsWhatItInserted) {
    Network* hall = frame(root, "Hall");
    ASSERT_EQ(evaluate(".Plant.selectContents(true)\n.Plant.selectionToClipboard\n").error, "");
    // The table lists the inserted objects in order, so its second entry must be the second child
    // of Hall, which was empty before.
    const Answer answer = evaluate("-> object\nvar t: table\n.Hall.pasteClipboard(t)\n"
                                   "return t[1, 2]\n");
    ASSERT_EQ(answer.error, "");
    ASSERT_EQ(hall->childCount(), 2);
    EXPECT_EQ(answer.object, hall->childAt(1));
    for (NwObj* pasted : {hall->childAt(0), hall->childAt(1)})
        EXPECT_FALSE(pasted->hasFlag(NwObj::flagSelected)) << "not interactive";
    ASSERT_EQ(evaluate(".Hall.zwischenablageEinfuegen\n").error, "");
    EXPECT_EQ(hall->childCount(), 4) << "without a table as well";
}

TEST_F(FrameClipboardTest, ACutOfAnObjectThatCannotMoveMovesNothing) {
    select({first, second});
    // The flag makes Second look like an object already being deleted. First could move on its
    // own, but the cut is refused as a whole. The flag is taken off again before the children are
    // checked.
    second->setFlag(NwObj::flagDeleted, true);
    ASSERT_TRUE(command(cutCommand));
    second->setFlag(NwObj::flagDeleted, false);
    EXPECT_EQ(childNames(), (Names{"First", "Second"}));
    EXPECT_TRUE(clipboardNames().empty());
    EXPECT_NE(console.output.find("cannot be moved"), std::string::npos);
}

TEST_F(FrameClipboardTest, OtherTextOnTheClipboardIsNotPastedAsTheFoldersObjects) {
    select({first});
    ASSERT_TRUE(command(copyCommand));
    // The folder holds the copied First all the while, so the refusal can only come from the text.
    // Plain names, a path to another place and bare line breaks must all fail to match.
    for (const char16_t* text : {u"Machine\nBuffer", u".Models.Frame.First\n", u"\n\n\n"}) {
        ClipboardProvider::current().setText(text);
        console.output.clear();
        ASSERT_TRUE(command(pasteCommand));
        EXPECT_EQ(plant->childCount(), 2);
        EXPECT_NE(console.output.find("The clipboard holds no objects of the model."),
                  std::string::npos);
    }
}

TEST_F(FrameClipboardTest, ALockedFrameRefusesCutAndPasteButNotCopy) {
    select({first});
    plant->setModifyFlag(false);
    ASSERT_TRUE(command(cutCommand));
    EXPECT_TRUE(clipboardNames().empty());
    EXPECT_EQ(plant->childCount(), 2);
    // Copying leaves the frame as it is, so the lock does not apply. It also fills the clipboard,
    // so the paste that follows is refused for the lock and not for want of objects.
    ASSERT_TRUE(command(copyCommand));
    EXPECT_EQ(clipboardNames(), (Names{"First"}));
    console.output.clear();
    ASSERT_TRUE(command(pasteCommand));
    EXPECT_EQ(plant->childCount(), 2);
    EXPECT_NE(console.output.find("The structure of the Frame is currently locked."),
              std::string::npos);
}

TEST_F(FrameClipboardTest, AFrameDerivedFromTheTargetIsNotPastedIntoIt) {
    Network* cell = frame(root, "Cell");
    NwObj* instance = copy(cell, NwObj::modeDerive, plant, "CellInstance");
    ASSERT_NE(instance, nullptr);
    // CellInstance is derived from Cell, so putting it into Cell would nest the frame within
    // itself. Each object is judged on its own: the refusal of the frame does not keep the node
    // out.
    select({instance, first});
    ASSERT_TRUE(command(copyCommand));
    ASSERT_TRUE(cell->openDialog(false));
    ASSERT_TRUE(cell->onNetworkCommand(pasteCommand, false, false, false));
    ASSERT_EQ(cell->childCount(), 1) << "the node goes in, the frame does not";
    EXPECT_EQ(std::string(cell->childAt(0)->getName()), "First");
    EXPECT_NE(console.output.find("Cannot insert Frame recursively."), std::string::npos);
}

TEST_F(NetworkCommandsTest, LockStructureSwitchesTheLockAndAsksBeforeUnlockingABasicFrame) {
    EXPECT_TRUE(plant->onNetworkCommand(Network::lockStructureCommand, false, false, false));
    EXPECT_FALSE(plant->modifyFlag());
    EXPECT_TRUE(plant->isNetworkFlagSet(10));
    EXPECT_TRUE(plant->onNetworkCommand(Network::lockStructureCommand, false, false, false));
    EXPECT_TRUE(plant->modifyFlag());
    EXPECT_TRUE(console.output.empty()) << "an ordinary frame is not asked about";

    // With this flag set, unlocking asks first. The first command locks without a question and the
    // second wants to unlock; with boxes off the answer is no, so the frame stays locked.
    plant->setFlag(NwObj::flagPrimitive, true);
    EXPECT_TRUE(plant->onNetworkCommand(Network::lockStructureCommand, false, false, false));
    EXPECT_FALSE(plant->modifyFlag()) << "locking is not asked about";
    EXPECT_TRUE(plant->onNetworkCommand(Network::lockStructureCommand, false, false, false));
    EXPECT_NE(console.output.find("Do you really want to allow modifying the basic frame?"),
              std::string::npos);
    EXPECT_FALSE(plant->modifyFlag()) << "answered no, without boxes";
}

TEST_F(NetworkCommandsTest, ASelectedIconIsCheckeredInTheColourOfItsWindow) {
    const NwObj::Rect icon = first->getIconRect(true).value();
    // A pixel whose x plus y is odd takes the mark; its neighbour keeps the icon's own.
    const std::int32_t x = icon.left + ((icon.left + icon.top) % 2 == 0 ? 1 : 0);
    const std::int32_t y = icon.top;
    struct Case {
        const char* what;
        bool selected;
        bool active;
        std::optional<DeviceContext::Color> mark;
    };
    const Case cases[] = {
        {"not selected", false, false, std::nullopt},
        {"selected in an inactive window", true, false, HatchedFill::inactiveColor},
        {"selected in the active window", true, true, HatchedFill::activeColor},
    };
    for (const Case& c : cases) {
        first->setFlag(NwObj::flagSelected, c.selected);
        view->active = c.active;
        plant->paintWindow(view->pixels, 0, 0, 400, 300);
        if (c.mark) {
            EXPECT_EQ(view->pixels.pixel(x, y), *c.mark) << c.what;
        } else {
            // The icon's own colour is not known here, so an unselected icon is checked only for
            // showing neither of the two marks.
            EXPECT_NE(view->pixels.pixel(x, y), HatchedFill::inactiveColor) << c.what;
            EXPECT_NE(view->pixels.pixel(x, y), HatchedFill::activeColor) << c.what;
        }
        EXPECT_NE(view->pixels.pixel(x + 1, y), HatchedFill::inactiveColor) << c.what;
        EXPECT_NE(view->pixels.pixel(x + 1, y), HatchedFill::activeColor) << c.what;
    }
}

class ConnectorDrawingTest : public NetworkCommandsTest {
protected:
    void SetUp() override {
        NetworkCommandsTest::SetUp();
        // The connector class stands in the root folder and not in Plant, so it never appears
        // among the connectors counted in the frame.
        type = new NwArc(nullptr, NwObj::modeNewClass);
        type->setName("Connector", 4);
        ASSERT_TRUE(root->adopt(type, false));
    }
    // The first click goes to the connector class, as the frame hands it the toolbox's choice.
    void startAt(const NwObj& object) {
        const NwObj::Pair at = inside(object);
        ObjCommand start;
        start.kind = ObjCommand::drawConnector;
        start.window = view;
        start.message = WindowMessage::leftButtonUp;
        start.x = at.first;
        start.y = at.second;
        // Here the field carries the frame to draw in. A click sent to the frame carries the
        // connector class in the same field instead.
        start.created = plant;
        type->executeCommand(start);
    }
    // Finds finished connectors only, as one still being drawn is not yet a child of the frame.
    std::vector<NwArc*> connectors() const {
        std::vector<NwArc*> found;
        for (std::int32_t i = 0; i < plant->childCount(); ++i)
            if (plant->childAt(i)->isKindOf(NwArc::Class()))
                found.push_back(static_cast<NwArc*>(plant->childAt(i)));
        return found;
    }

    NwArc* type = nullptr;
};

TEST_F(ConnectorDrawingTest, ClicksOnTheSourceAnEmptyPointAndTheTargetMakeAConnectorWithACorner) {
    startAt(*first);
    ASSERT_NE(FrameEditorState::connectorBeingDrawn(), nullptr);
    EXPECT_TRUE(connectors().empty()) << "not in the frame while it is drawn";
    // No node stands at this point, so the click lays a corner and the drawing goes on until a
    // click meets a node.
    click(200, 250);
    const NwObj::Pair target = inside(*second);
    click(target.first, target.second);
    EXPECT_EQ(FrameEditorState::connectorBeingDrawn(), nullptr) << "the drawing ended";
    ASSERT_EQ(connectors().size(), 1u);
    const NwArc* made = connectors().front();
    EXPECT_EQ(made->predNode(), first);
    EXPECT_EQ(made->succNode(), second);
    ASSERT_NE(made->cornerPoints(), nullptr);
    EXPECT_EQ(made->cornerPoints()->size(), 1u);
    EXPECT_EQ(first->successors().count(), 1);
    EXPECT_EQ(second->predecessors().count(), 1);
}

TEST_F(ConnectorDrawingTest, TheConnectorBeingDrawnShowsWithALineToTheMouseUntilItEnds) {
    plant->setNetworkFlags(plant->networkFlags() | Network::connectorsShownFlag);
    startAt(*first);
    const NwObj::Pair start =
        static_cast<NwArc*>(FrameEditorState::connectorBeingDrawn())->startPoint();
    click(200, 250);
    view->invalidations = 0;
    input(ObjCommand::otherInput, WindowMessage::mouseMove, 0, 320, 250);
    EXPECT_GE(view->invalidations, 1) << "the move repaints the window";
    const auto black = [this](int x, int y) { return view->pixels.pixel(x, y) == 0x000000u; };
    // On the segment laid from the source to the corner, and on the line to the mouse.
    const NwObj::Pair laid{(start.first + 200) / 2, (start.second + 250) / 2};
    // The corner is at x 200 and the mouse at x 320, both at height 250, so 260 lies on the line
    // between them and 340 lies beyond its end.
    const NwObj::Pair pulled{260, 250};
    plant->paintWindow(view->pixels, 0, 0, 400, 300);
    EXPECT_TRUE(black(laid.first, laid.second));
    EXPECT_TRUE(black(pulled.first, pulled.second));
    EXPECT_FALSE(black(340, 250)) << "the line ends at the mouse";

    input(ObjCommand::input, WindowMessage::rightButtonDown, WindowMessage::rightButtonFlag, 320,
          250);
    // The same area is painted again into the same pixels, so lines of the cancelled connector
    // would show if any part of it were left.
    plant->paintWindow(view->pixels, 0, 0, 400, 300);
    EXPECT_FALSE(black(laid.first, laid.second)) << "cancelled, nothing is left";
    EXPECT_FALSE(black(pulled.first, pulled.second));
}

TEST_F(ConnectorDrawingTest, ThePointerShowsWhetherTheNodeUnderItMayEndTheConnector) {
    const auto moveTo = [this](NwObj::Pair at) {
        input(ObjCommand::otherInput, WindowMessage::mouseMove, 0, at.first, at.second);
    };
    startAt(*first);
    EXPECT_EQ(view->cursor, EdgeRects::Cursor::drawing);
    moveTo(inside(*second));
    EXPECT_EQ(view->cursor, EdgeRects::Cursor::accepting);
    // Leaving the node must bring the drawing pointer back, so the shape has to be worked out for
    // each mouse move and not only when a node is met.
    moveTo({200, 250});
    EXPECT_EQ(view->cursor, EdgeRects::Cursor::drawing) << "over empty space";
    click(200, 250);
    const NwObj::Pair target = inside(*second);
    click(target.first, target.second);
    ASSERT_EQ(connectors().size(), 1u);
    EXPECT_EQ(view->cursor, EdgeRects::Cursor::arrow) << "the drawing ended";

    startAt(*first);
    input(ObjCommand::input, WindowMessage::rightButtonDown, WindowMessage::rightButtonFlag, 200,
          250);
    EXPECT_EQ(view->cursor, EdgeRects::Cursor::arrow) << "cancelled";
}

TEST_F(ConnectorDrawingTest, ARightPressWhileDrawingCancelsAndDestroysTheConnector) {
    // Compared as a difference, since other connectors, such as the class made in SetUp, may
    // already be alive.
    const std::int64_t connectorsBefore = NwArc::liveConnectorCount();
    startAt(*first);
    click(200, 250);
    EXPECT_EQ(NwArc::liveConnectorCount(), connectorsBefore + 1);
    input(ObjCommand::input, WindowMessage::rightButtonDown, WindowMessage::rightButtonFlag, 200,
          250);
    EXPECT_EQ(FrameEditorState::connectorBeingDrawn(), nullptr);
    EXPECT_TRUE(FrameEditorState::takeSuppressedContextMenu()) << "no menu follows the press";
    EXPECT_EQ(NwArc::liveConnectorCount(), connectorsBefore) << "destroyed";
    EXPECT_EQ(first->successors().count(), 0) << "the source lets it go";
    EXPECT_TRUE(connectors().empty());
}

TEST_F(ConnectorDrawingTest, ADeletedSourceTakesTheConnectorBeingDrawnAlong) {
    startAt(*first);
    click(200, 250);
    first->setFlag(NwObj::flagSelected, true);
    ASSERT_TRUE(plant->onNetworkCommand(Network::deleteObjectsCommand, false, false, false));
    EXPECT_EQ(FrameEditorState::connectorBeingDrawn(), nullptr) << "its link reads empty";
    const NwObj::Pair target = inside(*second);
    // The drawing has ended with its source, so a click on a node that would have finished it must
    // make no connector.
    click(target.first, target.second);
    EXPECT_TRUE(connectors().empty());
}

TEST_F(ConnectorDrawingTest, ShiftOnTheLastClickMakesTheLastSegmentVerticalAfterAHorizontalOne) {
    TestNode* below = placed("Below", 400, 300);
    startAt(*first);
    const NwObj::Pair start =
        static_cast<NwArc*>(FrameEditorState::connectorBeingDrawn())->startPoint();
    // The click is 7 pixels off the height of the start. With Shift the corner takes the start's
    // own height, which makes the first segment horizontal.
    click(220, start.second + 7, WindowMessage::shiftFlag);
    const NwObj::Pair target = inside(*below);
    // A horizontal segment can be lengthened without tilting it, so Shift moves the corner
    // sideways from 220 until it stands above the end point. Its height stays as it was.
    click(target.first, target.second, WindowMessage::shiftFlag);
    ASSERT_EQ(connectors().size(), 1u);
    const NwArc* made = connectors().front();
    ASSERT_NE(made->cornerPoints(), nullptr);
    ASSERT_EQ(made->cornerPoints()->size(), 1u);
    const NwObj::Pair corner = made->cornerPoints()->front();
    EXPECT_EQ(corner.second, start.second) << "Shift kept the first segment horizontal";
    EXPECT_EQ(corner.first, made->endPoint().first) << "the last one is vertical";
}

TEST_F(ConnectorDrawingTest, AClickWithTheConnectorClassStartsTheDrawingAtTheNodeClicked) {
    // Connectors are hidden first, so that the check below shows the start of a drawing switching
    // them on.
    plant->setNetworkFlags(plant->networkFlags() & ~Network::connectorsShownFlag);
    const NwObj::Pair at = inside(*first);
    // This local record hides the fixture's click function for the rest of the test, which is why
    // the command is sent by hand.
    ObjCommand click;
    click.kind = ObjCommand::input;
    click.window = view;
    click.message = WindowMessage::leftButtonUp;
    click.x = at.first;
    click.y = at.second;
    click.created = type;
    plant->executeCommand(click);
    auto* drawn = static_cast<NwArc*>(FrameEditorState::connectorBeingDrawn());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->predNode(), first);
    EXPECT_NE(plant->networkFlags() & Network::connectorsShownFlag, 0u) << "connectors shown";
    // Ends the drawing without a mouse press; the source must be rid of the unfinished connector
    // here too.
    FrameEditorState::cancelInteractiveMode();
    EXPECT_EQ(first->successors().count(), 0);
}

// A two-way track laid 40 pixels east from (100, 200): its entry at the left end, its exit at
// the right.
class TwoWayDrawingTest : public ConnectorDrawingTest {
protected:
    void SetUp() override {
        ConnectorDrawingTest::SetUp();
        track = new Nw2Way(nullptr, NwObj::modeDerive);
        track->setName("Track", 4);
        ASSERT_TRUE(plant->insertChild(track, false));
        track->setPosition(100, 200, false, true);
        track->setCurveActive(true);
        track->updateCurveGeometry();
        // The tests below choose their clicks by these two ends, so a change in the track's
        // default length stops them here and not in a puzzling later check.
        ASSERT_EQ(track->endPosition(1), (NwObj::Pair{100, 200}));
        ASSERT_EQ(track->endPosition(2), (NwObj::Pair{140, 200}));
    }
    // Takes an exact point where startAt picks one inside the object, because on a track the side
    // that is clicked decides the result.
    void startAtPoint(NwObj::Pair at) {
        ObjCommand start;
        start.kind = ObjCommand::drawConnector;
        start.window = view;
        start.message = WindowMessage::leftButtonUp;
        start.x = at.first;
        start.y = at.second;
        start.created = plant;
        type->executeCommand(start);
    }

    Nw2Way* track = nullptr;
};

TEST_F(TwoWayDrawingTest, TheSideOfATwoWayTrackAConnectorMeetsDecidesItsFlippedEnds) {
    struct Case {
        const char* what;
        bool fromTrack;
        NwObj::Pair onTrack;
        bool flipped;
    };
    // The points lie 4 pixels inside the ends, 104 near the entry at 100 and 136 near the exit at
    // 140. The usual way is to leave by the exit and arrive at the entry; the two other cases run
    // against it and set the flip flag.
    const Case cases[] = {
        {"leaving by the exit", true, {136, 200}, false},
        {"leaving by the entry", true, {104, 200}, true},
        {"arriving at the entry", false, {104, 200}, false},
        {"arriving at the exit", false, {136, 200}, true},
    };
    for (const Case& c : cases) {
        if (c.fromTrack) {
            startAtPoint(c.onTrack);
            const NwObj::Pair target = inside(*second);
            click(target.first, target.second);
        } else {
            startAt(*first);
            click(c.onTrack.first, c.onTrack.second);
        }
        const std::vector<NwArc*> made = connectors();
        ASSERT_EQ(made.size(), 1u) << c.what;
        NwArc* connector = made.front();
        ASSERT_EQ(c.fromTrack ? connector->predNode() : connector->succNode(), track) << c.what;
        // Only the end that lies on the track may be flipped. The flag of the other end is checked
        // as well, so that a mix-up of the two would show.
        const NwArc::Flag flip = c.fromTrack ? NwArc::flipPred : NwArc::flipSucc;
        const NwArc::Flag other = c.fromTrack ? NwArc::flipSucc : NwArc::flipPred;
        EXPECT_EQ(connector->hasFlag(flip), c.flipped) << c.what;
        EXPECT_FALSE(connector->hasFlag(other)) << c.what;
        EXPECT_FALSE(connector->hasFlag(NwArc::predVertical) ||
                     connector->hasFlag(NwArc::succVertical))
            << c.what << ": a track has no sides above and below";
        // The next case expects exactly one connector in the frame, so this one has to be gone by
        // then.
        connector->destroyNow();
    }
}

TEST_F(TwoWayDrawingTest, ATrackJoinedToItselfAtAFlippedEndWithoutCornersIsRefused) {
    const std::int64_t connectorsBefore = NwArc::liveConnectorCount();
    console.output.clear();
    // Leaving by the entry and arriving at the exit flips both ends. Without a corner, the
    // connector could only run straight back along the track itself.
    startAtPoint({104, 200});
    click(136, 200);
    EXPECT_EQ(FrameEditorState::connectorBeingDrawn(), nullptr) << "the drawing ended";
    EXPECT_NE(console.output.find("This connection is not valid without corner points."),
              std::string::npos)
        << console.output;
    EXPECT_TRUE(connectors().empty());
    EXPECT_EQ(NwArc::liveConnectorCount(), connectorsBefore) << "destroyed";
    EXPECT_EQ(track->successors().count(), 0);
    EXPECT_EQ(track->predecessors().count(), 0);

    // With a corner the way round exists.
    startAtPoint({104, 200});
    // The corner lies 60 below the track. The two ends are the same as before, so the corner alone
    // makes the difference.
    click(120, 260);
    click(136, 200);
    ASSERT_EQ(connectors().size(), 1u);
    EXPECT_EQ(connectors().front()->predNode(), track);
    EXPECT_EQ(connectors().front()->succNode(), track);
}

// Frame children with one interface each, not yet decided, below the nodes.
class FrameConnectorDrawingTest : public ConnectorDrawingTest {
protected:
    // The interface takes an object seed; later tests count seeds from where they were.
    void TearDown() override {
        ConnectorDrawingTest::TearDown();
        // Put back only after the base class has cleaned up, so that seeds taken up to then are
        // undone too.
        ObjectSeed::seedCounter = seedBefore;
    }
    // Makes a frame child with one interface and hands that interface out through gate, since
    // connectors end there while clicks go to the frame child.
    Network* hallWithGate(const char* name, std::int32_t x, Interface*& gate) {
        Network* hall = frame(plant, name);
        hall->setPosition(x, 220, false, true);
        gate = new Interface(nullptr, NwObj::modeDerive);
        gate->setName("Gate", 4);
        EXPECT_TRUE(hall->insertChild(gate, false));
        return hall;
    }
    void clickOn(const NwObj& object) {
        const NwObj::Pair at = inside(object);
        click(at.first, at.second);
    }

    // Read when the fixture is constructed, which is before SetUp and before any interface takes a
    // seed.
    const std::uint32_t seedBefore = ObjectSeed::seedCounter;
};

TEST_F(FrameConnectorDrawingTest, AConnectorDrawnToOrFromAFrameChildEndsAtItsInterface) {
    struct Case {
        const char* what;
        const char* hallName;
        std::int32_t x;
        bool fromHall;
        Interface::Kind kind;
    };
    // The frame child of the first case stays in Plant, so the second one needs another name and
    // another place. The direction of the connector decides the open interface: an entrance when
    // it leads in, an exit when it leads out.
    for (const Case& c : {Case{"into the frame child", "Hall", 100, false, Interface::entrance},
                          Case{"out of the frame child", "Shed", 300, true, Interface::exit}}) {
        Interface* gate = nullptr;
        Network* hall = hallWithGate(c.hallName, c.x, gate);
        // The cast to the base class gives both branches a common type, which a frame and a test
        // node do not have by themselves.
        startAt(c.fromHall ? static_cast<const NwObj&>(*hall) : *first);
        ASSERT_NE(FrameEditorState::connectorBeingDrawn(), nullptr) << c.what;
        clickOn(c.fromHall ? static_cast<const NwObj&>(*second) : *hall);
        ASSERT_EQ(connectors().size(), 1u) << c.what;
        NwArc* made = connectors().front();
        EXPECT_EQ(gate->kind(), c.kind) << c.what;
        if (c.fromHall) {
            EXPECT_EQ(made->predNode(), gate) << c.what;
            // The connector has two notions of its end: it is joined to the interface inside the
            // frame child but drawn to the frame child, which is what Plant shows.
            EXPECT_EQ(made->drawPredNode(), hall) << c.what;
            EXPECT_EQ(made->succNode(), second) << c.what;
            EXPECT_EQ(gate->successors().count(), 1) << c.what;
        } else {
            EXPECT_EQ(made->predNode(), first) << c.what;
            EXPECT_EQ(made->succNode(), gate) << c.what;
            EXPECT_EQ(made->drawSuccNode(), hall) << c.what;
            EXPECT_EQ(gate->predecessors().count(), 1) << c.what;
        }
        made->deleteObject();
        ASSERT_TRUE(connectors().empty()) << c.what;
    }
}

TEST_F(FrameConnectorDrawingTest, AFrameChildWithoutAFittingInterfaceLetsTheDrawingGoOn) {
    Network* empty = frame(plant, "Empty");
    empty->setPosition(250, 220, false, true);
    console.output.clear();
    startAt(*first);
    // The click meets a node that cannot take the connector. It must neither end the drawing nor
    // count as a corner, so the connector finished below has no corner points.
    clickOn(*empty);
    EXPECT_NE(FrameEditorState::connectorBeingDrawn(), nullptr) << "the drawing goes on";
    EXPECT_NE(console.output.find("The frame does not have a suitable interface."),
              std::string::npos);
    EXPECT_TRUE(connectors().empty());
    clickOn(*second);
    ASSERT_EQ(connectors().size(), 1u);
    EXPECT_EQ(connectors().front()->succNode(), second);
    EXPECT_EQ(connectors().front()->cornerPoints(), nullptr) << "the refused click laid none";

    // Starting is stricter than ending: without an interface to leave by, no drawing begins at
    // all.
    startAt(*empty);
    EXPECT_EQ(FrameEditorState::connectorBeingDrawn(), nullptr) << "no exit to start from";
}

TEST_F(NetworkCommandsTest, AClassDroppedOnTheWindowIsInsertedAtThePointAndAnswered) {
    auto* lathe = new TestNode("Lathe");
    ASSERT_TRUE(root->adopt(lathe, false));
    // First is selected beforehand, so that the check below shows the drop clearing the old
    // selection.
    first->setFlag(NwObj::flagSelected, true);
    // With the grid off, the new object is expected at the very point of the drop, 150, 220.
    plant->setNetworkFlags(plant->networkFlags() & ~Network::gridShownFlag);
    NwObj* made = plant->dropObjects(dragOf({lathe}), 150, 220, DropEffect::copy);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->location(), plant);
    EXPECT_EQ(made->origin(), lathe);
    EXPECT_EQ(made->positionX(), 150);
    EXPECT_EQ(made->positionY(), 220);
    EXPECT_EQ(selectedNames(), (Names{made->getName()})) << "the new object alone is selected";
    EXPECT_EQ(FrameEditorState::contextObject(), made);

    plant->setModifyFlag(false);
    console.output.clear();
    EXPECT_EQ(plant->dropObjects(dragOf({lathe}), 150, 220, DropEffect::copy), nullptr);
    EXPECT_NE(console.output.find("The structure of the Frame is currently locked."),
              std::string::npos);
    // First, Second and the object from the first drop; the refused one added nothing.
    EXPECT_EQ(plant->childCount(), 3);
}

TEST_F(NetworkCommandsTest, AFrameIsNotInsertedIntoItselfNorIntoAFrameItHolds) {
    Network* hall = frame(plant, "Hall");
    ASSERT_TRUE(hall->openDialog(false));
    struct Case {
        Network* target;
        const char* message;
    };
    // Plant dropped on itself has a message of its own. Hall stands inside Plant, so Plant dropped
    // there would end up within itself one level further down, which is reported as recursion.
    for (const Case& c : {Case{plant, "Cannot insert frame into itself."},
                          Case{hall, "Cannot insert Frame recursively."}}) {
        console.output.clear();
        const std::int32_t before = c.target->childCount();
        EXPECT_EQ(c.target->dropObjects(dragOf({plant}), 50, 50, DropEffect::copy), nullptr)
            << c.message;
        EXPECT_EQ(c.target->childCount(), before) << c.message;
        EXPECT_NE(console.output.find(c.message), std::string::npos) << c.message;
    }
}

// An instance of a class derived from the frame would receive counterparts of itself without end.
TEST_F(NetworkCommandsTest, AClassDerivedFromAFrameIsNotInsertedIntoItNorIntoAFrameItHolds) {
    Network* hall = frame(plant, "Hall");
    ASSERT_TRUE(hall->openDialog(false));
    // Variant stands in the root folder and is neither Plant nor inside it, so only its derivation
    // from Plant can give it away.
    Network* variant = copy(plant, NwObj::modeDeriveClass, root, "Variant");
    ASSERT_TRUE(variant->isClass());
    for (Network* target : {plant, hall}) {
        console.output.clear();
        const std::int32_t before = target->childCount();
        EXPECT_EQ(target->dropObjects(dragOf({variant}), 50, 50, DropEffect::copy), nullptr)
            << target->getName();
        EXPECT_EQ(target->childCount(), before) << target->getName();
        EXPECT_NE(console.output.find("Cannot insert Frame recursively."), std::string::npos)
            << target->getName();
    }
    // An instance would be derived from Variant, so a count of 0 shows that the refused drops left
    // none behind, not even outside the two frames.
    EXPECT_EQ(variant->derivativeCount(), 0);
}

} // namespace
