// The selection and editing commands of a 3D view window.
#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/animation/VisualAttributes.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/dialogs/DlgSimplifyGraphic.h"
#include "Korvant3D/dialogs/DlgSpecMakeViewerObj.h"
#include "Korvant3D/dialogs/DlgStructure3D.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/MUAnimationArea.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectFile3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/scene/GraphicsClipboard.h"
#include "Korvant3D/scene/InteractionViewDirection.h"
#include "Korvant3D/shell/ViewEditCommands.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorEditor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/DialogIF.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"
#include "tests/support/RecordingFacade.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The station shows two boxes of the user in its default graphic group, the second inside a
// plain group of its own.
class ViewEditCommandsTest : public ViewWindowTest {
protected:
    // The order matters: the base fixture has to make the station and its first box before this
    // one can look them up. Afterwards the default group holds three children, firstBox, secondBox
    // and nested, and many of the counts in the tests rest on that three. The message box option
    // is global to the process, so TearDown sets it back.
    void SetUp() override {
        ViewWindowTest::SetUp();
        CommandLineOptions::setNoMessageBox(true);
        graphics = getDefaultGraphicGroup(*station->sceneNode());
        // Borrowed from the group without a reference. A test that takes this box out of the scene
        // has to hold a JtRef to it first if it wants to use the pointer afterwards.
        firstBox = graphics->child(0);
        secondBox = boxShape({2, 2, -1}, {3, 3, 1});
        // The append order fixes the places in the group: secondBox is the second child, so path
        // texts name it "(2)".
        graphics->appendChild(secondBox);
        nested = makeJtRef<JtGroup>();
        nestedBox = boxShape({-3, -3, -1}, {-2, -2, 1});
        nested->appendChild(nestedBox);
        graphics->appendChild(nested);
    }
    // Sets the option back before the base fixture takes the station down; the node references of
    // this class are let go only later, with the test object.
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(false);
        ViewWindowTest::TearDown();
    }

    // Builds a path that starts at the station's scene node, goes through its default group and
    // then down the given nodes, outermost first. Each node has to be a child of the one before
    // it: pathTo({firstBox}) has three nodes, pathTo({nested, nestedBox}) has four. The commands
    // tell a whole object, a group, a graphic and a part inside a plain group apart by such paths.
    KvPath pathTo(std::initializer_list<JtNode*> below) const {
        KvPath path;
        path.append(JtRef<JtNode>(station->sceneNode()));
        path.append(JtRef<JtNode>(graphics));
        for (JtNode* node : below)
            path.append(JtRef<JtNode>(node));
        return path;
    }

    // Belongs to the station's scene and is null until SetUp. Once the station is cut or its
    // graphics are exchanged, the group has to be looked up again instead of being read through
    // this pointer.
    KvGraphic* graphics = nullptr;
    JtNode* firstBox = nullptr;
    // Counted references keep these nodes alive after a command takes them out of the scene, so
    // tests can still compare their addresses.
    JtRef<JtNode> secondBox;
    JtRef<JtGroup> nested;
    JtRef<JtNode> nestedBox;
};

// The window shows the frame, so the station counts as one whole object and gives one entry,
// whatever the number of its graphics.
TEST_F(ViewEditCommandsTest, SelectAllSelectsTheObjectsTheViewShows) {
    CSrcView& window = openWindow(frame);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::selectAll, false));
    EXPECT_TRUE(window.view()->isObjectSelected(station));
    EXPECT_EQ(window.view()->selection().size(), 1);
}

// Here the window shows the station itself, so its graphics are selected one by one, three in all.
// The lock is set on the group and not on the graphics, and it keeps all of them out.
TEST_F(ViewEditCommandsTest, SelectAllSelectsTheShownObjectsGraphicsButNotLockedOnes) {
    CSrcView& window = openWindow(station);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::selectAll, false));
    EXPECT_EQ(window.view()->selection().size(), graphics->numChildren());
    // Without this the three entries of the first call would still be selected, and the count of 0
    // below would say nothing about the lock.
    window.view()->clearSelection();
    graphics->setGraphicFlag(KvGraphic::locked, true);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::selectAll, false));
    EXPECT_EQ(window.view()->selection().size(), 0);
}

// Follows the number of children through both commands: three at first, two once two boxes have
// become one group, and three again after ungrouping. Group needs at least two graphics, while
// ungroup works on the group that the first command left selected.
TEST_F(ViewEditCommandsTest, GroupedGraphicsBecomeOneSelectedGroupThatUngroupDissolves) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    const int before = graphics->numChildren();
    EXPECT_FALSE(window.commandState(ViewEditCommands::group).enabled);
    ASSERT_TRUE(view.addToSelection(pathTo({firstBox})));
    EXPECT_FALSE(window.commandState(ViewEditCommands::group).enabled) << "one graphic";
    ASSERT_TRUE(view.addToSelection(pathTo({secondBox.get()})));
    ASSERT_TRUE(window.commandState(ViewEditCommands::group).enabled);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::group, false));
    EXPECT_EQ(graphics->numChildren(), before - 1);
    ASSERT_EQ(view.selection().size(), 1);
    const KvPath grouped = view.selection().path(0);
    // The three nodes are the station's node, the default group and the new group, so the new
    // group lies where the two boxes lay and not deeper.
    EXPECT_EQ(grouped.length(), 3);
    EXPECT_EQ(static_cast<JtGroup*>(grouped.last())->numChildren(), 2);

    // No selection is made in between: the new group is already selected, which is what enables
    // ungroup. Afterwards nothing is selected, neither the dissolved group nor its former
    // children.
    ASSERT_TRUE(window.commandState(ViewEditCommands::ungroup).enabled);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::ungroup, false));
    EXPECT_EQ(graphics->numChildren(), before);
    EXPECT_EQ(view.selection().size(), 0);
}

// One box lies directly in the default group, the other inside the plain group. The command still
// returns true, which means that it was handled and not that it changed something; the counts and
// the kept selection show that nothing was grouped.
TEST_F(ViewEditCommandsTest, GraphicsOfDifferentParentsStayAsTheyWere) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    ASSERT_TRUE(view.addToSelection(pathTo({firstBox})));
    ASSERT_TRUE(view.addToSelection(pathTo({nested.get(), nestedBox.get()})));
    const int before = graphics->numChildren();
    ASSERT_TRUE(window.onCommand(ViewEditCommands::group, false));
    EXPECT_EQ(graphics->numChildren(), before);
    EXPECT_EQ(nested->numChildren(), 1);
    EXPECT_EQ(view.selection().size(), 2) << "the selection stays";
}

// The state depends on the selected node itself: the first box is a shape and has nothing to
// dissolve, while the plain group has a child, and a single one is enough.
TEST_F(ViewEditCommandsTest, UngroupNeedsAGroupWithChildren) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    ASSERT_TRUE(view.addToSelection(pathTo({firstBox})));
    EXPECT_FALSE(window.commandState(ViewEditCommands::ungroup).enabled) << "a shape";
    view.clearSelection();
    ASSERT_TRUE(view.addToSelection(pathTo({nested.get()})));
    EXPECT_TRUE(window.commandState(ViewEditCommands::ungroup).enabled);
}

