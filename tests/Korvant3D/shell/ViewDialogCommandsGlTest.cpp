// The commands of a 3D view window that open the engine's dialogs: on what they open them, and
// when they are enabled.
#include "Korvant3D/dialogs/CameraMarks.h"
#include "Korvant3D/dialogs/DlgAVIRecordSettings.h"
#include "Korvant3D/dialogs/DlgGridSettings.h"
#include "Korvant3D/dialogs/DlgManageCameras.h"
#include "Korvant3D/dialogs/DlgMarkCamera.h"
#include "Korvant3D/dialogs/DlgMultiPaste.h"
#include "Korvant3D/dialogs/DlgObstacleLevels.h"
#include "Korvant3D/dialogs/DlgRename.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/ObjectClipboard.h"
#include "Korvant3D/scene/GraphicsClipboard.h"
#include "Korvant3D/shell/ViewDisplayCommands.h"
#include "Korvant3D/shell/ViewEditCommands.h"
#include "Korvant3D/shell/ViewSimulationCommands.h"
#include "Korvant3D/shell/ZYQ_AVIWindowCapture.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"
#include "tests/support/RecordingFacade.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The open dialogs of the class.
template <class Dialog> std::vector<Dialog*> openOf() {
    // Listed dialogs that are not visible are skipped, so the size of the result counts the
    // dialogs on screen. The pointers own nothing and are stale once deleteClosedDialogs() has
    // removed their dialog.
    std::vector<Dialog*> found;
    for (DlgBase* open : DlgBase::openDialogs())
        if (auto* dialog = dynamic_cast<Dialog*>(open); dialog && dialog->isVisible())
            found.push_back(dialog);
    return found;
}

// Runs the steps on the open dialog of the class once its modal run shows it.
template <class Dialog> void whenModalShows(std::function<void(Dialog*)> steps) {
    // Must be called before the command that opens the dialog: a modal run does not return until
    // the dialog ends, so the steps have to fire from a timer inside its event loop. If the dialog
    // is not visible after 10 ms, the function arms itself again with its own copy of the steps.
    QTimer::singleShot(10, [steps] {
        if (const std::vector<Dialog*> open = openOf<Dialog>(); !open.empty()) {
            steps(open.front());
            return;
        }
        whenModalShows<Dialog>(steps);
    });
}

// The core's object dialogs, recorded as they are asked for, installed while it lives.
class DialogRecorder final : public ObjectDialogWindows {
public:
    // The initializer reads the installed windows before the body replaces them; the other order
    // would save this recorder as its own predecessor.
    DialogRecorder() : previous_(ObjectDialogWindows::installed()) {
        ObjectDialogWindows::install(this);
    }
    // Restoring what was installed before lets recorders nest, provided they end in the reverse
    // order of their creation.
    ~DialogRecorder() override { ObjectDialogWindows::install(previous_); }
    // A copy would restore the previous windows a second time when it is destroyed, so copying is
    // ruled out.
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    // Notes which object was asked for and with which show flag, then reports success without
    // opening a window.
    bool openDialog(NwObj& object, bool show) override {
        opened.push_back({&object, show});
        return true;
    }
    void closeDialog(NwObj&) override {}
    bool hasDialog(const NwObj&) const override { return false; }
    void dialogEvent(NwObj&, int) override {}

    // In the order of the requests. The objects are kept by address, for comparing identity, and
    // are not owned.
    std::vector<std::pair<const NwObj*, bool>> opened;

private:
    ObjectDialogWindows* previous_;
};

