// The 3D properties dialog: which pages an object or a path gets, one dialog per object, the
// menus and their commands, OK, Cancel and Apply through the pages, the name, and the facade
// that opens it.
#include "Korvant3D/dialogs/DlgObjProperties.h"

#include "Korvant3D/dialogs/CPropertiesTabArea.h"
#include "Korvant3D/dialogs/DlgNodeProperties.h"
#include "Korvant3D/dialogs/DlgSingleProperty.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/dialogs/PlainCoreObject.h"
#include "tests/Korvant3D/dialogs/PropertiesDialogFixture.h"
#include "tests/Korvant3D/pages/RecordingPage.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Kind = PropPageBase::Kind;

// Keeps the order of the sheet, so comparing the result with a list checks the order of the tabs
// as well as which pages exist.
std::vector<Kind> kindsOnSheet(const DlgObjProperties& dialog) {
    std::vector<Kind> kinds;
    for (PropPageBase* page : dialog.tabArea().sheetPages())
        kinds.push_back(page->pageKind());
    return kinds;
}

// The log's entries of one call, in order.
std::vector<std::string> callsOf(const std::vector<std::string>& log, const std::string& call) {
    // Entries read "kind:call" and the part after the first colon must match in full, so asking
    // for "init" does not pick up "init again". An entry without a colon is compared whole,
    // because npos + 1 wraps round to 0.
    std::vector<std::string> found;
    for (const std::string& entry : log)
        if (entry.substr(entry.find(':') + 1) == call)
            found.push_back(entry);
    return found;
}

// Builds the text a RecordingPage logs for a call, with the kind as its number. Expected lists
// made with it check which page was called, not only how often.
std::string entry(Kind kind, const char* call) {
    return std::to_string(static_cast<int>(kind)) + ":" + call;
}

using DlgObjPropertiesTest = PropertiesDialogFixture;

TEST_F(DlgObjPropertiesTest, EachKindOfObjectGetsItsPagesInTabOrder) {
    struct Case {
        const char* name;
        // A function taking the parent lets one table mix the classes' own factories, whose names
        // and results differ, with the general create().
        std::function<GraphObject*(GraphObject*)> make;
        std::vector<Kind> pages;
    };
    const std::vector<Case> cases = {
        {"store",
         [](GraphObject* in) { return Store::createStoreObject(in, nullptr, 4); },
         {Kind::transformation, Kind::storeAppearance, Kind::muAnimation, Kind::selfAnimation,
          Kind::graphics}},
        {"moving unit",
         [](GraphObject* in) { return GraphObject::create<MovableObject>(in, nullptr, 4); },
         {Kind::transformation, Kind::muAppearance, Kind::muAnimation, Kind::graphics}},
        {"worker",
         [](GraphObject* in) { return Worker::createInstance(in, nullptr, 4); },
         {Kind::transformation, Kind::muAppearance, Kind::muAnimation, Kind::graphics,
          Kind::graphicSequences}},
        {"frame",
         [](GraphObject* in) { return Network3D::createNetworkObject(in, nullptr, 4); },
         {Kind::transformation, Kind::backgroundColor, Kind::muAnimation, Kind::selfAnimation,
          Kind::cameraAnimation, Kind::graphics, Kind::pointCloud}},
        {"folder",
         [](GraphObject* in) { return NwObjFolder3D::createFolderObject(in, nullptr, 4); },
         {Kind::transformation, Kind::backgroundColor, Kind::muAnimation}},
        {"robot",
         [](GraphObject* in) { return Robot::createRobot(in, nullptr, 4); },
         {Kind::transformation, Kind::muAnimation, Kind::selfAnimation, Kind::robotArmAnimation,
          Kind::graphics}},
        {"auxiliary object",
         [](GraphObject* in) {
             GraphObject* tool = GraphObject::create<StationaryObject>(in, nullptr, 4);
             // This flag alone makes the station an auxiliary object and cuts its sheet down to
             // the transformation. Without it a station gets animation and graphics pages too.
             tool->setFlag(GraphObject::notCopiedWithParent, true);
             return tool;
         },
         {Kind::transformation}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(c.make(root));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(kindsOnSheet(*dialog), c.pages);
        dialog->OnCancel();
        deleteClosedDialogs();
    }
}

TEST_F(DlgObjPropertiesTest, OpeningAnObjectTwiceBringsTheFirstDialogForward) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    DlgObjProperties* first = DlgObjProperties::openPropertiesDialog(station);
    ASSERT_NE(first, nullptr);
    // The second call must hand back the same dialog and add none to the open list, since two
    // dialogs on one object could overwrite each other's edits. The other station further down
    // shows that the limit holds per object and not for the whole program.
    EXPECT_EQ(DlgObjProperties::openPropertiesDialog(station), first);
    EXPECT_EQ(DlgBase::openDialogs().size(), 1u);
    EXPECT_TRUE(first->isVisible());

    GraphObject* other = GraphObject::create<StationaryObject>(root, nullptr, 4);
    DlgObjProperties* second = DlgObjProperties::openPropertiesDialog(other);
    EXPECT_NE(second, first);
    EXPECT_EQ(DlgBase::openDialogs().size(), 2u);
}