// The station stands for an object with a core object, and the part created inside it has none.
// The command runs on the selected part but writes the attribute of its owner, the station, so the
// checks read the station.
TEST_F(ViewEditCommandsTest, AThreeDOnlyObjectBecomesTheAnimationObjectOfItsOwner) {
    StatedCoreObject core(0);
    station->linkCoreObject(&core, false);
    GraphObject* animated = GraphObject::create<StationaryObject>(station, nullptr, 4);
    animated->setName("Arm");
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    view.selectObject(animated);
    ASSERT_TRUE(window.commandState(ViewEditCommands::useAsAnimationObject).enabled);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::useAsAnimationObject, false));
    const ObjectSetting<Attribute_ObjectLink> setting(station,
                                                      GraphObject::animationObjectAttribute);
    ASSERT_TRUE(setting);
    // The link is kept as a path relative to the station and not as a pointer; resolving the
    // attribute leads back to the part.
    EXPECT_EQ(setting.value(), animated->getRelativePath(station));
    EXPECT_EQ(static_cast<const Attribute_ObjectLink*>(
                  station->attribute(GraphObject::animationObjectAttribute))
                  ->resolve(),
              animated);
    view.clearSelection();
    view.selectObject(station);
    EXPECT_FALSE(window.commandState(ViewEditCommands::useAsAnimationObject).enabled)
        << "an object with a core object";
    view.clearSelection();
    // The core object is a local of this test while the station lives on until TearDown, so the
    // link has to go before the local does.
    station->unlinkCoreObject();
}

// Units derived from a unit class kept in the root, in the frame and in its
// station; a unit that is its own class and a worker, which is no plain unit, stay.
TEST_F(ViewEditCommandsTest, DeleteMovingUnitsDeletesTheUnitInstancesInTheShownObject) {
    // The class lies in the root, outside the shown frame. One instance lies directly in the frame
    // and the other a level deeper in the station, so the command has to go down through the
    // children to find both.
    auto* unitClass = GraphObject::create<MovableObject>(root, nullptr, 4);
    unitClass->setName("Part");
    auto* inFrame = GraphObject::create<MovableObject>(frame, unitClass, 0);
    auto* inStation = GraphObject::create<MovableObject>(station, unitClass, 0);
    // Has no origin, unlike the two instances, and so has to stay although it has the same type
    // and lies in the same frame.
    auto* ownClass = GraphObject::create<MovableObject>(frame, nullptr, 4);
    Worker* workerClass = Worker::createClassFromScratch(root);
    Worker* worker = Worker::createInstance(frame, workerClass, 0);
    ASSERT_TRUE(inFrame->hasRealOrigin());
    // A link gives null once its object is deleted, so the checks below need not touch a raw
    // pointer to an object that may be gone.
    const GenObjLink<GraphObject> frameUnit(inFrame);
    const GenObjLink<GraphObject> stationUnit(inStation);
    const GenObjLink<GraphObject> stays(ownClass);
    const GenObjLink<GraphObject> workerStays(worker);
    const GenObjLink<GraphObject> classStays(unitClass);
    CSrcView& window = openWindow(frame);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::deleteMovingUnits, false));
    EXPECT_EQ(frameUnit.object(), nullptr);
    EXPECT_EQ(stationUnit.object(), nullptr);
    EXPECT_NE(stays.object(), nullptr);
    EXPECT_NE(workerStays.object(), nullptr);
    EXPECT_NE(classStays.object(), nullptr);
    // The second run meets only what the first one left. It has to report the command as handled
    // and still spare the unit without an origin.
    ASSERT_TRUE(window.onCommand(ViewEditCommands::deleteMovingUnits, false))
        << "a frame without units changes nothing";
    EXPECT_NE(stays.object(), nullptr);
}

TEST_F(ViewEditCommandsTest, TheStructureAndOptimizeDialogsOpenOnTheOneSelectedGraphic) {
    // The dialogs open under the main window.
    RecordingFacade facade;
    facade.installInLibrary();
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    using Commands = ViewEditCommands;
    // The two commands differ in what they take: the structure dialog also opens for a whole
    // object, while optimizing needs a graphic inside one. That is why the station enables only
    // the first.
    EXPECT_FALSE(window.commandState(Commands::showStructure).enabled) << "nothing selected";
    EXPECT_FALSE(window.commandState(Commands::optimize).enabled);
    view.selectObject(station);
    EXPECT_TRUE(window.commandState(Commands::showStructure).enabled);
    EXPECT_FALSE(window.commandState(Commands::optimize).enabled) << "a whole object";
    view.clearSelection();
    ASSERT_TRUE(view.addToSelection(pathTo({nested.get()})));
    ASSERT_TRUE(window.commandState(Commands::optimize).enabled);
    // Neither dialog blocks: onCommand returns while the dialog is still open, so both are open
    // together and can be looked up below.
    ASSERT_TRUE(window.onCommand(Commands::optimize, false));
    DlgSimplifyGraphic* simplify = nullptr;
    DlgStructure3D* structure = nullptr;
    ASSERT_TRUE(window.onCommand(Commands::showStructure, false));
    // The commands hand back no dialog, so each is found by its type in the list of open ones. A
    // dialog that did not open leaves its pointer null and fails the checks after the loop.
    for (DlgBase* dialog : DlgBase::openDialogs()) {
        if (auto* found = dynamic_cast<DlgSimplifyGraphic*>(dialog))
            simplify = found;
        if (auto* found = dynamic_cast<DlgStructure3D*>(dialog))
            structure = found;
    }
    ASSERT_NE(simplify, nullptr);
    EXPECT_EQ(simplify->scenePath().last(), nested.get());
    ASSERT_NE(structure, nullptr);
    ASSERT_NE(structure->tree().currentItem(), nullptr);
    EXPECT_EQ(structure->itemPath(structure->tree().currentItem()).last(), nested.get())
        << "the item of the selected graphic is chosen";
    // Walks a copy of the list, so a dialog that leaves openDialogs() while it closes cannot upset
    // the loop. The dialogs are closed here so that none stays open for the tests that follow.
    for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
        dialog->OnCancel();
}

} // namespace

namespace {

// The selection grows from none over one to two graphics, and the command is on only at one.
TEST_F(ViewEditCommandsTest, MakeAnimatableObjectNeedsOneSelectedGraphic) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    EXPECT_FALSE(window.commandState(DlgSpecMakeViewerObj::command).enabled);
    ASSERT_TRUE(view.addToSelection(pathTo({secondBox.get()})));
    EXPECT_TRUE(window.commandState(DlgSpecMakeViewerObj::command).enabled);
    ASSERT_TRUE(view.addToSelection(pathTo({firstBox})));
    EXPECT_FALSE(window.commandState(DlgSpecMakeViewerObj::command).enabled) << "two graphics";
}

} // namespace

namespace {

// The core's questions answered in turn, Yes once the answers run out; each text is kept.
class AnsweringFacade final : public VantrixAPI {
public:
    // Registers this object as the one that DialogIF asks, and the destructor takes it out again.
    // DialogIF knows it by address, which is why copying is ruled out, and two of them should not
    // live at the same time.
    AnsweringFacade() { DialogIF::Initialize(this); }
    ~AnsweringFacade() override { DialogIF::Reset(); }
    AnsweringFacade(const AnsweringFacade&) = delete;
    AnsweringFacade& operator=(const AnsweringFacade&) = delete;