// Adds the facade, silenced message boxes and the station's graphic group to the window fixture.
// Its tests may leave dialogs, clipboard content and camera marks behind, because TearDown clears
// them.
class ViewDialogCommandsTest : public ViewWindowTest {
protected:
    // The base goes first, since the last step here reads the station's scene node.
    void SetUp() override {
        ViewWindowTest::SetUp();
        facade.installInLibrary();
        CommandLineOptions::setNoMessageBox(true);
        graphics = getDefaultGraphicGroup(*station->sceneNode());
    }
    // Works from the dialogs inward: they are closed and deleted while the frame, station and
    // views they were opened on still exist, and the base comes last.
    void TearDown() override {
        // Iterates over a copy, because cancelling a dialog may change the list of open ones.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        deleteClosedDialogs();
        // The clipboard and the marks are reached through static calls and would outlive the test.
        // A leftover mark, for example, would enable manageCameraMarks in the test that expects it
        // disabled at first.
        GraphicsClipboard::clear();
        CameraMarks::engine().clear();
        CommandLineOptions::setNoMessageBox(false);
        ViewWindowTest::TearDown();
    }

    // Leads from the station's scene node through its default graphic group to the first graphic
    // in it. The same path without its last step stands for the whole group, which rename refuses.
    // The group must have at least one child.
    KvPath graphicPath() const {
        KvPath path;
        path.append(JtRef<JtNode>(station->sceneNode()));
        path.append(JtRef<JtNode>(graphics));
        path.append(JtRef<JtNode>(graphics->child(0)));
        return path;
    }

    RecordingFacade facade;
    // Points into the station's scene and is not owned; set again by each SetUp.
    KvGraphic* graphics = nullptr;
};

TEST_F(ViewDialogCommandsTest, RenameOpensTheDialogOnTheSelectedObjectOrGraphicOrTheShownObject) {
    // Goes through the three sources of the object to rename: the shown frame when nothing is
    // selected, then a selected object, then a selected graphic. The dialog is not modal, so it
    // can be examined once onCommand has returned.
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    ASSERT_TRUE(window.commandState(ViewEditCommands::rename).enabled) << "no selection";
    ASSERT_TRUE(window.onCommand(ViewEditCommands::rename, false));
    ASSERT_EQ(openOf<DlgRename>().size(), 1u);
    EXPECT_EQ(openOf<DlgRename>().front()->GetGraphObject(), frame);
    EXPECT_EQ(openOf<DlgRename>().front()->newName(), QStringLiteral("Line"));
    // Each case removes its dialog before the next one starts, otherwise the following count of
    // exactly one and the use of front() could meet the old dialog.
    openOf<DlgRename>().front()->OnCancel();
    deleteClosedDialogs();

    view.selectObject(station);
    ASSERT_TRUE(window.commandState(ViewEditCommands::rename).enabled);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::rename, false));
    ASSERT_EQ(openOf<DlgRename>().size(), 1u);
    EXPECT_EQ(openOf<DlgRename>().front()->GetGraphObject(), station);
    EXPECT_EQ(openOf<DlgRename>().front()->nameEdit()->text(), QStringLiteral("Press"));
    openOf<DlgRename>().front()->OnCancel();
    deleteClosedDialogs();

    // The station has to leave the selection first, since rename takes a single object or graphic.
    view.clearSelection();
    ASSERT_TRUE(view.addToSelection(graphicPath()));
    ASSERT_TRUE(window.commandState(ViewEditCommands::rename).enabled) << "the user's graphic";
    ASSERT_TRUE(window.onCommand(ViewEditCommands::rename, false));
    ASSERT_EQ(openOf<DlgRename>().size(), 1u);
    // A graphic is identified by its scene path here, not by a graph object as in the two cases
    // above.
    EXPECT_TRUE(openOf<DlgRename>().front()->scenePath().compare(graphicPath()));
}