TEST_F(DlgObjPropertiesTest, NoDialogOpensWhileTooManyWindowsAreOpen) {
    // The refusal is told as in a run without boxes.
    ConsoleRecorder console;
    CommandLineOptions::setNoMessageBox(true);
    // The switch is static and would outlast this test. Resetting it in a destructor restores it
    // on every way out.
    struct BoxesBack {
        ~BoxesBack() { CommandLineOptions::setNoMessageBox(false); }
    } boxesBack;
    std::vector<std::unique_ptr<CBaseDialog>> others;
    // Fills up to the limit by asking for the count, because dialogs may be alive already when the
    // test starts. The vector owns the extra ones and frees them at the end.
    while (CBaseDialog::getInstanceCount() < 15)
        others.push_back(std::make_unique<CBaseDialog>());
    // Taken after the filling and before the refused call, so that the comparison below sees only
    // what that call leaves behind.
    const int live = DlgBase::instanceCount();
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    // An open dialog watches its object for deletion. A refused one must not stay registered, or
    // the station would later notify a dialog that no longer exists.
    const int observers = station->numDeletionObservers();
    EXPECT_EQ(DlgObjProperties::openPropertiesDialog(station), nullptr);
    EXPECT_NE(console.output.find("Too many windows are open."), std::string::npos)
        << console.output;
    EXPECT_TRUE(DlgBase::openDialogs().empty());
    EXPECT_EQ(DlgBase::instanceCount(), live);
    EXPECT_EQ(station->numDeletionObservers(), observers);
}

TEST_F(DlgObjPropertiesTest, AFrameHasTheToolsMenuAndOtherObjectsHaveNoFrameCommands) {
    struct Case {
        const char* name;
        bool frame;
        int menuId;
        int popups;
    };
    for (const Case& c : {Case{"frame", true, DlgObjProperties::frameMenuId, 4},
                          Case{"station", false, DlgObjProperties::objectMenuId, 3}}) {
        SCOPED_TRACE(c.name);
        // The cast gives both arms of the conditional the same pointer type; the two classes'
        // pointers would not convert to each other.
        GraphObject* object =
            c.frame ? static_cast<GraphObject*>(Network3D::createNetworkObject(root, nullptr, 4))
                    : GraphObject::create<StationaryObject>(root, nullptr, 4);
        DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(object);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->menuId(), c.menuId);
        ASSERT_NE(dialog->menuBar(), nullptr);
        // The frame's fourth popup is the Tools menu; the other three are common to both menus.
        EXPECT_EQ(dialog->menuBar()->actions().size(), c.popups);
        for (int command :
             {DlgObjProperties::shiftCalendarCommand, DlgObjProperties::replacementMergeCommand}) {
            // The probe stands in for a menu entry and records what updateCommand() sets. The
            // frame commands stay disabled even for the frame, since neither object here is linked
            // to a core object.
            CTestCmdUI probe(command);
            dialog->updateCommand(probe);
            EXPECT_FALSE(probe.enabled()) << command << ": no core frame behind it";
        }
        dialog->OnCancel();
        deleteClosedDialogs();
    }
}