    using VantrixAPI::DisplayNwMessage;
    // The text is kept first, then whileAsking runs, then the answer is taken, so a test can
    // change the scene between the moment a question is put and the moment it is answered. With
    // answers {answerNo, answerCancel} the first question gets No, the second Cancel and any third
    // one Yes.
    int DisplayNwMessage(const char16_t* text, int, int) override {
        asked.push_back(BaseDLL::toUtf8String(text));
        // The callback is taken out of the member before it is called. If it led to another
        // question, that question would find the member empty and not run it again.
        if (whileAsking)
            std::exchange(whileAsking, nullptr)();
        if (answers.empty())
            return answerYes;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Taken from the front, one for each question. Tests list them in the order of the questions,
    // and the commands ask from the last selected entry to the first.
    std::deque<int> answers;
    // Holds reports as well as questions, since both come through DisplayNwMessage. An empty list
    // therefore proves that the user saw neither.
    std::vector<std::string> asked;
    // What happens meanwhile, once, while the next question is open.
    std::function<void()> whileAsking;
};

using Command = ViewEditCommands;
using State = CSrcView::CommandState;

// The graphics clipboard is static and outlives a single test, so it is emptied both before and
// after each one; otherwise a graphic copied in one test could enable Paste in the next.
class ClipboardCommandsTest : public ViewEditCommandsTest {
protected:
    void SetUp() override {
        ViewEditCommandsTest::SetUp();
        GraphicsClipboard::clear();
    }
    void TearDown() override {
        GraphicsClipboard::clear();
        ViewEditCommandsTest::TearDown();
    }

    // The new object goes into the frame after the ones already there, so a first call with
    // "Drill" makes the frame's children "Press", "Drill".
    StationaryObject* addStation(const char* name) {
        auto* made = GraphObject::create<StationaryObject>(frame, nullptr, 4);
        made->setName(name);
        return made;
    }
    // Lists only direct children, in sibling order. The tests compare whole lists, so a child too
    // many or in another place fails as well.
    static std::vector<std::string> namesIn(const GraphObject* parent) {
        std::vector<std::string> names;
        for (GraphObject* child = parent->firstChild(); child; child = child->nextSibling())
            names.push_back(child->getName());
        return names;
    }
    // Compares addresses among the direct children only, so neither an equal copy nor a node
    // inside a nested group counts.
    static bool holds(const JtGroup& group, const JtNode* node) {
        for (int i = 0; i < group.numChildren(); ++i)
            if (group.child(i) == node)
                return true;
        return false;
    }
    // The start has to end with the opening quote, as the closing one is added here: "Delete the
    // object '" and "Saw" give "Delete the object 'Saw'?".
    static std::string question(const char* start, const std::string& name) {
        return std::string(start) + name + "'?";
    }

    // As a member it is registered before SetUp and stays so until after TearDown, so questions
    // raised there are answered too, with Yes by default.
    AnsweringFacade core;
};

// Cut is not simply copy and delete together: a whole graphic group may be cut but not deleted,
// and a part inside a plain group may be copied and deleted but not cut. The three states are
// therefore given separately for each case.
TEST_F(ClipboardCommandsTest, CutCopyAndDeleteAreEnabledForWhatTheyMayTake) {
    // A path of one node stands for the whole object, and one of two nodes for a whole graphic
    // group. The paths that pathTo makes for the other cases have three nodes, or four for the
    // part inside the plain group.
    KvPath wholeStation;
    wholeStation.append(JtRef<JtNode>(station->sceneNode()));
    KvPath wholeGroup;
    wholeGroup.append(JtRef<JtNode>(station->sceneNode()));
    wholeGroup.append(JtRef<JtNode>(graphics));
    struct Case {
        const char* selected;
        GraphObject* shown;
        std::vector<KvPath> paths;
        // Sets the station's notCopiedWithParent flag for the case. It takes away cut and copy,
        // while delete stays.
        bool dependent;
        // Sets the generated flag on the default group. The user may still copy from such a group
        // but may neither cut nor delete in it.
        bool generated;
        State cut, copy, erase;
    };
    const State on{true, false};
    const State off{false, false};
    const std::vector<Case> cases = {
        {"nothing", station, {}, false, false, off, off, off},
        {"a whole object", frame, {wholeStation}, false, false, on, on, on},
        {"an object not copied with its parent", frame, {wholeStation}, true, false, off, off, on},
        {"a whole graphic group", station, {wholeGroup}, false, false, on, on, off},
        {"a graphic of the user's", station, {pathTo({firstBox})}, false, false, on, on, on},
        {"a part inside a plain group",
         station,
         {pathTo({nested.get(), nestedBox.get()})},
         false,
         false,
         off,
         on,
         on},
        {"a graphic of a generated group",
         station,
         {pathTo({firstBox})},
         false,
         true,
         off,
         on,
         off},
        {"two graphics of the user's",
         station,
         {pathTo({firstBox}), pathTo({secondBox.get()})},
         false,
         false,
         on,
         on,
         on},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // Both flags are written for each case, also when they are false, so that a case does not
        // inherit them from the one before.
        station->setFlag(GraphObject::notCopiedWithParent, c.dependent);
        graphics->setGraphicFlag(KvGraphic::generated, c.generated);
        CSrcView& window = openWindow(c.shown);
        for (const KvPath& path : c.paths)
            ASSERT_TRUE(window.view()->addToSelection(path));
        EXPECT_EQ(window.commandState(Command::cut), c.cut);
        EXPECT_EQ(window.commandState(Command::copy), c.copy);
        EXPECT_EQ(window.commandState(Command::deleteSelection), c.erase);
        // Several cases show the same object, so each one leaves its view without a selection.
        window.view()->clearSelection();
    }
    station->setFlag(GraphObject::notCopiedWithParent, false);
    graphics->setGraphicFlag(KvGraphic::generated, false);
}

// Two clipboards are involved, one for graphics and one for objects, and a copy into one replaces
// what the other held. What may be pasted then depends on the shown object: the frame and the
// station take the copied station, the folder takes neither a graphic nor an object without a core
// object.
TEST_F(ClipboardCommandsTest, PasteIsEnabledForContentTheShownObjectTakes) {
    CSrcView& ofFrame = openWindow(frame);
    CSrcView& ofStation = openWindow(station);
    auto* folder = NwObjFolder3D::createFolderObject(root, nullptr, 4);
    CSrcView& ofFolder = openWindow(folder);
    EXPECT_FALSE(ofFrame.commandState(Command::paste).enabled) << "empty clipboards";
    ofStation.view()->addToSelection(pathTo({firstBox}));
    ASSERT_TRUE(ofStation.onCommand(Command::copy, false));
    EXPECT_TRUE(ofStation.commandState(Command::paste).enabled) << "a graphic";
    EXPECT_FALSE(ofFolder.commandState(Command::paste).enabled) << "a folder takes no graphic";
    // The frame's window is used because the station can be selected as a whole object there; in
    // its own window the graphics are what is selected.
    ofFrame.view()->selectObject(station);
    ASSERT_TRUE(ofFrame.onCommand(Command::copy, false));
    EXPECT_TRUE(GraphicsClipboard::empty()) << "a new copy replaces the graphic";
    EXPECT_TRUE(ofFrame.commandState(Command::paste).enabled) << "a 3D-only object";
    EXPECT_TRUE(ofStation.commandState(Command::paste).enabled);
    EXPECT_FALSE(ofFolder.commandState(Command::paste).enabled)
        << "a folder takes only objects of the core";
    // Compared while Paste is enabled, so the two states agree on more than both being off.
    EXPECT_EQ(ofFrame.commandState(Command::multiplePaste), ofFrame.commandState(Command::paste));
}

TEST_F(ClipboardCommandsTest, ACutObjectLeavesTheFrameAndPasteBringsItBackWithItsGraphics) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    // The cut deletes the station, and what lies on the clipboard is another object. After the
    // command neither station nor graphics may be used, and only this link can tell that the
    // object went.
    const GenObjLink<GraphObject> cut(station);
    view.selectObject(station);
    ASSERT_TRUE(window.onCommand(Command::cut, false));
    EXPECT_EQ(cut.object(), nullptr);
    EXPECT_TRUE(namesIn(frame).empty());
    EXPECT_EQ(view.selection().size(), 0);
    EXPECT_EQ(namesIn(root->clipboard()), (std::vector<std::string>{"Press"}));