TEST_F(ViewDialogCommandsTest, RenameNeedsOneObjectOrOneGraphicOfTheUser) {
    // A second object under the same frame, so that both can be selected in one view.
    GraphObject* second = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    second->setName("Drill");
    frame->addIndexedChild(second, true);
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    view.selectObject(station);
    view.selectObject(second);
    // selectObject extends the selection instead of replacing it. The size is asserted because
    // rename would rightly be enabled if just one object were left.
    ASSERT_EQ(view.selection().size(), 2);
    EXPECT_FALSE(window.commandState(ViewEditCommands::rename).enabled);
    view.clearSelection();
    // Ends at the group, one step short of graphicPath().
    KvPath group;
    group.append(JtRef<JtNode>(station->sceneNode()));
    group.append(JtRef<JtNode>(graphics));
    ASSERT_TRUE(view.addToSelection(group));
    EXPECT_FALSE(window.commandState(ViewEditCommands::rename).enabled) << "a whole group";
    view.clearSelection();
    // The path added next is the one the rename test above accepts; the flag on the group above
    // the graphic is the whole difference.
    graphics->setGraphicFlag(KvGraphic::generated, true);
    ASSERT_TRUE(view.addToSelection(graphicPath()));
    EXPECT_FALSE(window.commandState(ViewEditCommands::rename).enabled) << "a generated one";
}

TEST_F(ViewDialogCommandsTest, AnObjectOfTheCoreIsRenamedByTheCore) {
    // With a core object linked to the station, the command must hand the renaming over. The one
    // counted rename shows that it did; the empty recorder and the missing DlgRename show that no
    // second way was taken as well.
    StatedCoreObject core(0);
    station->linkCoreObject(&core, false);
    const DialogRecorder dialogs;
    CSrcView& window = openWindow(frame);
    window.view()->selectObject(station);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::rename, false));
    EXPECT_EQ(core.renames, 1);
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_TRUE(openOf<DlgRename>().empty());
    // The core object is a local that ends with this test while the station lives on to TearDown,
    // so the link must be taken off here.
    window.view()->clearSelection();
    station->unlinkCoreObject();
}

TEST_F(ViewDialogCommandsTest, MultiplePasteOpensOnTheShownObjectWhenTheClipboardFitsIt) {
    // The table lies in the station but is pasted into the shown frame; the last check makes sure
    // the dialog is opened on the frame and not on the copied object.
    GraphObject* table = GraphObject::create<StationaryObject>(station, nullptr, 4);
    table->setName("Table");
    CSrcView& window = openWindow(frame);
    EXPECT_FALSE(window.commandState(ViewEditCommands::multiplePaste).enabled) << "empty";
    ObjectClipboard::copyToClipboard(table, false);
    // Confirms that the copy arrived in the clipboard belonging to the frame's model, so that a
    // disabled command below could not be blamed on an empty clipboard.
    ASSERT_NE(ObjectClipboard::clipboardOf(frame)->firstChild(), nullptr);
    ASSERT_TRUE(window.commandState(ViewEditCommands::multiplePaste).enabled);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::multiplePaste, false));
    ASSERT_EQ(openOf<DlgMultiPaste>().size(), 1u);
    EXPECT_EQ(openOf<DlgMultiPaste>().front()->GetGraphObject(), frame);
}