TEST_F(DlgObjPropertiesTest, ABoundObjectGetsCaptionsAndUnitsOnlyWhereTheCoreAllowsThem) {
    PlainCoreObject core;
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    station->linkCoreObject(&core, false);
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(station);
    ASSERT_NE(dialog, nullptr);
    // Compared with an unbound station, the link adds the captions page and takes away the page
    // for animating units, because the core object decides about both.
    EXPECT_EQ(kindsOnSheet(*dialog), (std::vector<Kind>{Kind::transformation, Kind::selfAnimation,
                                                        Kind::graphics, Kind::captions}))
        << "no unit animation: the object holds no units";
    EXPECT_FALSE(dialog->control(DlgObjProperties::openButtonId)->isHidden());
    dialog->OnCancel();
    deleteClosedDialogs();
    // The core object is a local and dies with this test, while the station lives until the
    // fixture deletes the root. Unlinking first keeps the station from pointing at a dead object.
    station->unlinkCoreObject();
}

TEST_F(DlgObjPropertiesTest, TheFrameCommandsGoToTheCoreAndShowItsFlags) {
    PlainCoreObject core;
    GraphObject* frame = Network3D::createNetworkObject(root, nullptr, 4);
    frame->linkCoreObject(&core, false);
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(frame);
    ASSERT_NE(dialog, nullptr);
    // Set after the dialog has opened, so the states below have to be fetched when a command is
    // updated and cannot be remembered from opening.
    facade.networkFlags = {14, 18, 30};

    struct Case {
        int command;
        bool enabled;
        bool checked;
    };
    // Enabled and checked are independent: the ribbon tab's inherit entry is checked though
    // disabled, and the context menu entry is enabled though unchecked. Of the two replacement
    // modes only merge is checked.
    for (const Case& c : {Case{DlgObjProperties::shiftCalendarCommand, true, true},
                          Case{DlgObjProperties::ribbonTabConfigureCommand, false, false},
                          Case{DlgObjProperties::ribbonTabInheritCommand, false, true},
                          Case{DlgObjProperties::contextMenuConfigureCommand, true, false},
                          Case{DlgObjProperties::replacementMergeCommand, true, true},
                          Case{DlgObjProperties::replacementExchangeCommand, true, false}}) {
        SCOPED_TRACE(c.command);
        CTestCmdUI probe(c.command);
        dialog->updateCommand(probe);
        EXPECT_EQ(probe.enabled(), c.enabled);
        EXPECT_EQ(probe.checked(), c.checked);
    }
    // Drops what opening and probing recorded, so the comparison below proves that the command
    // causes exactly one call.
    facade.clearCalls();
    EXPECT_TRUE(dialog->OnCommand(DlgObjProperties::replacementExchangeCommand));
    // The command's id is passed on unchanged together with the link of the core object, so the
    // core decides what the command means.
    const std::vector<RecordingFacade::Call> expected = {
        {"OnObjectNetworkCommand", core.getAlreadyCreatedObjLink(),
         DlgObjProperties::replacementExchangeCommand}};
    EXPECT_EQ(facade.calls(), expected);
    EXPECT_EQ(core.getAlreadyCreatedObjLink()->getNumUsers(), 1)
        << "the dialog holds no link to the core object once a command is done";
    dialog->OnCancel();
    deleteClosedDialogs();
    // Needed before core goes out of scope, because the frame outlives it.
    frame->unlinkCoreObject();
}