    ASSERT_TRUE(window.commandState(Command::paste).enabled);
    ASSERT_TRUE(window.onCommand(Command::paste, false));
    ASSERT_EQ(namesIn(frame), (std::vector<std::string>{"Press"}));
    // The frame was empty after the cut, so its first child can only be the pasted object. Its
    // group is looked up anew because the fixture's pointer went with the old station.
    const KvGraphic* pasted = getDefaultGraphicGroup(*frame->firstChild()->sceneNode());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->numChildren(), 3) << "the box, the second box and the plain group";
    ASSERT_TRUE(window.onCommand(Command::paste, false));
    EXPECT_EQ(namesIn(frame).size(), 2u) << "the clipboard keeps its content";
}

// Selecting adds to what is selected: the station stays selected after the copy, and the drill
// makes two. The paste has to drop both, or a following move or delete would take old objects
// along with the new one.
TEST_F(ClipboardCommandsTest, PasteSelectsWhatItPastedAndNothingElse) {
    StationaryObject* other = addStation("Drill");
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    view.selectObject(station);
    ASSERT_TRUE(window.onCommand(Command::copy, false));
    view.selectObject(other);
    ASSERT_EQ(view.selection().size(), 2);

    ASSERT_TRUE(window.onCommand(Command::paste, false));
    ASSERT_EQ(namesIn(frame).size(), 3u);
    GraphObject* pasted = frame->firstChild();
    // Skips the two known objects to reach the copy. At the end of the children the pointer is
    // null, which equals neither of them, so the loop stops there too and the check below reports
    // it.
    while (pasted == station || pasted == other)
        pasted = pasted->nextSibling();
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(view.selection().size(), 1) << "the objects selected before are let go";
    EXPECT_EQ(view.selectedObject(0), pasted);

    ASSERT_TRUE(window.onCommand(Command::paste, false));
    // Adding to the selection would give two here, the first copy and the second.
    ASSERT_EQ(view.selection().size(), 1) << "a second paste selects its own copy alone";
    EXPECT_NE(view.selectedObject(0), pasted);
    EXPECT_NE(view.selectedObject(0), station);
}

// Copying fills two places: the root's clipboard object gets a copy to paste, and the system
// clipboard gets text that names the original by its way down from the root, here through "Line",
// the frame, to "Press", the station.
TEST_F(ClipboardCommandsTest, CopyKeepsTheObjectAndPutsItsReferenceOnTheSystemClipboard) {
    CSrcView& window = openWindow(frame);
    window.view()->selectObject(station);
    ASSERT_TRUE(window.onCommand(Command::copy, false));
    EXPECT_EQ(namesIn(frame), (std::vector<std::string>{"Press"}));
    EXPECT_EQ(namesIn(root->clipboard()), (std::vector<std::string>{"Press"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              ".getObject(\"Line\").getObject(\"Press\")");
    EXPECT_EQ(window.view()->selection().size(), 1) << "the selection stays";
}

TEST_F(ClipboardCommandsTest, ACutGraphicGroupGoesIntoAnotherObjectAsAGroup) {
    // A second group beside the default one. Its name is what has to survive the cut and the
    // paste.
    KvGraphic* parts = getOrCreateGraphicGroup(*station->sceneNode(), JtString("Parts"));
    parts->setGraphicFlag(KvGraphic::visible, true);
    parts->appendChild(boxShape({4, 4, 0}, {5, 5, 1}));
    StationaryObject* other = addStation("Drill");
    // Makes sure that the target has no such group yet, so finding one after the paste proves that
    // the paste made it.
    ASSERT_EQ(findGraphicGroup(*other->sceneNode(), JtString("Parts")), nullptr);
    CSrcView& source = openWindow(station);
    KvPath wholeGroup;
    // The path ends at the group itself, which marks it as taken whole and not as a graphic inside
    // it.
    wholeGroup.append(JtRef<JtNode>(station->sceneNode()));
    wholeGroup.append(JtRef<JtNode>(parts));
    ASSERT_TRUE(source.view()->addToSelection(wholeGroup));
    ASSERT_TRUE(source.onCommand(Command::cut, false));
    EXPECT_EQ(findGraphicGroup(*station->sceneNode(), JtString("Parts")), nullptr);
    EXPECT_EQ(source.view()->selection().size(), 0);
    ASSERT_TRUE(GraphicsClipboard::holdsGroups());

    CSrcView& target = openWindow(other);
    ASSERT_TRUE(target.commandState(Command::paste).enabled);
    ASSERT_TRUE(target.onCommand(Command::paste, false));
    const KvGraphic* pasted = findGraphicGroup(*other->sceneNode(), JtString("Parts"));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->numChildren(), 1);
    // Had the content been pasted as loose graphics, the box would lie in the target's default
    // group.
    EXPECT_EQ(getDefaultGraphicGroup(*other->sceneNode())->numChildren(), 0)
        << "a whole group keeps its own name";
}

TEST_F(ClipboardCommandsTest, DeleteAsksForEachGraphicAndTakesItOutOfTheScene) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    const KvPath first = pathTo({firstBox});
    const KvPath second = pathTo({secondBox.get()});
    ASSERT_TRUE(view.addToSelection(first));
    ASSERT_TRUE(view.addToSelection(second));
    // Keeps the box alive once the group lets go of it, so that its address is still good for the
    // search below. The other two nodes are held by the fixture.
    const JtRef<JtNode> keptFirst(firstBox);
    // Named by their places in the group, counted from 1.
    const std::vector<std::string> questions = {
        question("Delete the graphic '", getPathText(second)),
        question("Delete the graphic '", getPathText(first))};
    // Fixes the wording and the counting from 1 for one case, so the comparison below does not
    // rest on getPathText alone.
    ASSERT_EQ(questions.front(), "Delete the graphic '.Line.Press.default.(2)'?");
    ASSERT_TRUE(window.onCommand(Command::deleteSelection, false));
    EXPECT_EQ(core.asked, questions) << "from the last selected to the first";
    EXPECT_FALSE(holds(*graphics, keptFirst.get()));
    EXPECT_FALSE(holds(*graphics, secondBox.get()));
    EXPECT_TRUE(holds(*graphics, nested.get()));
    EXPECT_EQ(view.selection().size(), 0);
}