TEST_F(ViewDialogCommandsTest, PastingFollowsWhatTheShownObjectTakes) {
    GraphObject* table = GraphObject::create<StationaryObject>(station, nullptr, 4);
    ObjectClipboard::copyToClipboard(table, false);
    // The object held by the clipboard, not the table itself. Linking a core object to this entry
    // is what changes where it may be pasted.
    GraphObject* entry = ObjectClipboard::clipboardOf(frame)->firstChild();
    ASSERT_NE(entry, nullptr);
    // The 3D object of a core object that the core's clipboard holds.
    StatedCoreObject core(0);
    entry->linkCoreObject(&core, false);
    CSrcView& inFrame = openWindow(frame);
    EXPECT_TRUE(inFrame.commandState(ViewEditCommands::multiplePaste).enabled);
    // Both windows ask about the same clipboard content, so their different answers come from the
    // shown object alone.
    CSrcView& inStation = openWindow(station);
    EXPECT_FALSE(inStation.commandState(ViewEditCommands::multiplePaste).enabled)
        << "an object of the core goes into frames and folders only";
    // Without its core object the same entry is an ordinary 3D object again, and the station takes
    // it.
    entry->unlinkCoreObject();
    EXPECT_TRUE(inStation.commandState(ViewEditCommands::multiplePaste).enabled);
    // Leaves no object to paste, as the next line asserts. Otherwise the table could keep the
    // command enabled and hide what the graphics clipboard does.
    ObjectClipboard::beginClipboardTransfer(nullptr);
    ASSERT_FALSE(inStation.commandState(ViewEditCommands::multiplePaste).enabled);

    ASSERT_TRUE(GraphicsClipboard::copyPickedGraphic(graphicPath(), nullptr));
    EXPECT_TRUE(inStation.commandState(ViewEditCommands::multiplePaste).enabled);
    // Set after the copy, on the station's group that would receive the graphic: the clipboard is
    // still filled, but the target no longer takes it.
    graphics->setGraphicFlag(KvGraphic::generated, true);
    EXPECT_FALSE(inStation.commandState(ViewEditCommands::multiplePaste).enabled)
        << "graphics need a group of the user's";
}

TEST_F(ViewDialogCommandsTest, GridSettingsOpenOnceForTheModelsGrid) {
    CSrcView& window = openWindow(frame);
    ASSERT_TRUE(window.commandState(ViewDisplayCommands::gridSettings).enabled);
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::gridSettings, false));
    DlgGridSettings* open = DlgGridSettings::openInstance();
    ASSERT_NE(open, nullptr);
    // The repeated command still reports success, but it must find the open dialog again. The
    // pointer comparison rules out a replacement, the count a second window.
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::gridSettings, false));
    EXPECT_EQ(DlgGridSettings::openInstance(), open);
    EXPECT_EQ(openOf<DlgGridSettings>().size(), 1u);
}

// The ribbon and the menus reach the window's commands through its actions.
TEST_F(ViewDialogCommandsTest, TheRibbonsGridSettingsOpenTheDialogThroughTheWindowsAction) {
    CSrcView& window = openWindow(frame);
    // Brings the actions up to date with the command states before one is looked up and its
    // enabled state is read.
    window.updateCommandActions();
    // An action carries its command number in decimal digits as its object name. The search stops
    // at direct children, so an action of a nested widget is not picked up.
    auto* action = window.findChild<QAction*>(QString::number(ViewDisplayCommands::gridSettings),
                                              Qt::FindDirectChildrenOnly);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_NE(DlgGridSettings::openInstance(), nullptr);
}

TEST_F(ViewDialogCommandsTest, MarkingTheCameraProposesTheShownFrameAndKeepsTheMark) {
    CSrcView& window = openWindow(frame);
    CSrcView& other = openWindow(station);
    // Makes the station's view the current one on purpose. A proposal taken from the current view
    // instead of the commanded window would read "Press".
    OptViewList::makeCurrent(other.view());
    ASSERT_TRUE(window.commandState(ViewDisplayCommands::markCamera).enabled);
    EXPECT_FALSE(window.commandState(ViewDisplayCommands::manageCameraMarks).enabled)
        << "no mark yet";
    QString proposed;
    // Queued before the command, which blocks until the dialog ends. The lambda may therefore
    // write to the local by reference, and its OnOK() is what lets onCommand return.
    whenModalShows<DlgMarkCamera>([&proposed](DlgMarkCamera* dialog) {
        proposed = dialog->nameEdit()->text();
        dialog->OnOK();
    });
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::markCamera, false));
    EXPECT_EQ(proposed, QStringLiteral("Line")) << "this window's frame, not the other one's";
    ASSERT_EQ(CameraMarks::engine().count(), 1);
    EXPECT_EQ(CameraMarks::engine().entries().front().name, "Line");

    ASSERT_TRUE(window.commandState(ViewDisplayCommands::manageCameraMarks).enabled);
    // This dialog is not modal, so no queued steps are needed; it comes up with the only mark, row
    // 0, selected.
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::manageCameraMarks, false));
    ASSERT_EQ(openOf<DlgManageCameras>().size(), 1u);
    EXPECT_EQ(openOf<DlgManageCameras>().front()->selectedRow(), 0);
}