TEST_F(DlgObjPropertiesTest, NavigationGoesToTheOriginAndOpensTheLocation) {
    GraphObject* type = GraphObject::create<StationaryObject>(root, nullptr, 4);
    type->setName("Type");
    GraphObject* frame = Network3D::createNetworkObject(root, nullptr, 4);
    // The first argument is the location and the second the origin. Giving the station a frame and
    // a class makes the three navigation commands available at once.
    GraphObject* station = GraphObject::create<StationaryObject>(frame, type, 0);
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(station);
    ASSERT_NE(dialog, nullptr);
    for (int command : {DlgObjProperties::openOriginCommand, DlgObjProperties::goToOriginCommand,
                        DlgObjProperties::openLocationCommand}) {
        CTestCmdUI probe(command);
        dialog->updateCommand(probe);
        EXPECT_TRUE(probe.enabled()) << command;
    }

    dialog->OnCommand(DlgObjProperties::openLocationCommand);
    // Opening the location leaves this dialog as it is and adds a second one, which comes last in
    // the open list.
    ASSERT_EQ(DlgBase::openDialogs().size(), 2u);
    EXPECT_EQ(DlgBase::openDialogs()[1]->GetGraphObject(), frame);

    dialog->OnCommand(DlgObjProperties::goToOriginCommand);
    // Going to the origin opens nothing: the same dialog changes over to the class, and its title
    // follows. Code that keeps the dialog's object across this command would hold the wrong one.
    EXPECT_EQ(dialog->GetGraphObject(), type);
    EXPECT_TRUE(dialog->windowTitle().startsWith(".Type")) << dialog->windowTitle().toStdString();
    CTestCmdUI probe(DlgObjProperties::goToOriginCommand);
    dialog->updateCommand(probe);
    EXPECT_FALSE(probe.enabled()) << "the class has no origin";
}

TEST_F(DlgObjPropertiesTest, OkTellsEveryPageLastFirstThenCommitsFirstToLast) {
    GraphObject* unit = GraphObject::create<MovableObject>(root, nullptr, 4);
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(unit);
    ASSERT_NE(dialog, nullptr);
    // Opening has already logged the setting up of the pages; from here on the log holds only what
    // the click causes.
    log.clear();
    QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog->control(DlgBase::okButtonId)),
                      Qt::LeftButton);
    const std::vector<std::string> expectedOk = {
        entry(Kind::graphics, "ok"), entry(Kind::muAnimation, "ok"),
        entry(Kind::muAppearance, "ok"), entry(Kind::transformation, "ok")};
    EXPECT_EQ(callsOf(log, "ok"), expectedOk);
    const std::vector<std::string> expectedCommits = {
        entry(Kind::transformation, "commit"), entry(Kind::muAppearance, "commit"),
        entry(Kind::muAnimation, "commit"), entry(Kind::graphics, "commit")};
    EXPECT_EQ(callsOf(log, "commit"), expectedCommits);
    // The transformation page is the last to be told "ok" and the first to commit, so this one
    // comparison shows that no page commits before all have been told.
    EXPECT_LT(std::find(log.begin(), log.end(), entry(Kind::transformation, "ok")),
              std::find(log.begin(), log.end(), entry(Kind::transformation, "commit")));
    EXPECT_TRUE(DlgBase::openDialogs().empty());
}

TEST_F(DlgObjPropertiesTest, CancelUndoesOnlyLivePagesAndCommitsNothing) {
    GraphObject* unit = GraphObject::create<MovableObject>(root, nullptr, 4);
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(unit);
    ASSERT_NE(dialog, nullptr);
    // The two flags differ: previewsLive makes a page take part in PreviewPages(), while editsLive
    // does not, yet either one gets it a cancel call. The casts rely on the fixture having
    // RecordingPages made for the sheet.
    static_cast<RecordingPage*>(dialog->tabArea().page(Kind::transformation))->previewsLive = true;
    static_cast<RecordingPage*>(dialog->tabArea().page(Kind::muAnimation))->editsLive = true;
    log.clear();
    dialog->PreviewPages();
    EXPECT_EQ(callsOf(log, "preview"),
              std::vector<std::string>{entry(Kind::transformation, "preview")});
    QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog->control(DlgBase::cancelButtonId)),
                      Qt::LeftButton);
    // Only the two flagged pages have something to undo. They are called from the last page to the
    // first, as with OK; the appearance and graphics pages hear nothing.
    const std::vector<std::string> expected = {entry(Kind::muAnimation, "cancel"),
                                               entry(Kind::transformation, "cancel")};
    EXPECT_EQ(callsOf(log, "cancel"), expected);
    EXPECT_TRUE(callsOf(log, "commit").empty());
}