// The walk starts at the last selected entry: the plain group gets No, the second box gets Cancel,
// and the first box is not asked about. Both answers leave the graphics where they are, so all
// three stay in the group and in the selection.
TEST_F(ClipboardCommandsTest, NoKeepsAGraphicSelectedAndCancelStopsWithTheRestSelected) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    ASSERT_TRUE(view.addToSelection(pathTo({firstBox})));
    ASSERT_TRUE(view.addToSelection(pathTo({secondBox.get()})));
    ASSERT_TRUE(view.addToSelection(pathTo({nested.get()})));
    const int before = graphics->numChildren();
    core.answers = {answerNo, answerCancel};
    ASSERT_TRUE(window.onCommand(Command::deleteSelection, false));
    EXPECT_EQ(core.asked.size(), 2u) << "nothing asked after the cancel";
    EXPECT_EQ(graphics->numChildren(), before);
    EXPECT_EQ(view.selection().size(), 3);
}

// Unlike commands that are handled without changing anything, this one is refused outright: its
// state is off and onCommand returns false, before a question is put.
TEST_F(ClipboardCommandsTest, AGraphicGroupAloneIsNotDeleted) {
    CSrcView& window = openWindow(station);
    KvPath wholeGroup;
    wholeGroup.append(JtRef<JtNode>(station->sceneNode()));
    wholeGroup.append(JtRef<JtNode>(graphics));
    ASSERT_TRUE(window.view()->addToSelection(wholeGroup));
    EXPECT_FALSE(window.commandState(Command::deleteSelection).enabled);
    EXPECT_FALSE(window.onCommand(Command::deleteSelection, false));
    EXPECT_TRUE(core.asked.empty());
    EXPECT_EQ(getDefaultGraphicGroup(*station->sceneNode()), graphics);
}

// The objects are selected as press, drill, saw, so the saw is asked about first. Its Yes, given
// with Shift held, stands for the other two as well, which is why one question is enough for three
// deletions.
TEST_F(ClipboardCommandsTest, ShiftOnTheFirstQuestionDeletesTheOtherObjectsWithoutAsking) {
    const GenObjLink<GraphObject> press(station);
    const GenObjLink<GraphObject> drill(addStation("Drill"));
    const GenObjLink<GraphObject> saw(addStation("Saw"));
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    for (GraphObject* object : {press.object(), drill.object(), saw.object()})
        view.selectObject(object);
    ASSERT_EQ(view.selection().size(), 3);
    QWidget neutral;
    // The press goes to a widget of its own, so no view window handles the key. It comes before
    // the command so that Shift already counts as held when the first question is answered.
    QTest::keyPress(&neutral, Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_TRUE(window.onCommand(Command::deleteSelection, false));
    EXPECT_EQ(core.asked, (std::vector<std::string>{question("Delete the object '", "Saw")}));
    EXPECT_EQ(press.object(), nullptr);
    EXPECT_EQ(drill.object(), nullptr);
    EXPECT_EQ(saw.object(), nullptr);
    EXPECT_EQ(view.selection().size(), 0);
}

// The drill was selected last and gets the No, then the station gets the Yes. A refusal concerns
// only its own object: the drill stays in the frame and in the selection, and the walk goes on to
// the station.
TEST_F(ClipboardCommandsTest, ARefusedObjectStaysSelectedWhileTheNextOneGoes) {
    const GenObjLink<GraphObject> drill(addStation("Drill"));
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    view.selectObject(station);
    view.selectObject(drill.object());
    core.answers = {answerNo, answerYes};
    ASSERT_TRUE(window.onCommand(Command::deleteSelection, false));
    EXPECT_EQ(core.asked.size(), 2u);
    EXPECT_NE(drill.object(), nullptr);
    EXPECT_TRUE(view.isObjectSelected(drill.object()));
    EXPECT_EQ(namesIn(frame), (std::vector<std::string>{"Drill"}));
}

// What goes while its question is open, an object or the object of a graphic, is passed over
// and not selected again, and the walk goes on.
TEST_F(ClipboardCommandsTest, WhatGoesWhileItsQuestionIsOpenIsPassedOver) {
    // Each round adds its own drill and saw, and both are gone at its end, so the second round
    // starts from the same frame. The saw is selected first and therefore asked about second,
    // after the drill has vanished during the first question.
    for (const bool graphic : {false, true}) {
        SCOPED_TRACE(graphic ? "a graphic" : "an object");
        StationaryObject* drill = addStation("Drill");
        StationaryObject* saw = addStation("Saw");
        const GenObjLink<GraphObject> sawLink(saw);
        CSrcView& window = openWindow(frame);
        OptView& view = *window.view();
        view.selectObject(saw);
        KvPath picked;
        picked.append(JtRef<JtNode>(drill->sceneNode()));
        if (graphic) {
            // The box is appended last, so the child at numChildren() - 1 is the one just added.
            // The path leads to it through the drill's node and group, all of which go with the
            // drill.
            KvGraphic* group = getDefaultGraphicGroup(*drill->sceneNode());
            group->appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
            picked.append(JtRef<JtNode>(group));
            picked.append(JtRef<JtNode>(group->child(group->numChildren() - 1)));
        }
        ASSERT_TRUE(view.addToSelection(picked));
        // The facade lives through both rounds, so the questions of the first would otherwise be
        // counted in the second.
        core.asked.clear();
        core.whileAsking = [drill] { drill->deleteObject(); };
        // The first answer concerns what is already gone. A Yes must not delete the object again,
        // and a No, which would normally keep a graphic selected, must not bring the entry back.
        // The second answer lets the saw go.
        core.answers = {graphic ? answerNo : answerYes, answerYes};
        ASSERT_TRUE(window.onCommand(Command::deleteSelection, false));
        EXPECT_EQ(core.asked.size(), 2u);
        EXPECT_EQ(sawLink.object(), nullptr) << "the walk goes on";
        EXPECT_EQ(namesIn(frame), (std::vector<std::string>{"Press"}));
        EXPECT_EQ(view.selection().size(), 0);
    }
}

// The command is taken, as its result shows, but does nothing while a path is being created: no
// question is put and the selected box stays.
TEST_F(ClipboardCommandsTest, NothingIsDeletedWhileAPolyCurveIsDrawn) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    ASSERT_TRUE(view.addToSelection(pathTo({firstBox})));
    view.startPathCreation(std::make_unique<InteractionBase>());
    ASSERT_TRUE(view.inPathCreation());
    ASSERT_TRUE(window.onCommand(Command::deleteSelection, false));
    EXPECT_TRUE(core.asked.empty());
    EXPECT_TRUE(holds(*graphics, firstBox));
}

} // namespace