TEST_F(ViewDialogCommandsTest, ACameraMarkIsAppliedToThisWindowsView) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    // addMark gets a name but no view, so the view to be marked is made current beforehand.
    OptViewList::makeCurrent(&view);
    ASSERT_TRUE(CameraMarks::engine().addMark("Above"));
    const auto eye = view.eye();
    // Moves the camera away from the marked place, so that the command has something to restore.
    view.setEye({5, 5, 40});
    view.applyCamera();
    ASSERT_TRUE(window.commandState(ViewDisplayCommands::firstCameraMark).enabled);
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::firstCameraMark, false));
    EXPECT_NEAR(view.eye().x, eye.x, 1e-6);
    EXPECT_NEAR(view.eye().z, eye.z, 1e-6);
}

TEST_F(ViewDialogCommandsTest, CameraMarksWaitOutsideThePlanningView) {
    CSrcView& window = openWindow(station);
    OptViewList::makeCurrent(window.view());
    // With a mark in the list, the planning projection is the one reason left for the commands to
    // be disabled.
    ASSERT_TRUE(CameraMarks::engine().addMark("Above"));
    window.view()->setProjection(OptView::planning);
    for (unsigned command :
         {ViewDisplayCommands::markCamera, ViewDisplayCommands::manageCameraMarks,
          ViewDisplayCommands::firstCameraMark, ViewDisplayCommands::lastCameraMark})
        EXPECT_FALSE(window.commandState(command).enabled) << command;
}

TEST_F(ViewDialogCommandsTest, VideoSettingsOpenOnceWithTheDefaultFile) {
    CSrcView& window = openWindow(frame);
    ASSERT_TRUE(window.commandState(ViewSimulationCommands::videoSettings).enabled);
    ASSERT_TRUE(window.onCommand(ViewSimulationCommands::videoSettings, false));
    DlgAVIRecordSettings* open = DlgAVIRecordSettings::openInstance();
    ASSERT_NE(open, nullptr);
    // The settings belong to the application, not to the window; the dialog's file field must show
    // the very text stored there.
    const std::u16string file = ZYQ_AVIWindowCapture::application().outputFile;
    EXPECT_TRUE(file.ends_with(u"default.avi"));
    EXPECT_EQ(open->fileEdit()->text().toStdU16String(), file);
    ASSERT_TRUE(window.onCommand(ViewSimulationCommands::videoSettings, false));
    EXPECT_EQ(DlgAVIRecordSettings::openInstance(), open);
}

TEST_F(ViewDialogCommandsTest, HidingTheObstaclesClosesTheirLevelsDialog) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::showObstacles, false));
    ASSERT_TRUE(view.obstaclesShown());
    EXPECT_TRUE(openOf<DlgObstacleLevels>().empty()) << "one level needs no choice";
    // Built by hand with two levels, because the scene of this fixture has one and the command
    // opens no dialog for that.
    auto* dialog = new DlgObstacleLevels(view, {0.0f, 2.5f});
    ASSERT_TRUE(dialog->Create());
    dialog->show();
    // The command toggles: this second run hides the obstacles and closes the dialog with them.
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::showObstacles, false));
    // Closed dialogs are deleted before the checks, which look at the general list of dialogs and
    // at the class's own list.
    deleteClosedDialogs();
    EXPECT_FALSE(view.obstaclesShown());
    EXPECT_TRUE(openOf<DlgObstacleLevels>().empty());
    EXPECT_TRUE(DlgObstacleLevels::openLevelDialogs().empty());
}

} // namespace