TEST_F(DlgObjPropertiesTest, ApplyCommitsReloadsTheNameClearsModifiedAndStaysOpen) {
    GraphObject* type = GraphObject::create<StationaryObject>(root, nullptr, 4);
    type->setName("Type");
    // Made from the class and given no name, so it starts out with the inherited one.
    GraphObject* station = GraphObject::create<StationaryObject>(root, type, 0);
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(station);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->nameField()->GetChangeFlag()) << "the name is the class's";
    dialog->nameField()->SetEditField(u"Press");
    // The flag beside the field says whether the object has a name of its own. It is set by hand
    // here because the text is put in by code and not typed.
    dialog->nameField()->SetChangeFlag(true);
    // Every page is marked, so the check after Apply shows that the flag is cleared on each of
    // them and not just on the visible one.
    for (PropPageBase* page : dialog->tabArea().sheetPages())
        page->setModified(true);
    log.clear();

    QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog->control(DlgBase::applyButtonId)),
                      Qt::LeftButton);
    EXPECT_STREQ(station->getName(), "Press");
    EXPECT_TRUE(station->hasOwnName());
    EXPECT_EQ(callsOf(log, "commit").size(), dialog->tabArea().sheetPages().size());
    for (PropPageBase* page : dialog->tabArea().sheetPages())
        EXPECT_FALSE(page->isModified());
    // The title is built from the object's path, so it has to be refreshed after the name has been
    // stored.
    EXPECT_TRUE(dialog->windowTitle().startsWith(".Press"));
    ASSERT_EQ(DlgBase::openDialogs().size(), 1u);

    // The text in the field is left alone. The flag decides, so applying drops the own name even
    // though the field was last set to another text.
    dialog->nameField()->SetChangeFlag(false);
    dialog->ApplyValues();
    EXPECT_FALSE(station->hasOwnName());
    EXPECT_STREQ(station->getName(), "Type") << "the cleared flag takes the class's name again";
}

TEST_F(DlgObjPropertiesTest, AFolderNameHasNoInheritButton) {
    GraphObject* folder = NwObjFolder3D::createFolderObject(root, nullptr, 4);
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(folder);
    ASSERT_NE(dialog, nullptr);
    // A folder always carries its own name, so the dialog reports the name as not inheritable and
    // the field hides its flag.
    EXPECT_FALSE(dialog->HasInheritableName());
    EXPECT_FALSE(dialog->nameField()->GetChangeFlagWindowVisible());
}

TEST_F(DlgObjPropertiesTest, ADialogWithoutMenuHasNoApplyAndOkAndCancelTakeTheRightmostPlaces) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    for (int menuId : {DlgObjProperties::objectMenuId, 0}) {
        SCOPED_TRACE(menuId);
        // Built directly instead of through openPropertiesDialog(), so the menu can be chosen. The
        // object must be set before Create(), which lays out the pages for it. OnCancel() and
        // deleteClosedDialogs() below get rid of the dialog.
        auto* dialog = new DlgObjProperties(false, menuId);
        dialog->SetGraphObject(station);
        ASSERT_EQ(dialog->Create(), 1);
        QWidget* ok = dialog->control(DlgBase::okButtonId);
        QWidget* cancel = dialog->control(DlgBase::cancelButtonId);
        QWidget* apply = dialog->control(DlgBase::applyButtonId);
        const int right = dialog->tabArea().geometry().right();
        EXPECT_EQ(dialog->menuBar() != nullptr, menuId != 0);
        EXPECT_EQ(!apply->isHidden(), menuId != 0);
        // With a menu the order is OK, Cancel, Apply. Without one Apply is hidden and Cancel moves
        // into its place, so no gap is left at the right edge of the tab area.
        QWidget* rightmost = menuId ? apply : cancel;
        EXPECT_EQ(rightmost->geometry().right(), right);
        EXPECT_LT(ok->x(), cancel->x());
        EXPECT_EQ(ok->y(), cancel->y());
        EXPECT_GT(ok->y(), dialog->tabArea().geometry().bottom());
        dialog->OnCancel();
        deleteClosedDialogs();
    }
}