namespace {

// An anchor of an animation path goes with its point; the five anchors of a unit area stand
// for points that cannot go one by one, so Delete is off while one is selected.
TEST_F(ViewEditCommandsTest, DeleteTakesAnchorsOnlyOfPathsWhosePointsMayGo) {
    AttrIndexedAnimations* list = station->getAnimationsAttribute(AnimationPathRow::muPaths);
    ASSERT_NE(list, nullptr);
    list->makeOwn(false);
    // The path needs points before it is shown, since its anchors stand for them; handle(0) below
    // is the anchor of the first one.
    list->addAnimation("Feed", {{0, 0, 1}, {1, 0, 1}});
    VisualAttributes* feed = VisualAttributesList::current()->createAnimationPath(
        VisualAttributesList::muAnimations, VisualAttributesList::lines, "Feed",
        PathTool::createPathTool(station, nullptr, nullptr), VisualAttributesList::muColour, list,
        false);
    ASSERT_NE(feed, nullptr);
    MUAnimationArea value;
    value.relativeSize = {4, 2};
    value.enabled = true;
    static_cast<Attr<MUAnimationArea>*>(station->attribute(GraphObject::muAniAreaAttribute))
        ->set(value);
    VisualAttributes* area = VisualAttributesList::current()->createMUAnimationArea(station, false);
    ASSERT_NE(area, nullptr);
    // The order of the handles matters below: the corners come first, with handle 0 among them,
    // and handle 4 is the centre.
    ASSERT_EQ(area->handleCount(), 5);
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    view.selectObject(feed->handle(0));
    ASSERT_EQ(view.selection().size(), 1);
    EXPECT_TRUE(window.commandState(Command::deleteSelection).enabled) << "an animation's anchor";
    // Added to the path's anchor, which alone could be deleted. One selected anchor that cannot go
    // turns Delete off for the whole selection.
    view.selectObject(area->handle(4));
    ASSERT_EQ(view.selection().size(), 2);
    EXPECT_FALSE(window.commandState(Command::deleteSelection).enabled) << "with the area's centre";
    view.clearSelection();
    view.selectObject(area->handle(0));
    EXPECT_FALSE(window.commandState(Command::deleteSelection).enabled) << "an area's corner alone";
    // The command refuses on its own account too and does not rely on a caller having asked for
    // its state.
    EXPECT_FALSE(window.onCommand(Command::deleteSelection, false));
    EXPECT_EQ(area->handleCount(), 5);
    EXPECT_NE(area->handle(0), nullptr) << "the corner stays";
    // The list is shared through current(), so the path and the area made here are taken out
    // before the next test looks at it.
    VisualAttributesList::current()->clear();
}

// Anchors of a camera path can look at an object; those of a unit's path cannot.
TEST_F(ViewEditCommandsTest, LookAtObjectStartsTheViewDirectionPickOfACameraPathAnchor) {
    // The same steps run for both kinds of path, and enabled gives the expected outcome of each of
    // them: the state, the command's result, the started interaction and the cursor.
    struct Case {
        int listKind;
        int pathKind;
        bool enabled;
    };
    for (const Case c :
         {Case{VisualAttributesList::cameraAnimations, AnimationPathRow::cameraPaths, true},
          Case{VisualAttributesList::muAnimations, AnimationPathRow::muPaths, false}}) {
        SCOPED_TRACE(c.listKind);
        // Follows the case as well: the camera path belongs to the frame and the unit's path to
        // the station, and the window opened below shows that owner.
        GraphObject* owner = c.enabled ? static_cast<GraphObject*>(frame) : station;
        AttrIndexedAnimations* list = owner->getAnimationsAttribute(c.pathKind);
        ASSERT_NE(list, nullptr);
        list->makeOwn(false);
        list->addAnimation("Flight", {{0, 0, 1}, {1, 0, 1}});
        VisualAttributes* path = VisualAttributesList::current()->createAnimationPath(
            c.listKind, VisualAttributesList::lines, "Flight",
            PathTool::createPathTool(owner, nullptr, nullptr), VisualAttributesList::cameraColour,
            list, false);
        ASSERT_NE(path, nullptr);
        CSrcView& window = openWindow(owner);
        OptView& view = *window.view();
        EXPECT_FALSE(window.commandState(ViewEditCommands::lookAtObject).enabled)
            << "nothing selected";
        view.selectObject(path->handle(0));
        ASSERT_EQ(window.commandState(ViewEditCommands::lookAtObject).enabled, c.enabled);
        EXPECT_EQ(window.onCommand(ViewEditCommands::lookAtObject, false), c.enabled);
        // The pick, if started, lies on top of the view's interactions. The type is checked first
        // because the cast below is only valid for that interaction.
        const bool picking =
            view.interactions().top().isMemberOf(InteractionViewDirection::myClass);
        EXPECT_EQ(picking, c.enabled);
        EXPECT_EQ(view.defaultCursor() == OptView::eyeCursor, c.enabled);
        // The pick has to work for the anchor that was selected, not merely be running.
        if (picking)
            EXPECT_EQ(
                static_cast<const InteractionViewDirection&>(view.interactions().top()).anchor(),
                path->handle(0));
        // Ends the pick in the camera round, so that it does not stay open in the view.
        view.cancelInteraction();
    }
}

} // namespace

namespace {

// With nothing selected the shown object is the target, with one object selected that object is,
// and two objects turn the command off. Generated graphics also turn it off, except for a store,
// which may exchange them all the same.
TEST_F(ClipboardCommandsTest, ExchangeGraphicsIsForOneObjectWhoseGraphicsAreNotGenerated) {
    Store* store = Store::createStoreObject(frame, nullptr, 4);
    struct Case {
        const char* target;
        GraphObject* shown;
        std::vector<GraphObject*> selected;
        bool generated;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"the shown object", station, {}, false, true},
        {"a shown object of generated graphics", station, {}, true, false},
        {"the selected object", frame, {station}, false, true},
        {"a selected object of generated graphics", frame, {station}, true, false},
        {"two objects", frame, {station, store}, false, false},
        {"a store", frame, {store}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        graphics->setGraphicFlag(KvGraphic::generated, c.generated);
        // The store gets the flag too, if it has a default group at all. Otherwise its case would
        // not show that a store is exempt.
        if (KvGraphic* own = getDefaultGraphicGroup(*store->sceneNode()))
            own->setGraphicFlag(KvGraphic::generated, c.generated);
        CSrcView& window = openWindow(c.shown);
        for (GraphObject* object : c.selected)
            window.view()->selectObject(object);
        EXPECT_EQ(window.commandState(Command::exchangeGraphics).enabled, c.enabled);
        window.view()->clearSelection();
    }
    // The last case leaves the flag set, so it has to be taken back here.
    graphics->setGraphicFlag(KvGraphic::generated, false);
}

// The drill saved with a box in its default group and a group "Parts" of its own.
class GraphicsExchangeTest : public ClipboardCommandsTest {
protected:
    // The drill gets its graphics before it is saved, so the file holds one box in the default
    // group and one in "Parts". The drill itself stays in the frame, where tests can check that an
    // exchange does not touch it. A failed save ends the set-up, and the test body does not run.
    void SetUp() override {
        ClipboardCommandsTest::SetUp();
        GetVantrix3dAPI()->doDelayedInitialization();
        drill = addStation("Drill");
        getDefaultGraphicGroup(*drill->sceneNode())->appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
        KvGraphic* parts = getOrCreateGraphicGroup(*drill->sceneNode(), JtString("Parts"));
        parts->setGraphicFlag(KvGraphic::visible, true);
        parts->appendChild(boxShape({2, 0, 0}, {3, 1, 1}));
        ASSERT_TRUE(ObjectFile3D::saveObject3D(savedDrill, true, drill));
    }