TEST_F(DlgObjPropertiesTest, PagesAreSizedToTheLargestNeedAndColourTheirTabs) {
    GraphObject* unit = GraphObject::create<MovableObject>(root, nullptr, 4);
    // Replaces the maker of the graphics page only, and has to do so before the dialog opens,
    // since the pages are made then. The page writes to the test's log through a reference.
    DlgObjProperties::CPropertiesTabArea::setPageMaker(Kind::graphics, [this](auto& host) {
        auto page = std::make_unique<RecordingPage>(Kind::graphics, host, log);
        page->minimumSize = QSize(500, 300);
        page->tabColor = PropPageBase::graphicTab;
        return page;
    });
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(unit);
    ASSERT_NE(dialog, nullptr);
    // One page asks for 500 by 300 and every page gets at least that, so changing tabs never
    // resizes the dialog.
    for (PropPageBase* page : dialog->tabArea().sheetPages()) {
        EXPECT_GE(page->width(), 500);
        EXPECT_GE(page->height(), 300);
    }
    EXPECT_GE(dialog->tabArea().width(), 500);
    EXPECT_GE(dialog->width(), dialog->tabArea().width());
    const int graphics = dialog->tabArea().indexOf(dialog->tabArea().page(Kind::graphics));
    EXPECT_EQ(dialog->tabArea().tabBar()->tabTextColor(graphics), QColor(0xBE, 0xBE, 0xBE));
    // The log was not cleared after opening, so it still holds the setting up. Graphics is the
    // moving unit's last tab, and its coming first shows that the pages are initialised from the
    // back.
    const std::vector<std::string> inits = callsOf(log, "init");
    ASSERT_FALSE(inits.empty());
    EXPECT_EQ(inits.front(), entry(Kind::graphics, "init")) << "set up from the last page";
    // A second round follows once the sizes are known, with as many calls as the first.
    EXPECT_EQ(callsOf(log, "init again").size(), inits.size());
}

TEST_F(DlgObjPropertiesTest, ANodeDialogShowsTheNodesNameAndTheNodePagesOnly) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    auto part = JtRef<JtGroup>(new JtGroup);
    setJtNodeName(*part, u"Body");
    station->getDefaultGraphic()->appendChild(JtRef<JtNode>(part.get()));
    // The path runs from the object's scene node through its default graphic to the part. Its end
    // is the node being edited, and its start tells which object the node belongs to.
    KvPath path;
    path.append(JtRef<JtNode>(station->sceneNode()));
    path.append(JtRef<JtNode>(station->getDefaultGraphic()));
    path.append(JtRef<JtNode>(part.get()));

    DlgObjProperties* dialog = DlgObjProperties::openNodePropertiesDialog(path);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dynamic_cast<DlgNodeProperties*>(dialog), nullptr);
    // The pages for an object's animation and appearance are missing; material and parameters take
    // their place because they belong to a single node.
    EXPECT_EQ(
        kindsOnSheet(*dialog),
        (std::vector<Kind>{Kind::transformation, Kind::graphicParameters, Kind::graphicMaterial}));
    EXPECT_EQ(dialog->nameField()->GetEditField(), u"Body");
    EXPECT_EQ(dialog->GetLocationObject(), station);
    // The rule of one dialog per target holds for paths too.
    EXPECT_EQ(DlgObjProperties::openNodePropertiesDialog(path), dialog);

    dialog->nameField()->SetEditField(u"Frame");
    // No change flag is set here, unlike for an object: a node has no class to inherit from, so
    // the text alone is stored.
    dialog->ApplyValues();
    EXPECT_EQ(getJtNodeNameUtf8(*part), "Frame");

    KvPath objectOnly;
    objectOnly.append(JtRef<JtNode>(station->sceneNode()));
    DlgObjProperties* objectDialog = DlgObjProperties::openNodePropertiesDialog(objectOnly);
    ASSERT_NE(objectDialog, nullptr);
    EXPECT_EQ(objectDialog->GetGraphObject(), station) << "a path of one node is its object";
}