    // Has to stay before savedDrill: members are initialised in the order of their declaration,
    // and the file's path is built from this folder.
    TempFolder files;
    const std::filesystem::path savedDrill = files / "drill.s3d";
    StationaryObject* drill = nullptr;
};

TEST_F(GraphicsExchangeTest, TheObjectTakesTheGraphicsOfTheSavedObject) {
    // The saved object is loaded in order to take its graphics. Comparing the root's children
    // before and after shows that it is not left behind.
    const std::vector<std::string> before = namesIn(root);
    ASSERT_TRUE(ViewEditCommands::exchangeGraphicsOf(*station, savedDrill));
    EXPECT_TRUE(core.asked.empty());
    // The group is looked up again, as the exchange may have put another one in the place of the
    // group that graphics points to.
    EXPECT_EQ(getDefaultGraphicGroup(*station->sceneNode())->numChildren(), 1)
        << "the three graphics went for the drill's box";
    const KvGraphic* parts = findGraphicGroup(*station->sceneNode(), JtString("Parts"));
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->numChildren(), 1);
    EXPECT_EQ(namesIn(root), before) << "the loaded object went";
    EXPECT_EQ(namesIn(frame), (std::vector<std::string>{"Press", "Drill"}));
    EXPECT_EQ(getDefaultGraphicGroup(*drill->sceneNode())->numChildren(), 1);
    // The folder is kept for the next choice of a file, whichever object that one is for.
    EXPECT_EQ(ViewEditCommands::exchangeFolder(), files.path());
}

TEST_F(GraphicsExchangeTest, AFileWithoutASavedObjectIsReportedAndChangesNothing) {
    // Neither the file nor its folder has been made. The folder is remembered even so, while the
    // station keeps its three graphics.
    const std::filesystem::path missing = files / "elsewhere" / "missing.s3d";
    EXPECT_FALSE(ViewEditCommands::exchangeGraphicsOf(*station, missing));
    ASSERT_EQ(core.asked.size(), 1u);
    // The user has to learn which file was meant, so the report is searched for the full path and
    // its wording is left open.
    EXPECT_NE(core.asked.front().find(missing.string()), std::string::npos) << core.asked.front();
    EXPECT_EQ(graphics->numChildren(), 3);
    EXPECT_EQ(findGraphicGroup(*station->sceneNode(), JtString("Parts")), nullptr);
    EXPECT_EQ(ViewEditCommands::exchangeFolder(), files / "elsewhere")
        << "the next choice starts where this one was made";
}

// Chooses the file in the file dialog that shows next; notes the folder the dialog started in.
void chooseInNextFileDialog(const std::filesystem::path& file, QString& startFolder) {
    // To be called before the command, because the command blocks in the modal dialog and the
    // timer only fires in that dialog's event loop. The file is captured by value, since the
    // caller's argument may be gone by then; startFolder is captured by reference and has to
    // outlive the dialog.
    QTimer::singleShot(0, [&startFolder, file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no file dialog shows";
        // Read before the file is selected, because selecting a file by its full path moves the
        // dialog to that file's folder.
        startFolder = dialog->directory().absolutePath();
        dialog->selectFile(QString::fromStdString(file.string()));
        // Called by name through the meta-object, since accept() is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST_F(GraphicsExchangeTest, TheCommandTakesTheChosenFileAndStartsInItsFolderTheNextTime) {
    StationaryObject* saw = addStation("Saw");
    // The fixture turns message boxes off. They are allowed here while the file dialog has to
    // show, and turned off again after the last command.
    CommandLineOptions::setNoMessageBox(false);
    CSrcView& ofStation = openWindow(station);
    QString started;
    chooseInNextFileDialog(savedDrill, started);
    ASSERT_TRUE(ofStation.onCommand(Command::exchangeGraphics, false));
    EXPECT_NE(findGraphicGroup(*station->sceneNode(), JtString("Parts")), nullptr);

    // The second run differs in two ways: the target is the object selected in the frame's window
    // and not the shown one, and the dialog should open in the folder of the first choice.
    CSrcView& ofFrame = openWindow(frame);
    ofFrame.view()->selectObject(saw);
    chooseInNextFileDialog(savedDrill, started);
    ASSERT_TRUE(ofFrame.onCommand(Command::exchangeGraphics, false));
    CommandLineOptions::setNoMessageBox(true);
    // Only the folder noted by the second dialog is left in started. The expected path goes
    // through QDir as well, so both sides are written in the same form.
    EXPECT_EQ(started, QDir(QString::fromStdString(files.path().string())).absolutePath());
    EXPECT_NE(findGraphicGroup(*saw->sceneNode(), JtString("Parts")), nullptr)
        << "the selected object's graphics, not the shown frame's";
    EXPECT_TRUE(core.asked.empty());
}

// An object that goes while the user chooses the file takes no graphics, and nothing else does.
TEST_F(GraphicsExchangeTest, AnObjectDeletedWhileTheFileIsChosenIsLeftAlone) {
    StationaryObject* saw = addStation("Saw");
    CommandLineOptions::setNoMessageBox(false);
    CSrcView& ofFrame = openWindow(frame);
    ofFrame.view()->selectObject(saw);
    // Runs while the command waits in the dialog. The saw is deleted first and the choice is then
    // accepted with a valid file, so only the missing target can keep the exchange from taking
    // place.
    QTimer::singleShot(0, [this, saw] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no file dialog shows";
        saw->deleteObject();
        dialog->selectFile(QString::fromStdString(savedDrill.string()));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const std::vector<std::string> before = namesIn(root);
    ASSERT_TRUE(ofFrame.onCommand(Command::exchangeGraphics, false));
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(namesIn(frame), (std::vector<std::string>{"Press", "Drill"}));
    EXPECT_EQ(namesIn(root), before) << "nothing was loaded";
    // With the saw gone its selection is gone too, and the command must not fall back on the shown
    // frame as it would with nothing selected from the start.
    EXPECT_EQ(findGraphicGroup(*frame->sceneNode(), JtString("Parts")), nullptr);
    EXPECT_TRUE(core.asked.empty());
}

} // namespace

namespace {

// Without questions the station goes with its part; the part's entry, selected before it, is
// passed over.
TEST_F(ClipboardCommandsTest, AnObjectDeletedWithItsParentIsPassedOver) {
    // Selected between the drill and the station, so the walk, which runs backwards, meets the
    // station, then the part that has already gone with it, then the drill.
    auto* part = GraphObject::create<StationaryObject>(station, nullptr, 4);
    part->setName("Arm");
    const GenObjLink<GraphObject> arm(part);
    const GenObjLink<GraphObject> press(station);
    const GenObjLink<GraphObject> drill(addStation("Drill"));
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    view.selectObject(drill.object());
    view.selectObject(part);
    view.selectObject(station);
    ASSERT_EQ(view.selection().size(), 3);
    // A global setting, put back right after the command so that other tests are asked again.
    // Without it the facade would record questions, and the check for none would fail.
    DeleteConfirmation::setAskForInstances(false);
    ASSERT_TRUE(window.onCommand(Command::deleteSelection, false));
    DeleteConfirmation::setAskForInstances(true);
    EXPECT_TRUE(core.asked.empty());
    EXPECT_EQ(press.object(), nullptr);
    EXPECT_EQ(arm.object(), nullptr);
    EXPECT_EQ(drill.object(), nullptr) << "the walk goes on past the part";
    EXPECT_EQ(view.selection().size(), 0);
}

} // namespace

namespace {

// The copy leaves the graphic where it is and goes into the other object's one group.
TEST_F(ClipboardCommandsTest, ACopiedGraphicIsPastedIntoTheGroupOfTheShownObject) {
    StationaryObject* other = addStation("Drill");
    KvGraphic* otherGroup = getDefaultGraphicGroup(*other->sceneNode());
    // Used as an index as well: the pasted copy is appended, so it lies at the place that was the
    // count before.
    const int before = otherGroup->numChildren();
    CSrcView& source = openWindow(station);
    ASSERT_TRUE(source.view()->addToSelection(pathTo({secondBox.get()})));
    ASSERT_TRUE(source.onCommand(Command::copy, false));
    EXPECT_TRUE(holds(*graphics, secondBox.get()));
    // For a graphic the clipboard text is its path in the scene and not the getObject form that a
    // copied object gives.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), ".Line.Press.default.(2)")
        << "the copied graphic's path";

    CSrcView& target = openWindow(other);
    ASSERT_TRUE(target.onCommand(Command::paste, false));
    ASSERT_EQ(otherGroup->numChildren(), before + 1);
    EXPECT_NE(otherGroup->child(before), secondBox.get()) << "a copy of its own";
    // Pasting again works because the clipboard keeps the graphic, and it adds one more copy
    // instead of replacing the first.
    ASSERT_TRUE(target.onCommand(Command::paste, false));
    EXPECT_EQ(otherGroup->numChildren(), before + 2);
}

} // namespace

namespace {

// Whatever goes with a cut object, its parts or the objects derived from it, leaves the
// selection with it.
TEST_F(ClipboardCommandsTest, WhatGoesWithACutObjectLeavesTheSelection) {
    struct Case {
        const char* what;
        bool derived;
    };
    for (const Case& c : {Case{"a part of it", false}, Case{"an object derived from it", true}}) {
        SCOPED_TRACE(c.what);
        StationaryObject* drill = addStation("Drill");
        // The derived object lies beside the drill in the frame with the drill as its origin,
        // while the part lies inside the drill without one. Cutting the drill has to take both
        // kinds along.
        auto* with = c.derived ? GraphObject::create<StationaryObject>(frame, drill, 4)
                               : GraphObject::create<StationaryObject>(drill, nullptr, 4);
        with->setName("Bit");
        const GenObjLink<GraphObject> cut(drill);
        const GenObjLink<GraphObject> goes(with);
        CSrcView& window = openWindow(frame);
        OptView& view = *window.view();
        view.selectObject(drill);
        view.selectObject(with);
        ASSERT_EQ(view.selection().size(), 2);
        ASSERT_TRUE(window.onCommand(Command::cut, false));
        ASSERT_EQ(cut.object(), nullptr);
        ASSERT_EQ(goes.object(), nullptr);
        EXPECT_EQ(view.selection().size(), 0);
        // An entry left over for a vanished object would show here as a cut that is still offered.
        EXPECT_FALSE(window.commandState(Command::cut).enabled);
        EXPECT_EQ(namesIn(frame), (std::vector<std::string>{"Press"}));
    }
}

// A conveyor of the core, 10 m long, in the frame, with a sensor 1 m along it shown as its
// barrier.
class SensorCommandsTest : public ViewEditCommandsTest {
protected:
    // Built from the core upwards: the line gets its length, the 3D object is put into the frame
    // and linked to it, and the sensor joins the line's list. The barrier comes last because it
    // names its sensor by id.
    void SetUp() override {
        ViewEditCommandsTest::SetUp();
        conveyor = new Line(nullptr, NwObj::modeDerive);
        line().setLength(10);
        conveyor3D = GraphObject::create<ExtrusionObject>(nullptr, nullptr, 4);
        conveyor3D->setName("Conveyor");
        frame->addIndexedChild(conveyor3D, true);
        conveyor3D->linkCoreObject(conveyor, false);
        auto* sensor = new Sensor(&line().sensors());
        // Position 1 lies within the line's length of 10. The move test starts from this value.
        sensor->setPosition(1, false);
        line().sensors().add(sensor);
        line().sensors().refresh();
        barrier = Sensor3D::create(*conveyor3D, sensor->id(), Sensor3D::wholeWidth, -0.5, 0.5,
                                   {1, 0, 0}, 0, 0);
    }
    // The link is undone before the core object is destroyed, so that the 3D object does not point
    // to something gone when the base fixture takes the frame down.
    void TearDown() override {
        conveyor3D->unbindCoreObject();
        conveyor->destroyNow();
        ViewEditCommandsTest::TearDown();
    }
    // Goes from the core object over its carrier to the element that holds the length and the
    // sensors. The cast relies on the conveyor being a Line.
    PE_Line& line() const {
        return static_cast<PE_Line&>(*MatCarrier::carrierOf(conveyor)->getElement());
    }

    // Made with new and ended with destroyNow() in TearDown, while the 3D object below belongs to
    // the frame once it has been added there.
    Line* conveyor = nullptr;
    ExtrusionObject* conveyor3D = nullptr;
    Sensor3D* barrier = nullptr;
};

// The core removes a selected sensor, asked as the preference says; it is not selected again.
TEST_F(SensorCommandsTest, ASelectedSensorIsRemovedByTheCore) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    view.selectObject(barrier);
    ASSERT_TRUE(view.isObjectSelected(barrier));
    // The barrier may be deleted along with the sensor, so after the command it is reached only
    // through this link.
    const GenObjLink<GraphObject> shown(barrier);
    ASSERT_TRUE(window.onCommand(Command::deleteSelection, false));
    EXPECT_TRUE(line().sensors().empty());
    // Both outcomes are allowed: the barrier has gone, or it is still there but no longer
    // selected.
    EXPECT_TRUE(!shown.object() || !view.isObjectSelected(shown.object()));
}

// Create Sensor is offered for one selected line whose core object may carry sensors, and
// nothing else.
TEST_F(SensorCommandsTest, CreateSensorIsOfferedForTheSelectedLineOnly) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    EXPECT_EQ(window.commandState(Command::createSensor), (State{false, false}));
    // A selected object alone is not enough, as the station is no line that could carry a sensor.
    view.selectObject(station);
    EXPECT_EQ(window.commandState(Command::createSensor), (State{false, false}));
    view.clearSelection();
    view.selectObject(conveyor3D);
    EXPECT_EQ(window.commandState(Command::createSensor), (State{true, false}));
    // The core's conveyor lies in no frame of the core: it makes no sensor there.
    ASSERT_TRUE(window.onCommand(Command::createSensor, false));
    // The command is handled but opens no editor, and the line keeps the single sensor from the
    // set-up.
    EXPECT_EQ(SensorEditor::openCount(), 0u);
    EXPECT_EQ(line().sensors().count(), 1);
}

// A selected sensor never moves freely: a move along x moves it along its line in the core,
// one along y or a drag does not.
TEST_F(SensorCommandsTest, AMoveAlongXMovesASelectedSensorAlongItsLine) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    view.selectObject(barrier);
    // Moves the sensor from 1 to 1.5. The value is read from the core's sensor and not from the
    // barrier, as the position on the line is what has to change.
    view.moveSelection({0.5, 0, 0});
    const Sensor& sensor = *line().sensors().at(0);
    EXPECT_DOUBLE_EQ(sensor.position(), 1.5);
    view.moveSelection({0, 0.5, 0});
    // The same step along x as the first one, but made as a drag, which leaves the position at
    // 1.5.
    view.moveSelection({0.5, 0, 0}, true);
    EXPECT_DOUBLE_EQ(sensor.position(), 1.5);
    // The sum would be 1.5 - 5 = -3.5, before the start of the line, so the position stops at 0.
    view.moveSelection({-5, 0, 0});
    EXPECT_DOUBLE_EQ(sensor.position(), 0) << "kept on the line";
}

} // namespace