TEST_F(DlgObjPropertiesTest, AStateGroupOpensItsTransformationAlone) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    auto states = JtRef<KvStateGroup>(new KvStateGroup);
    station->sceneNode()->appendChild(JtRef<JtNode>(states.get()));
    KvPath path;
    path.append(JtRef<JtNode>(station->sceneNode()));
    path.append(JtRef<JtNode>(states.get()));
    // Checks the precondition: if the path were not taken for a state group, the dialog below
    // would be of another kind and the later failures would mislead.
    ASSERT_TRUE(isStateGroupPath(path));

    DlgObjProperties* dialog = DlgObjProperties::openNodePropertiesDialog(path);
    ASSERT_NE(dialog, nullptr);
    auto* single = dynamic_cast<DlgSingleProperty*>(dialog);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(kindsOnSheet(*dialog), std::vector<Kind>{Kind::transformation});
    // With a single page and no name to edit, the field still exists but is hidden, so code that
    // reaches for nameField() needs no null check.
    EXPECT_FALSE(dialog->showsName());
    EXPECT_TRUE(dialog->nameField()->isHidden());
    EXPECT_TRUE(dialog->windowTitle().endsWith("Edit State Group"))
        << dialog->windowTitle().toStdString();
}

TEST_F(DlgObjPropertiesTest, TheFacadeOpensTheObjectsDialogAndNoneForNoObject) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    Vantrix3dAPI* engine = GetVantrix3dAPI();
    // With no object the call returns quietly and opens nothing, so the list must still be empty
    // before the real object is passed.
    engine->edit3DProperties(nullptr);
    EXPECT_TRUE(DlgBase::openDialogs().empty());
    engine->edit3DProperties(station);
    ASSERT_EQ(DlgBase::openDialogs().size(), 1u);
    EXPECT_EQ(DlgBase::openDialogs().front()->GetGraphObject(), station);
}

TEST_F(DlgObjPropertiesTest, KeysOfTheDialogsTableRunTheirCommands) {
    GraphObject* type = GraphObject::create<StationaryObject>(root, nullptr, 4);
    GraphObject* station = GraphObject::create<StationaryObject>(root, type, 0);
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(station);
    ASSERT_NE(dialog, nullptr);
    // The key goes to the dialog itself and not to one of its fields, and must lead to the same
    // change of object as the menu command.
    QTest::keyClick(dialog, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(dialog->GetGraphObject(), type) << "Ctrl+Home goes to the origin";
}

TEST_F(DlgObjPropertiesTest, DeletingTheObjectClosesItsDialogWithoutCallingThePages) {
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    // The dialog is deleted as a result of the deletion below, so a plain pointer could not be
    // tested afterwards.
    QPointer<DlgObjProperties> dialog = DlgObjProperties::openPropertiesDialog(station);
    ASSERT_FALSE(dialog.isNull());
    // A live page would be called on Cancel. Only with this flag does an empty log prove that
    // closing took another way, one that does not let pages restore values in an object that is
    // going away.
    static_cast<RecordingPage*>(dialog->tabArea().page(Kind::transformation))->previewsLive = true;
    log.clear();
    station->deleteObject();
    deleteClosedDialogs();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(log.empty());
}

} // namespace
