/*
 * Drives frames through real Qt widgets and compares what the core keeps with what the window
 * shows. A Shell stands in for the main window; the base fixture installs it and puts one frame
 * into the model, and the derived fixtures add child frames with an open window, then a second
 * window for drops. Input arrives as Qt events or as command numbers through the VantrixAPI
 * facade; results are read from the frame, its window record, the queue of pending calls or the
 * pixels. Modal dialogs are answered by a zero timer queued before the call that opens them.
 */
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/displays/NwDropDownList.h"
#include "KorvantCore/displays/ui/DropDownListBox.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/frames/ui/DragDropMime.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/CNetworkFrame.h"
#include "KorvantUI/framework/CNetworkView.h"
#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/CPopupMenuToolBar.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/RibbonButtonSource.h"
#include "KorvantUI/framework/ZYQ_ToolTipWnd.h"
#include "KorvantUI/tooldialogs/CMenuDefinitionDialog.h"
#include "KorvantUI/tooldialogs/ShiftCalendarDlg.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/GenericRibbon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QEvent>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A main window with its MDI area that records the ribbon's registrations.
class Shell : public IFrameWindowViewers {
public:
    // setCentralWidget hands the raw area to the window, which deletes it with its other children.
    // The window is sized and shown here so that the views inside it get a real size: the painting
    // tests read pixels as far out as x = 300.
    Shell() {
        window.setCentralWidget(area);
        area->setViewMode(QMdiArea::TabbedView);
        window.resize(900, 700);
        window.show();
    }
    QWidget* mainWindow() override { return &window; }
    // The main program's ribbon: a plain widget unless a test gives one with buttons.
    RibbonBar* GetRibbonBar() override { return reinterpret_cast<RibbonBar*>(ribbon); }
    // The kinds are kept in call order, so a test can tell which ribbon context was registered and
    // that it happened once. The true result reports success to the caller; the other arguments
    // are not looked at.
    bool RegisterChildWindow(Window*, int kind, const void*, const MenuCommand*, int) override {
        registeredKinds.push_back(kind);
        return true;
    }
    bool RegisterChildCallback(Window*, CategoryCallback, void*) override { return true; }

    QMainWindow window;
    // Starts as the window itself, so GetRibbonBar() gives a non-null pointer. A widget that a
    // test puts here has to be replaced before it is destroyed.
    QWidget* ribbon = &window;
    QMdiArea* area = new QMdiArea;
    std::vector<int> registeredKinds;
};

// The common ground of the window tests: one empty frame in a loaded model, and a shell that the
// core and the dialogs reach through static registrations. Those hold plain pointers, so they are
// set and cleared around each test.
class FrameWindowTest : public BoxesOff {
protected:
    // The order matters: the classes are registered and the Qt application exists before the first
    // widget is made, and the shell is known to both the dialogs and the viewers before a frame
    // opens. The model counts as loaded last, once the frame has its place in it.
    void SetUp() override {
        BoxesOff::SetUp();
        // Registration holds for the whole process, so later tests find it started and skip it.
        if (!CoreRegistration::started())
            CoreRegistration::start();
        ASSERT_TRUE(UiApplication::ensure());
        DialogIF::Initialize(VantrixAPI::Vantrix());
        shell = std::make_unique<Shell>();
        DialogIF::setShellServices(shell.get());
        IFrameWindowViewers::install(shell.get());
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        // Folder and name give the path that the tests expect, .Models.Frame in the caption and
        // .Models.Frame.Hall in a dragged text. The frame gets its place in the tree through
        // adopt.
        auto* models = new NwObjFolder("Models", false);
        Palete::modelPalette()->rootFolder()->appendChild(models);
        frame = new Network(nullptr, NwObj::modeDerive);
        frame->setName("Frame", 4);
        ASSERT_TRUE(models->adopt(frame, false));
        Palete::setModelState(Palete::modelLoaded);
    }
    // The windows go first, while their frames still live, because a closing window makes its
    // frame drop the window record. Pending events are handled before the model is cleared, and
    // the static pointers are reset before the shell they point to is freed.
    void TearDown() override {
        shell->area->closeAllSubWindows();
        QApplication::processEvents();
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
        ModelState::clearPath();
        IFrameWindowViewers::install(nullptr);
        DialogIF::setShellServices(nullptr);
        shell.reset();
        BoxesOff::TearDown();
    }
    // Takes the active subwindow, which is the one opened last. The cast gives null when no
    // subwindow is active or the active one has another class, so the tests check the result
    // before they use it.
    CNetworkFrame* openedWindow() const {
        return dynamic_cast<CNetworkFrame*>(shell->area->activeSubWindow());
    }
    // Grabbing renders the viewport through its paint event, so the pixels come from the frame's
    // painting and do not depend on what covers the window on the screen.
    static QImage shown(CNetworkFrame* window) {
        return window->view()->viewport()->grab().toImage();
    }

    std::unique_ptr<Shell> shell;
    Network* frame = nullptr;
};

// Opens an empty frame and follows the effects one after another: the subwindow, the record the
// core keeps for it, a single ribbon registration, the caption with the frame's path and at last
// the painted background.
TEST_F(FrameWindowTest, AFrameOpensInTheMdiAreaPaintedByTheCore) {
    ASSERT_TRUE(frame->openDialog(false));
    CNetworkFrame* window = openedWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(frame->windowRecord(), nullptr) << "the view reported its creation";
    EXPECT_EQ(shell->registeredKinds, std::vector<int>{CNetworkFrame::s_nRibbonContextID});
    EXPECT_EQ(window->GetFrameText(), ".Models.Frame");
    EXPECT_EQ(frame->getTitleColor(), Network::activeTitleColor);
    const QImage pixels = shown(window);
    ASSERT_GT(pixels.width(), 310);
    ASSERT_GT(pixels.height(), 310);
    // Nothing in the frame: its content is empty, so only the axes' cross would show where
    // there is content; the view's background is the frame's white.
    EXPECT_EQ(pixels.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}

// Covers the way a change reaches the screen: the changed area is marked as a rectangle, and one
// pass of the pump repaints it and empties the mark.
TEST_F(FrameWindowTest, ThePumpRepaintsWhatChangedInTheWindow) {
    auto graphics = std::make_unique<NwGraphicBaseContainer>();
    // The rectangle gives the frame content, without which the axes would not show. At 400 by 400
    // it reaches past the red line expected at x = 300.
    graphics->appendElement(std::make_unique<NwRectGraphic>(0, 0, 400, 400, 0));
    frame->setGraphics(std::move(graphics));
    ASSERT_TRUE(frame->openDialog(false));
    CNetworkFrame* window = openedWindow();
    ASSERT_NE(window, nullptr);
    QImage pixels = shown(window);
    EXPECT_EQ(pixels.pixel(300, 100) & 0xFFFFFF, 0xFF0000u) << "the red axes at x = 300";
    EXPECT_EQ(pixels.pixel(100, 100) & 0xFFFFFF, 0xFFFFFFu);

    // The new container starts as a copy of the frame's graphics, so the white background stays
    // and the fill comes after it as the last element, painted on top.
    auto blue = std::make_unique<NwGraphicBaseContainer>(*frame->graphics());
    auto fill = std::make_unique<NwRectGraphic>(50, 50, 20, 20, -1);
    // The core's colours hold blue in the high byte, 0xBBGGRR, while QImage gives 0xRRGGBB: the
    // 0xFF0000 set here is read back below as 0x0000FF.
    fill->setColor(0xFF0000);
    blue->appendElement(std::move(fill));
    frame->setGraphics(std::move(blue));
    // Marks 21 by 21 pixels from (50, 50), one more than the fill's 20 in each direction, so its
    // far edge at 70 is covered too. The pixel read later, (60, 60), lies in the middle.
    frame->addToUpdateRect(50, 50, 21, 21);
    SimulationPump::pass();
    EXPECT_EQ(frame->windowRecord()->pendingUpdate.width, 0) << "consumed by the pass";
    pixels = shown(window);
    EXPECT_EQ(pixels.pixel(60, 60) & 0xFFFFFF, 0x0000FFu) << "blue, as 0xRRGGBB";
}

// After the close the frame must have dropped its record and the count of open windows must be
// back at zero, or the core would go on reaching for a view that is gone. The position outlives
// the window, since the frame itself keeps it and not the record.
TEST_F(FrameWindowTest, ClosingTheWindowAsksTheCoreWhichKeepsItsPlace) {
    ASSERT_TRUE(frame->openDialog(false));
    CNetworkFrame* window = openedWindow();
    ASSERT_NE(window, nullptr);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(frame->windowRecord(), nullptr);
    EXPECT_EQ(Network::openWindowCount(), 0);
    ASSERT_TRUE(frame->dialogPosition().has_value());
}

// Runs the same command twice, once confirmed and once cancelled. The first answer must make Night
// the frame's calendar and mark it as the frame's own; the second must leave Night in place
// although Day was typed.
TEST_F(FrameWindowTest, SelectShiftCalendarAsksInTheDialogAndTheFrameTakesTheAnswer) {
    for (const char* name : {"Day", "Night"}) {
        auto* calendar = new NwShift(nullptr, NwObj::modeDerive);
        calendar->setName(name, 4);
        ASSERT_TRUE(frame->insertChild(calendar, false)) << name;
    }
    // The test frees the path right after handing it over, so the Day that the dialog shows later
    // has to come from what the frame kept for itself.
    PathVar* day = PathVar::createTyped("Day");
    frame->setShiftControl(day, true);
    PathVar::destroy(day);
    ASSERT_TRUE(frame->openDialog(false));
    CNetworkFrame* window = openedWindow();
    ASSERT_NE(window, nullptr);

    // The user sees the frame's own calendar, types another one and confirms, then opens the
    // dialog again and cancels it after typing the first one back.
    std::vector<std::pair<QString, bool>> shown;
    // Runs inside the dialog's event loop and notes what the field shows before typing into it. A
    // modal dialog of another class is rejected, because the command that opened it would
    // otherwise not return and the test would hang.
    auto answer = [&shown](bool confirm) {
        CBaseDialog* modal = CBaseDialog::lastModalDialog();
        auto* dialog = dynamic_cast<ShiftCalendarDlg*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "no shift calendar dialog";
            if (modal)
                modal->reject();
            return;
        }
        shown.emplace_back(dialog->calendarField().field().text(),
                           dialog->calendarField().GetChangeFlag());
        EXPECT_EQ(std::string(dialog->calendarField().field().getObjFilter()), "NwShift");
        DialogDriving::retype(dialog->calendarField(), confirm ? "Night" : "Day");
        QTest::mouseClick(
            dialog->control(confirm ? ShiftCalendarDlg::okId : ShiftCalendarDlg::cancelId),
            Qt::LeftButton);
    };
    VantrixAPI* facade = VantrixAPI::Vantrix();
    // The command blocks until its dialog is closed, so the answer has to be queued first; the
    // zero timer fires once the dialog's own loop runs. The captured locals are still alive then,
    // as the command has not returned.
    QTimer::singleShot(0, [&] { answer(true); });
    EXPECT_TRUE(facade->OnNetworkCommand(window->inqObjLink(), 34326, false));
    ASSERT_NE(frame->shiftCalendar(), nullptr);
    EXPECT_EQ(std::string(frame->shiftCalendar()->getName()), "Night");
    EXPECT_TRUE(frame->owns(Network::ownShiftCtrl));

    QTimer::singleShot(0, [&] { answer(false); });
    EXPECT_TRUE(facade->OnNetworkCommand(window->inqObjLink(), 34326, false));
    ASSERT_NE(frame->shiftCalendar(), nullptr) << "cancelled";
    EXPECT_EQ(std::string(frame->shiftCalendar()->getName()), "Night");
    // The change flag is set at both openings, as the frame has a calendar of its own each time.
    // The second opening already shows the Night that the first one confirmed.
    EXPECT_EQ(shown, (std::vector<std::pair<QString, bool>>{{"Day", true}, {"Night", true}}));
}

// The rows as the definition dialog shows them: text and method path, up to the last filled.
std::vector<std::pair<QString, QString>> shownRows(CMenuDefinitionDialog& dialog) {
    std::vector<std::pair<QString, QString>> rows;
    for (int row = 0; row < CMenuDefinitionDialog::rows; ++row)
        rows.emplace_back(dialog.textField(row).text(), dialog.methodField(row).field().text());
    // Trims from the end, so a blank row between filled ones stays in the list. A row with a
    // method path but no text differs from the empty pair and stops the trimming.
    while (!rows.empty() && rows.back() == std::pair<QString, QString>{})
        rows.pop_back();
    return rows;
}

// Answers the definition dialog that the frame command opens with the user's edits.
void answerMenuDefinition(const std::function<void(CMenuDefinitionDialog&)>& user) {
    // The function is captured by value: this helper returns before the timer fires, and a
    // reference to the caller's temporary would no longer be valid by then.
    QTimer::singleShot(0, [user] {
        auto* dialog = dynamic_cast<CMenuDefinitionDialog*>(CBaseDialog::lastModalDialog());
        if (!dialog) {
            ADD_FAILURE() << "no menu definition dialog";
            // Closing a dialog of another class lets the blocked command return, so the test fails
            // instead of waiting.
            if (CBaseDialog* modal = CBaseDialog::lastModalDialog())
                modal->reject();
            return;
        }
        user(*dialog);
    });
}

// A derived frame uses its origin's menu until the dialog is confirmed. Then it gets a copy of its
// own, while the origin keeps its three entries and its title. A later cancelled dialog leaves
// that copy as it was.
TEST_F(FrameWindowTest, ConfigureRibbonTabEditsAnOwnCopyOfTheUserMenuInItsDialog) {
    auto menu = std::make_unique<UserMenu>();
    menu->setTitle(u"Tools");
    menu->setActive(true);
    menu->addEntry(u"Start", "start");
    menu->addEntry(u"-", "");
    menu->addEntry(u"Stop", "stop");
    frame->setUserMenu(std::move(menu));
    auto* derived = static_cast<Network*>(NwObj::cloneAndRepair(frame, NwObj::modeDerive));
    derived->setName("Derived", 4);
    ASSERT_TRUE(frame->getLocation()->adopt(derived, false));
    // Equal pointers, and not just equal contents, prove the sharing; unequal ones after the edit
    // prove that a copy was made.
    ASSERT_EQ(derived->userMenu(), frame->userMenu()) << "shared until changed";

    // The user sees the menu, drops the separator, adds an entry and clears the title and the
    // Active state.
    answerMenuDefinition([](CMenuDefinitionDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Configure Commands");
        EXPECT_TRUE(dialog.isTitleVisible());
        EXPECT_EQ(dialog.titleField().text(), "Tools");
        EXPECT_TRUE(dialog.activeBox().isChecked());
        EXPECT_EQ(shownRows(dialog), (std::vector<std::pair<QString, QString>>{
                                         {"Start", "start"}, {"-", ""}, {"Stop", "stop"}}));
        // Row 1 loses its text and with it its entry, and row 5 is filled although rows 3 and 4
        // are blank. The result closes the gaps, so Start, Stop and Reset follow one another, and
        // the blanks around reset are cut off.
        dialog.textField(1).clear();
        dialog.textField(5).setText("Reset");
        dialog.methodField(5).field().setText("  reset ");
        dialog.titleField().clear();
        dialog.activeBox().setChecked(false);
        QTest::mouseClick(dialog.control(CMenuDefinitionDialog::okId), Qt::LeftButton);
    });
    EXPECT_TRUE(derived->onNetworkCommand(Network::configureUserMenuCommand, false, false, false));
    ASSERT_NE(derived->userMenu(), frame->userMenu());
    EXPECT_TRUE(derived->owns(Network::ownUserMenu));
    const UserMenu& edited = *derived->userMenu();
    EXPECT_EQ(edited.entries(), (std::vector<BaseMenu::Entry>{
                                    {u"Start", "start"}, {u"Stop", "stop"}, {u"Reset", "reset"}}));
    EXPECT_FALSE(edited.isActive());
    // A cleared title field gives a menu without a title, which is not the same as a title with an
    // empty text.
    EXPECT_FALSE(edited.title().has_value());
    EXPECT_EQ(frame->userMenu()->entries().size(), 3u) << "the origin keeps its own";
    EXPECT_EQ(frame->userMenu()->title(), std::u16string(u"Tools"));

    // Cancelled, the typing reaches nothing.
    answerMenuDefinition([](CMenuDefinitionDialog& dialog) {
        dialog.textField(0).setText("Changed");
        dialog.activeBox().setChecked(true);
        QTest::mouseClick(dialog.control(CMenuDefinitionDialog::cancelId), Qt::LeftButton);
    });
    EXPECT_TRUE(derived->onNetworkCommand(Network::configureUserMenuCommand, false, false, false));
    EXPECT_EQ(derived->userMenu()->entries().front().text, u"Start");
    EXPECT_FALSE(derived->userMenu()->isActive());
}

// The context menu has no title, so the dialog hides the field and its label, and a frame without
// a menu starts from blank rows. Confirming makes the menu and marks it as the frame's own.
TEST_F(FrameWindowTest, ConfigureContextMenuMakesAMenuWithoutTitleForAFrameWithNone) {
    ASSERT_EQ(frame->contextMenu(), nullptr);
    answerMenuDefinition([this](CMenuDefinitionDialog& dialog) {
        EXPECT_FALSE(dialog.isTitleVisible());
        EXPECT_TRUE(dialog.titleField().isHidden());
        EXPECT_TRUE(dialog.control(CMenuDefinitionDialog::titleLabelId)->isHidden());
        EXPECT_FALSE(dialog.activeBox().isChecked());
        EXPECT_TRUE(shownRows(dialog).empty());
        // The method paths are checked from the frame.
        EXPECT_EQ(dialog.methodField(0).field().getObjLink(), frame->getAlreadyCreatedObjLink());
        EXPECT_EQ(dialog.methodField(14).field().getMethodType(),
                  CMenuDefinitionDialog::methodKind);
        dialog.activeBox().setChecked(true);
        // Row 14 lies far down the dialog, yet its entry becomes the menu's first and sole one:
        // the rows before it give none, not even row 3, which has a method path but no text.
        dialog.textField(14).setText("Last");
        dialog.methodField(14).field().setText("last");
        dialog.methodField(3).field().setText("without text");
        QTest::mouseClick(dialog.control(CMenuDefinitionDialog::okId), Qt::LeftButton);
    });
    EXPECT_TRUE(frame->onNetworkCommand(Network::configureContextMenuCommand, false, false, false));
    ASSERT_NE(frame->contextMenu(), nullptr);
    EXPECT_TRUE(frame->owns(Network::ownContextMenu));
    EXPECT_TRUE(frame->contextMenu()->isActive());
    EXPECT_EQ(frame->contextMenu()->entries(), (std::vector<BaseMenu::Entry>{{u"Last", "last"}}))
        << "a row without text adds nothing";
}

// Each command goes one step along the table: from 1 up to 1.25, then down over 1 to 0.75. The
// record holds 1.25 as a fraction with denominator 4, that is 5/4, and the caption shows it as
// 125%.
TEST_F(FrameWindowTest, ZoomCommandsStepAlongTheTableAndShowInTheCaption) {
    ASSERT_TRUE(frame->openDialog(false));
    CNetworkFrame* window = openedWindow();
    ASSERT_NE(window, nullptr);
    VantrixAPI* facade = VantrixAPI::Vantrix();
    ObjLink* link = window->inqObjLink();
    EXPECT_TRUE(facade->OnNetworkCommand(link, Network::zoomInCommand, false));
    EXPECT_EQ(frame->zoom(), 1.25f);
    EXPECT_EQ(frame->windowRecord()->zoomDenominator, 4);
    EXPECT_EQ(window->GetFrameText(), ".Models.Frame  (125%)");
    EXPECT_TRUE(facade->OnNetworkCommand(link, Network::zoomOutCommand, false));
    EXPECT_TRUE(facade->OnNetworkCommand(link, Network::zoomOutCommand, false));
    EXPECT_EQ(frame->zoom(), 0.75f);
    EXPECT_TRUE(facade->IsNetworkFlagSet(link, 12)) << "zoom in possible";
    // A number the frame does not handle must come back as false, so that the caller can tell it
    // from a command that was carried out.
    EXPECT_FALSE(facade->OnNetworkCommand(link, 1, false)) << "not a frame command";
}

// Asks three windows for the same commands: one on the frame itself, one on a frame derived from
// it and one on no object. The states must follow the object behind the link.
TEST_F(FrameWindowTest, CommandStatesFollowTheFrameItsOriginAndTheRun) {
    auto* derived = static_cast<Network*>(NwObj::cloneAndRepair(frame, NwObj::modeDerive));
    derived->setName("Derived", 4);
    ASSERT_TRUE(frame->getLocation()->adopt(derived, false));
    VantrixAPI* facade = VantrixAPI::Vantrix();
    // The windows are built directly on their links, without openDialog, because the states asked
    // for here do not need a shown window. The one on a null object must still give an answer for
    // each command.
    CNetworkFrame ofClass(facade->GetObjLink(frame));
    CNetworkFrame ofDerived(facade->GetObjLink(derived));
    CNetworkFrame ofNothing(facade->GetObjLink(static_cast<NwObj*>(nullptr)));
    using State = CViewChildFrame::CommandState;
    struct Case {
        const char* what;
        unsigned command;
        State ofClass;
        State ofDerived;
        State ofNothing;
    };
    // The first value tells whether the command is enabled. Opening the origin needs one, so it is
    // on for the derived frame alone, and the user-defined ribbon tab is the reverse. Merge,
    // exchange and start or stop stay enabled without an object, as does a number without a rule
    // of its own.
    const Case cases[] = {
        {"open origin", 34153, {false, false}, {true, false}, {false, false}},
        {"open class", 34155, {false, false}, {true, false}, {false, false}},
        {"inherit view options", 34203, {false, false}, {true, true}, {false, false}},
        {"the user-defined ribbon tab", 34184, {true, false}, {false, false}, {false, false}},
        {"merge", 34210, {true, true}, {true, true}, {true, false}},
        {"exchange", 34211, {true, false}, {true, false}, {true, false}},
        {"start or stop", 34218, {true, false}, {true, false}, {true, false}},
        {"select all", 34555, {true, false}, {true, false}, {false, false}},
        {"open the controller", 34216, {true, false}, {true, false}, {false, false}},
        {"real time", 33206, {true, false}, {true, false}, {false, false}},
        {"zoom in", 34181, {true, false}, {true, false}, {false, false}},
        {"a command without rule", 34606, {true, false}, {true, false}, {true, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ofClass.commandState(c.command), c.ofClass) << c.what;
        EXPECT_EQ(ofDerived.commandState(c.command), c.ofDerived) << c.what;
        EXPECT_EQ(ofNothing.commandState(c.command), c.ofNothing) << c.what;
    }
}

// Editing in the window: the view's own mouse and key events reach the frame.
class FrameEditingTest : public FrameWindowTest {
protected:
    // The base set-up makes the frame that the children go into, so it has to run first. Both
    // children are in place before the window opens, and the view takes the focus as it would have
    // it while a user works there.
    void SetUp() override {
        FrameWindowTest::SetUp();
        hall = child("Hall", 100, 100);
        store = child("Store", 300, 100);
        ASSERT_TRUE(frame->openDialog(false));
        window = openedWindow();
        ASSERT_NE(window, nullptr);
        window->view()->setFocus();
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. The position is set once the object lies in its frame.
    Network* child(const char* name, std::int32_t x, std::int32_t y) {
        auto* made = new Network(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        EXPECT_TRUE(frame->insertChild(made, false));
        made->setPosition(x, y, false, true);
        return made;
    }
    // The middle of the icon hits the object whatever the icon's size. The tests use it as a
    // position in the viewport, which holds while the view is neither scrolled nor zoomed. An
    // object without an icon rectangle would make value() throw.
    static QPoint inside(const NwObj& object) {
        const NwObj::Rect icon = object.getIconRect(true).value();
        return {(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    }
    QWidget* viewport() const { return window->view()->viewport(); }
    // Qt's test moves carry no held button: the drag sends its own events.
    void moveHeld(QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        // No button causes a move, hence NoButton; the held left button is passed as the state,
        // and that is what tells a drag from a plain move.
        QMouseEvent move(QEvent::MouseMove, to, viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, modifiers);
        QApplication::sendEvent(viewport(), &move);
    }
    // Leaves the button down, so a test can look at the running drag before it releases the button
    // or presses Escape. The first move goes 20 pixels both ways, enough for the press to count as
    // a drag; the second reaches the target.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
        moveHeld(from + QPoint(20, 20));
        moveHeld(to);
    }
    bool selected(const NwObj* object) const { return object->hasFlag(NwObj::flagSelected); }

    CNetworkFrame* window = nullptr;
    Network* hall = nullptr;
    Network* store = nullptr;
};

// A plain click replaces the selection and Shift extends it. The last click at (200, 300) lies
// away from both icons, which stand at (100, 100) and (300, 100).
TEST_F(FrameEditingTest, AClickSelectsTheObjectAndShiftAddsTheNextOne) {
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, inside(*hall));
    EXPECT_TRUE(selected(hall));
    EXPECT_FALSE(selected(store));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, inside(*store));
    EXPECT_TRUE(selected(hall));
    EXPECT_TRUE(selected(store));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_FALSE(selected(hall) || selected(store)) << "a click on empty space deselects";
}

TEST_F(FrameEditingTest, AClickOnADropDownListOpensItsChoiceOverItInTheViewWhereOneIsChosen) {
    auto* list = new NwDropDownList(nullptr, NwObj::modeDerive);
    list->setName("Choice", 4);
    ASSERT_TRUE(frame->insertChild(list, false));
    list->setClass(false);
    list->setPosition(100, 250, false, true);
    list->setItems({"red", "green", "blue"});
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, inside(*list));
    // The search starts at the viewport because the box has to be a child of this frame's view.
    // Null would mean that the click opened nothing or opened it elsewhere.
    auto* box = viewport()->findChild<DropDownListBox*>();
    ASSERT_NE(box, nullptr) << "the choice opens in the frame's view";
    ASSERT_EQ(box->count(), 3);
    // The face of 80 by 20 pixels at (100, 250): the box stands on its bottom.
    EXPECT_EQ(box->x(), 100);
    EXPECT_EQ(box->width(), 80);
    // QRect's bottom is the last row of pixels inside it: 250 + 20 - 1 = 269.
    EXPECT_EQ(box->geometry().bottom(), 269);
    // The keys go to the popup's own view, which holds the entries. Two steps down from the first
    // entry reach blue, the third, and the list's value counts from 1, so Return leaves 3.
    QAbstractItemView* entries = box->view();
    QTest::keyClick(entries, Qt::Key_Down);
    QTest::keyClick(entries, Qt::Key_Down);
    QTest::keyClick(entries, Qt::Key_Return);
    EXPECT_EQ(list->value(), 3);
    // The box is deleted through a posted event. No event loop runs here to handle it, so the
    // pending deletions are sent by hand before the search is repeated.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewport()->findChild<DropDownListBox*>(), nullptr) << "the box goes";
}

// Covers three cases: an object with a Tooltip attribute shows its name with a colon and then the
// text, one without shows its bare name, and empty space takes away what was shown before.
TEST_F(FrameEditingTest, ThePointerRestingOnAnObjectShowsItsHoverTextBelowIt) {
    std::unique_ptr<FreeAttr> tip = hall->newAttribute("Tooltip", FreeAttr::typeString);
    ASSERT_TRUE(tip->setFromText("Two cranes"));
    hall->insertAttribute(std::move(tip), -1);
    // Sends the tooltip event directly, so the test need not wait for Qt's hover delay.
    const auto rest = [this](QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, viewport()->mapToGlobal(at));
        QApplication::sendEvent(viewport(), &help);
    };
    rest(inside(*hall));
    ZYQ_ToolTipWnd* shown = ZYQ_ToolTipWnd::current();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->lines(), (QStringList{"Hall:", "Two cranes"}));
    const QPoint below =
        viewport()->mapToGlobal(inside(*hall) + QPoint(0, CNetworkView::tooltipOffsetY));
    EXPECT_EQ(shown->geometry().topLeft(), below);
    rest(inside(*store));
    ASSERT_NE(ZYQ_ToolTipWnd::current(), nullptr);
    EXPECT_EQ(ZYQ_ToolTipWnd::current()->lines(), QStringList{"Store"});
    rest(QPoint(200, 300));
    EXPECT_EQ(ZYQ_ToolTipWnd::current(), nullptr) << "nothing over empty space";
}

// The first band starts above and left of the hall and ends 5 pixels past its icon, so it encloses
// the hall but not the store at x = 300. The second reaches (600, 400) and would enclose both; the
// store left unselected after the release shows that Escape ended it, and the hall keeps the
// selection it had.
TEST_F(FrameEditingTest, ABandSelectsTheEnclosedObjectsAndEscapeEndsIt) {
    const NwObj::Rect icon = hall->getIconRect(true).value();
    const QPoint beyondHall(icon.right + 5, icon.bottom + 5);
    drag(QPoint(60, 60), beyondHall);
    ASSERT_NE(MouseGrab::current(), nullptr) << "the drag from empty space started a band";
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, beyondHall);
    EXPECT_TRUE(selected(hall));
    EXPECT_FALSE(selected(store)) << "the band did not reach it";

    drag(QPoint(60, 60), QPoint(600, 400));
    QTest::keyClick(window->view(), Qt::Key_Escape);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, QPoint(600, 400));
    EXPECT_TRUE(selected(hall));
    EXPECT_FALSE(selected(store)) << "Escape ended the band before it selected";
}

TEST_F(FrameEditingTest, CtrlShiftAndADragFromAnIconsCornerStretchesItInTheWindow) {
    // Starts from the unit matrix, so the values read after the drag are the stretch factors
    // themselves: index 0 across and index 3 down.
    hall->setIconPlacement({1, 0, 0, 1});
    const NwObj::Rect icon = hall->getIconRect(true).value();
    // The press lies 2 pixels inside the lower right corner. The target lies two icon widths from
    // the left edge at the old height, so the icon should double in width alone. The small
    // distance between pressed point and corner is why the factors are compared within 0.05.
    const QPoint corner(icon.right - 2, icon.bottom - 2);
    const QPoint to(icon.left + 2 * (icon.right - icon.left), icon.bottom);
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::mousePress(viewport(), Qt::LeftButton, both, corner);
    // The moves carry both modifiers as the press does, because each event reports its own key
    // state. The pointer shape is read before the release, as it belongs to the running stretch.
    moveHeld(corner + QPoint(20, 0), both);
    moveHeld(to, both);
    ASSERT_NE(MouseGrab::current(), nullptr);
    EXPECT_EQ(viewport()->cursor().shape(), Qt::SizeFDiagCursor);
    QTest::mouseRelease(viewport(), Qt::LeftButton, both, to);
    EXPECT_EQ(MouseGrab::current(), nullptr);
    EXPECT_NEAR(hall->icons().matrix()[0], 2.0, 0.05) << "twice as wide";
    EXPECT_NEAR(hall->icons().matrix()[3], 1.0, 0.05) << "as high as before";
    EXPECT_EQ(hall->positionX(), icon.left);
}

// Sets the pointer through the FrameView in the frame's record, the way the core reaches its
// window, and reads the shape from the Qt viewport. The step back to the arrow shows that a
// connector's pointer does not stick.
TEST_F(FrameEditingTest, TheConnectorPointersShowInTheWindow) {
    FrameView* shown = frame->windowRecord()->view;
    shown->setCursor(EdgeRects::Cursor::drawing);
    EXPECT_EQ(viewport()->cursor().shape(), Qt::CrossCursor);
    shown->setCursor(EdgeRects::Cursor::accepting);
    EXPECT_EQ(viewport()->cursor().shape(), Qt::PointingHandCursor);
    shown->setCursor(EdgeRects::Cursor::arrow);
    EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FrameEditingTest, ArrowsMoveTheSelectionByOneAndByTheGridWithShift) {
    // The settings are shared beyond this test, so the old grid width is kept and written back at
    // the end. With a grid of 10 the hall goes from 100 to 101 by a plain key and to 111 with
    // Shift: the grid width is added, and the position does not snap to a multiple of it.
    PredestSettings& settings = Preferences::record();
    const std::int32_t gridX = settings.gridX;
    settings.gridX = 10;
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, inside(*hall));
    QTest::keyClick(window->view(), Qt::Key_Right);
    EXPECT_EQ(hall->positionX(), 101);
    QTest::keyClick(window->view(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(hall->positionX(), 111);
    QTest::keyClick(window->view(), Qt::Key_Down);
    EXPECT_EQ(hall->positionY(), 101);
    EXPECT_EQ(store->positionX(), 300) << "only the selection moves";
    settings.gridX = gridX;
}

// The one selected object is null for no selection as well as for two, so a caller cannot tell
// these apart by it. The command that wants a single object is off in both cases, while sending to
// the back also takes two.
TEST_F(FrameEditingTest, TheSelectionDecidesTheStatesOfTheCommandsOnIt) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    ObjLink* link = window->inqObjLink();
    using State = CViewChildFrame::CommandState;
    struct Case {
        const char* what;
        bool hallSelected;
        bool storeSelected;
        bool anySelected;
        const NwObj* theSelected;
        State sendToBack;
        State downOneLevel;
    };
    const Case cases[] = {
        {"nothing selected", false, false, false, nullptr, {false, false}, {false, false}},
        {"one frame selected", true, false, true, hall, {true, false}, {true, false}},
        {"two selected", true, true, true, nullptr, {true, false}, {false, false}},
    };
    for (const Case& c : cases) {
        // Both flags are written for each row, so no row inherits the selection of the one before.
        hall->setFlag(NwObj::flagSelected, c.hallSelected);
        store->setFlag(NwObj::flagSelected, c.storeSelected);
        EXPECT_EQ(facade->IsNetworkSelection(link), c.anySelected) << c.what;
        EXPECT_EQ(facade->GetTheSelectedObjInNetwork(link, false), c.theSelected) << c.what;
        EXPECT_EQ(facade->IsIconOrPolycurve(link), c.anySelected) << c.what;
        EXPECT_EQ(window->commandState(Network::sendToBackCommand), c.sendToBack) << c.what;
        EXPECT_EQ(window->commandState(34328), c.downOneLevel) << c.what;
    }
}

// The answer depends on what the selected object draws: a frame shows its icon, a track its curve
// while that is active and its icon otherwise. With hall and track both selected it is the track's
// curve that counts, so the answer is no.
TEST_F(FrameEditingTest, TheIconCommandsAskTheLastSelectedObjectWhetherItShowsAnIcon) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    ObjLink* link = window->inqObjLink();
    auto* track = new Nw2Way(nullptr, NwObj::modeDerive);
    track->setName("Track", 4);
    ASSERT_TRUE(frame->insertChild(track, false));
    track->setPosition(200, 250, false, true);
    struct Case {
        const char* what;
        bool hallSelected;
        bool trackSelected;
        bool trackHasCurve;
        bool icon;
    };
    const Case cases[] = {
        {"nothing selected", false, false, false, false},
        {"a frame's icon", true, false, false, true},
        {"a track drawn as its curve", false, true, true, false},
        {"a track without a curve shows its icon", false, true, false, true},
        {"the last selected decides", true, true, true, false},
    };
    for (const Case& c : cases) {
        hall->setFlag(NwObj::flagSelected, c.hallSelected);
        track->setFlag(NwObj::flagSelected, c.trackSelected);
        track->setCurveActive(c.trackHasCurve);
        EXPECT_EQ(facade->IsIcon(link), c.icon) << c.what;
    }
}

// The command asks for two things: a single selected object, and one that can carry a panel. Two
// frames fail the first condition and the connector alone fails the second.
TEST_F(FrameEditingTest, EditDisplayPanelWantsOneSelectedObjectThatCarriesAPanel) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    auto* connector = new NwArc(nullptr, NwObj::modeDerive);
    connector->setName("Arc", 4);
    connector->setEnds(hall, store);
    connector->attachToNodes();
    ASSERT_TRUE(frame->insertChild(connector, false));
    Piece unit(nullptr, NwObj::modeDerive);
    EXPECT_TRUE(facade->CanHaveDashboard(hall));
    EXPECT_FALSE(facade->CanHaveDashboard(connector));
    EXPECT_FALSE(facade->CanHaveDashboard(&unit));
    EXPECT_FALSE(facade->CanHaveDashboard(nullptr));
    struct Case {
        const char* what;
        bool hallSelected;
        bool storeSelected;
        bool connectorSelected;
        bool enabled;
    };
    const Case cases[] = {
        {"nothing selected", false, false, false, false},
        {"one frame", true, false, false, true},
        {"two frames", true, true, false, false},
        {"the connector", false, false, true, false},
    };
    for (const Case& c : cases) {
        hall->setFlag(NwObj::flagSelected, c.hallSelected);
        store->setFlag(NwObj::flagSelected, c.storeSelected);
        connector->setFlag(NwObj::flagSelected, c.connectorSelected);
        EXPECT_EQ(window->commandState(34223), (CViewChildFrame::CommandState{c.enabled, false}))
            << c.what;
    }
}

// Asks for the flag through an object in the frame and not through the frame itself. The sense is
// inverted: the flag is set while setModifyFlag(false) forbids changes and gone once they are
// allowed again.
TEST_F(FrameEditingTest, AnObjectsFlagsAreThoseOfItsFrame) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    auto* events = new EventCtl(0);
    ASSERT_TRUE(frame->insertChild(events, false));
    ObjLink* link = facade->GetObjLink(events);
    frame->setModifyFlag(false);
    EXPECT_TRUE(facade->IsObjectNetworkFlagSet(link, 10)) << "the locked structure of its frame";
    frame->setModifyFlag(true);
    EXPECT_FALSE(facade->IsObjectNetworkFlagSet(link, 10));
    link->forgetIt();
}

// Covers the facade's part in a user menu: it finds out whose menu to show and moves the selection
// there, builds the menu from the entries, and refuses command numbers that lead to no entry.
TEST_F(FrameEditingTest, AFramesOwnContextMenuIsShownForItWithItsEntries) {
    auto menu = std::make_unique<BaseMenu>();
    menu->addEntry(u"Report", "report");
    menu->addEntry(u"-", "");
    menu->addEntry(u"", "");
    menu->addEntry(u"Reset", "reset");
    menu->addEntry(u"=\"Count \" + to_str(2 + 3)", "count");
    menu->addEntry(u"=\"\"", "hidden");
    menu->setActive(true);
    hall->setContextMenu(std::move(menu));
    VantrixAPI* facade = VantrixAPI::Vantrix();
    ObjLink* link = window->inqObjLink();
    // The store is selected beforehand, so that the test can see the selection move to the hall
    // when the menu is asked for there.
    store->setFlag(NwObj::flagSelected, true);

    bool useUserMenu = false;
    const QPoint onHall = inside(*hall);
    ASSERT_TRUE(facade->OnNetworkContextMenu(link, onHall.x(), onHall.y(), useUserMenu));
    EXPECT_TRUE(useUserMenu);
    EXPECT_TRUE(selected(hall));
    EXPECT_FALSE(selected(store)) << "the menu's object is the only one selected";
    const QPoint onStore = inside(*store);
    // The variable still holds true from the call before, so false here shows that the call writes
    // it when there is no user menu as well.
    ASSERT_TRUE(facade->OnNetworkContextMenu(link, onStore.x(), onStore.y(), useUserMenu));
    EXPECT_FALSE(useUserMenu) << "the store has no menu of its own";

    const std::unique_ptr<QMenu> shown = facade->CreateUserDefinedNetworkContextMenu(hall);
    ASSERT_NE(shown, nullptr);
    struct Item {
        QString text;
        bool separator;
        unsigned command;
        // Comparing whole items lets one check cover texts, separators, command numbers, order and
        // length.
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items;
    for (const QAction* action : shown->actions())
        items.push_back({action->text(), action->isSeparator(), action->data().toUInt()});
    // A command number is 34406 plus the entry's index in the menu, counting the entries left out.
    // Reset has index 3 and gets 34409 although it is shown third; the formula at index 4 gives
    // "Count 5" under 34410.
    EXPECT_EQ(items, (std::vector<Item>{{"Report", false, 34406},
                                        {"", true, 34407},
                                        {"Reset", false, 34409},
                                        {"Count 5", false, 34410}}))
        << "an entry without text is left out, also when its formula gives none; the others "
           "keep their numbers";
    EXPECT_EQ(facade->CreateUserDefinedNetworkContextMenu(store), nullptr);
    // 34421 would be index 15, and the hall's menu has six entries.
    EXPECT_FALSE(facade->ProcessUserDefinedNetworkContextMenuCommand(hall, 34421))
        << "beyond the menu's entries";
    EXPECT_FALSE(facade->ProcessUserDefinedNetworkContextMenuCommand(store, 34406))
        << "a frame without a menu of its own";
}

// Follows a right click through to its result: the events, the popup, the choice and the method
// call waiting in the interpreter. The call is queued and not run, so its method and its object
// can be looked at.
TEST_F(FrameEditingTest, ARightClickShowsTheFramesOwnMenuWhoseChoiceQueuesItsMethod) {
    auto menu = std::make_unique<BaseMenu>();
    menu->addEntry(u"Report", "report");
    menu->addEntry(u"-", "");
    menu->addEntry(u"Reset", "reset");
    menu->setActive(true);
    hall->setContextMenu(std::move(menu));
    // The entries name their methods by path from the hall, so the methods have to exist there
    // before an entry is chosen.
    for (const char* name : {"report", "reset"}) {
        auto* method = new Method(nullptr, NwObj::modeDerive);
        method->setName(name, 4);
        ASSERT_TRUE(hall->adopt(method, false));
    }
    struct Case {
        const char* what;
        NwObj* connector;
        bool alreadySelected;
        std::vector<QString> shown;
    };
    const Case cases[] = {
        {"the frame's entries", nullptr, false, {"Report", "", "Reset"}},
        {"the frame's entries, one of two selected", nullptr, true, {"Report", "", "Reset"}},
        {"nothing while a connector is drawn", store, false, {}},
    };
    for (const Case& c : cases) {
        hall->setFlag(NwObj::flagSelected, c.alreadySelected);
        store->setFlag(NwObj::flagSelected, c.alreadySelected);
        // This state is static. It is reset straight after the events and before the first check,
        // so it does not reach the next row or another test.
        FrameEditorState::setConnectorBeingDrawn(c.connector);
        const QPoint at = inside(*hall);
        // QTest's click sends press and release but not the request for a context menu, which the
        // window system adds on a real desktop, so that event is sent by hand.
        QTest::mouseClick(viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport()->mapToGlobal(at));
        QApplication::sendEvent(viewport(), &request);
        FrameEditorState::setConnectorBeingDrawn(nullptr);
        auto* popup = window->view()->findChild<QMenu*>();
        std::vector<QString> texts;
        for (const QAction* action : popup ? popup->actions() : QList<QAction*>{})
            texts.push_back(action->text());
        EXPECT_EQ(texts, c.shown) << c.what;
        if (!popup)
            continue;
        EXPECT_TRUE(popup->isVisible()) << c.what;
        // The last item is Reset, so the queued call must name that method and have the hall as
        // its object, also in the row where the store is selected along with it.
        popup->actions().back()->trigger();
        ASSERT_EQ(Interpreter::pendingCount(), 1u) << c.what;
        const CallFrame* call = Interpreter::pendingAt(0);
        EXPECT_EQ(std::string(call->method().owner().getName()), "reset") << c.what;
        EXPECT_EQ(call->self(), hall) << c.what;
        // Without dropping the call the next row would count two of them, and without deleting the
        // closed popup findChild could still come upon the old menu.
        Interpreter::discardPending();
        popup->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A chosen entry whose method takes parameters gets the objects selected around the frame; one
// whose path names no method says so and calls nothing.
TEST_F(FrameEditingTest, AContextMenuEntryPassesTheSelectionOrTellsOfAMissingMethod) {
    auto menu = std::make_unique<BaseMenu>();
    menu->addEntry(u"Missing", "nosuch");
    menu->addEntry(u"Selection", "selection");
    menu->setActive(true);
    hall->setContextMenu(std::move(menu));
    auto* method = new Method(nullptr, NwObj::modeDerive);
    method->setName("selection", 4);
    // The declared parameter makes the call carry the selection. The objects arrive together as
    // one list, so a single argument is expected below even with two of them selected.
    method->core().setSource("param objects: list\nprint objects");
    ASSERT_TRUE(hall->adopt(method, false));
    VantrixAPI* facade = VantrixAPI::Vantrix();

    // The box's text goes to the console while the shell does not stand in for it.
    IFrameWindowViewers::install(&console);
    // 34406 is the first entry, whose path leads to no method. That is noticed when the entry is
    // chosen: the call returns false, queues nothing and reports the path along with the frame's
    // name.
    EXPECT_FALSE(facade->ProcessUserDefinedNetworkContextMenuCommand(hall, 34406));
    IFrameWindowViewers::install(shell.get());
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    std::vector<std::string> lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Hall: The method 'nosuch' does not exist."),
              lines.end());

    hall->setFlag(NwObj::flagSelected, true);
    store->setFlag(NwObj::flagSelected, true);
    EXPECT_TRUE(facade->ProcessUserDefinedNetworkContextMenuCommand(hall, 34407));
    ASSERT_EQ(Interpreter::pendingCount(), 1u);
    const CallFrame* call = Interpreter::pendingAt(0);
    EXPECT_EQ(call->self(), hall);
    ASSERT_EQ(call->arguments().size(), 1u);
    const List* selection = call->arguments()[0]->getList();
    ASSERT_NE(selection, nullptr);
    std::vector<NwObj*> objects;
    TransientObject cell;
    // Lists count from 1, and the objects lie one below the other in column 1. The same cell is
    // read into for each row, so the object is taken out before the next row overwrites it.
    for (std::int32_t row = 1; row <= selection->lastUsedRow(); ++row) {
        selection->getCell(1, row, cell);
        objects.push_back(cell.getObjectIfObject());
    }
    EXPECT_EQ(objects, (std::vector<NwObj*>{hall, store})) << "the selection of the hall's frame";
    Interpreter::discardPending();
}

// The popup the view shows, with its entries' texts; none when no menu shows.
std::vector<QString> shownEntries(const QWidget& view) {
    std::vector<QString> texts;
    const auto* popup = view.findChild<QMenu*>();
    for (const QAction* action : popup ? popup->actions() : QList<QAction*>{})
        texts.push_back(action->text());
    return texts;
}

// Gives the first action with exactly this text, or null when no menu shows or no text matches.
// The action belongs to the popup, so it may be used until closeMenus().
QAction* entry(const QWidget& view, const QString& text) {
    auto* popup = view.findChild<QMenu*>();
    for (QAction* action : popup ? popup->actions() : QList<QAction*>{})
        if (action->text() == text)
            return action;
    return nullptr;
}

// A closed popup is merely hidden until its posted deletion is handled. Sending that here keeps a
// later search from finding the old menu.
void closeMenus(const QWidget& view) {
    for (QMenu* popup : view.findChildren<QMenu*>())
        popup->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The rows build on each other. The first right click selects the store and Delete takes it out of
// the frame; Select All in the second row then finds just the hall. One remaining child that is
// selected shows that both entries ran.
TEST_F(FrameEditingTest, WithoutAFramesOwnMenuTheStandardMenusShowAndRunTheirEntries) {
    struct Case {
        const char* what;
        QPoint at;
        QString first;
        QString chosen;
    };
    // The positions are worked out before the loop, while the store still exists.
    const Case cases[] = {
        {"on an object: the selection menu", inside(*store), "Open", "Delete"},
        {"on empty space: the frame menu", QPoint(200, 300), "Paste Objects", "Select All"},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(viewport(), Qt::RightButton, {}, c.at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, c.at, viewport()->mapToGlobal(c.at));
        QApplication::sendEvent(viewport(), &request);
        const std::vector<QString> texts = shownEntries(*window->view());
        ASSERT_FALSE(texts.empty()) << c.what;
        EXPECT_EQ(texts.front(), c.first) << c.what;
        QAction* chosen = entry(*window->view(), c.chosen);
        ASSERT_NE(chosen, nullptr) << c.what;
        chosen->trigger();
        closeMenus(*window->view());
    }
    ASSERT_EQ(frame->childCount(), 1) << "Delete took the object under the menu";
    EXPECT_EQ(frame->childAt(0), hall);
    EXPECT_TRUE(selected(hall)) << "Select All";
}

TEST_F(FrameEditingTest, TheKeyboardAsksForTheMenuAtThePointerKeptInsideTheView) {
    hall->setFlag(NwObj::flagSelected, true);
    // Puts the pointer 500 pixels left of and above the view, where its raw position is of no use
    // for a menu. The request comes from the keyboard and is sent to the view itself, not to its
    // viewport.
    QCursor::setPos(window->view()->mapToGlobal(QPoint(-500, -500)));
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0),
                              window->view()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(window->view(), &request);
    EXPECT_TRUE(request.isAccepted());
    const std::vector<QString> texts = shownEntries(*window->view());
    EXPECT_FALSE(texts.empty()) << "a menu shows";
    closeMenus(*window->view());
}

TEST_F(FrameEditingTest, TheContextMenuComesWithTheToolbarOfTheSelection) {
    GenericRibbon ribbon;
    // The toolbar needs a ribbon with buttons, so this test gives the shell one. It is a local
    // object, and the pointer goes back to the window at the end, before the ribbon is destroyed.
    shell->ribbon = &ribbon;
    struct Case {
        const char* what;
        bool selectStore;
        QPoint at;
        std::vector<unsigned> commands;
    };
    // The selection decides the list. Both share 33211 and 33212, but 33201 to 33203 come with an
    // empty selection and 33227, 33228 and 33231 with a selected object.
    const Case cases[] = {
        {"nothing selected: the frame's commands",
         false,
         QPoint(200, 300),
         {33201, 33202, 33203, 0, 33210, 33211, 33212, 0, 33229}},
        {"on a selected object: the object's commands",
         true,
         inside(*store),
         {33211, 33212, 0, 33227, 33228, 0, 33231}},
    };
    for (const Case& c : cases) {
        store->setFlag(NwObj::flagSelected, c.selectStore);
        QContextMenuEvent request(QContextMenuEvent::Mouse, c.at, viewport()->mapToGlobal(c.at));
        QApplication::sendEvent(viewport(), &request);
        EXPECT_FALSE(shownEntries(*window->view()).empty()) << c.what;
        EXPECT_EQ(shownPopupToolbar(), c.commands) << c.what;
        closeMenus(*window->view());
        EXPECT_TRUE(shownPopupToolbar().empty()) << "gone with its menu: " << c.what;
    }

    VantrixAPI* facade = VantrixAPI::Vantrix();
    auto* events = new EventCtl(0);
    ASSERT_TRUE(frame->insertChild(events, false));
    static_cast<NwObj*>(events)->setFlag(NwObj::flagSelected, true);
    QMenu menu;
    menu.addAction("Entry");
    const QPoint at = viewport()->mapToGlobal(QPoint(50, 50));
    // An event controller that is not a class gets 33201 to 33203 in front of the object's
    // commands; a class gets the object's list alone. The toolbar goes with its menu, so closing
    // the menu clears the way for the next round.
    for (const bool isClass : {false, true}) {
        events->setClass(isClass);
        ASSERT_TRUE(facade->ShowPopupToolbar(window, frame, events, at.x(), at.y(), &menu));
        const std::vector<unsigned> objectCommands{33211, 33212, 0, 33227, 33228, 0, 33231};
        const std::vector<unsigned> controllerCommands{33201, 33202, 33203, 0, 33211, 33212,
                                                       0,     33227, 33228, 0, 33231};
        EXPECT_EQ(shownPopupToolbar(), isClass ? objectCommands : controllerCommands)
            << "a selected event controller, class " << isClass;
        menu.close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A widget that is no document window must get false, and the menu passed along must stay
    // hidden.
    QWidget elsewhere;
    EXPECT_FALSE(facade->ShowPopupToolbar(&elsewhere, frame, events, at.x(), at.y(), &menu))
        << "only a document window has a toolbar";
    EXPECT_FALSE(menu.isVisible());
    shell->ribbon = &shell->window;
}

// Objects dragged between frame windows: their paths under this process's own format.
class FrameDropTest : public FrameEditingTest {
protected:
    // The second frame lies beside the first in the same folder. Opening it makes its window the
    // active one, which is how openedWindow() finds it. The last check makes sure that there
    // really are two windows, one to drag from and one to drop on.
    void SetUp() override {
        FrameEditingTest::SetUp();
        depot = new Network(nullptr, NwObj::modeDerive);
        depot->setName("Depot", 4);
        ASSERT_TRUE(frame->location()->adopt(depot, false));
        ASSERT_TRUE(depot->openDialog(false));
        depotWindow = openedWindow();
        ASSERT_NE(depotWindow, nullptr);
        ASSERT_NE(depotWindow, window);
    }
    // Gives the data a drag would carry without starting one, since a real drag runs its own loop
    // and would hold up the test.
    static std::unique_ptr<QMimeData> mimeOf(std::vector<NwObj*> objects) {
        CDragDropData data;
        data.setObjects(objects);
        return DragDropMime::toMime(data);
    }
    QWidget* depotViewport() const { return depotWindow->view()->viewport(); }

    Network* depot = nullptr;
    CNetworkFrame* depotWindow = nullptr;
};

TEST_F(FrameDropTest, TheDraggedObjectsAreReadBackOnlyFromThisProcesssFormatOrAText) {
    const std::unique_ptr<QMimeData> dragged = mimeOf({hall, store});
    EXPECT_EQ(DragDropMime::fromMime(*dragged).objects(), (std::vector<NwObj*>{hall, store}));
    // The text form lists the full paths with a line break between them and none after the last.
    EXPECT_EQ(dragged->text().toStdString(), ".Models.Frame.Hall\r\n.Models.Frame.Store");

    QMimeData foreign;
    // The bytes are the valid ones from above, put under another format name. That they are
    // ignored shows that the name ties the data to a process; read here, paths from another
    // process could name different objects.
    foreign.setData(QStringLiteral("Vantrix NwObj0"), dragged->data(DragDropMime::objectsFormat()));
    EXPECT_TRUE(DragDropMime::fromMime(foreign).isEmpty()) << "another process's objects";

    QMimeData text;
    text.setText(QStringLiteral("Nothing here"));
    // A text that names no object is kept as plain text, so the data is not empty although its
    // object list is.
    const CDragDropData plain = DragDropMime::fromMime(text);
    EXPECT_TRUE(plain.objects().empty());
    EXPECT_EQ(plain.kind(), CDragDropData::Kind::narrowText);
    EXPECT_EQ(plain.narrowText(), "Nothing here");
}

TEST_F(FrameDropTest, AFramesWindowTakesObjectsDroppedOnItWhereTheyAreDropped) {
    struct Case {
        Qt::DropAction action;
        bool hallStays;
    };
    // The copy comes first because the move takes the hall out of the frame. After the copy the
    // frame still has both children; after the move it has one, and its first child is the store.
    for (const Case& c : {Case{Qt::CopyAction, true}, Case{Qt::MoveAction, false}}) {
        // Clears away the copy from the round before, which would otherwise count as a second
        // child. The loop asks for the count anew each time and relies on destroyNow() to shorten
        // the list at once.
        while (depot->childCount() > 0)
            depot->childAt(depot->childCount() - 1)->destroyNow();
        const std::unique_ptr<QMimeData> dragged = mimeOf({hall});
        const QPoint at(160, 140);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, dragged.get(), Qt::LeftButton,
                              {});
        QApplication::sendEvent(depotViewport(), &enter);
        EXPECT_TRUE(enter.isAccepted()) << c.action;
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, dragged.get(), Qt::LeftButton, {});
        // Both actions are offered, so the one to carry out is set on the event, as a user's
        // modifier keys would decide it.
        drop.setDropAction(c.action);
        QApplication::sendEvent(depotViewport(), &drop);
        EXPECT_TRUE(drop.isAccepted()) << c.action;
        ASSERT_EQ(depot->childCount(), 1) << c.action;
        const NwObj* arrived = depot->childAt(0);
        EXPECT_EQ(arrived->getName(), std::string("Hall")) << c.action;
        EXPECT_EQ(arrived->positionX(), at.x()) << c.action;
        EXPECT_EQ(arrived->positionY(), at.y()) << c.action;
        EXPECT_EQ(frame->childCount(), c.hallStays ? 2 : 1) << c.action;
        EXPECT_EQ(frame->childAt(0) == hall, c.hallStays) << c.action;
    }
}

// The hint needs a broker in the drag and the exporter under the pointer. The second and third
// rows each take one of these away, and the drag events at the end repeat the good case to see the
// hint as a tooltip.
TEST_F(FrameDropTest, ABrokerDraggedOverAnExporterShowsThatItSetsTheBroker) {
    auto* crane = new NwExporter(nullptr, NwObj::modeDerive);
    crane->setName("Crane", 4);
    ASSERT_TRUE(frame->insertChild(crane, false));
    crane->setPosition(200, 300, false, true);
    auto* broker = new NwBroker(nullptr, NwObj::modeDerive);
    broker->setName("Broker", 4);
    ASSERT_TRUE(depot->insertChild(broker, false));
    // The expected text comes from the resource the exporter names, so the test does not repeat
    // its wording. An empty text would make the first row expect the same as the other two, hence
    // the check.
    const QString hint = QString::fromUtf8(loadResourceStringUtf8(NwExporter::setsTheBrokerHint));
    ASSERT_FALSE(hint.isEmpty());
    struct Case {
        const char* what;
        std::vector<NwObj*> dragged;
        QPoint at;
        QString hint;
    };
    const Case cases[] = {
        {"a broker over the exporter", {broker}, inside(*crane), hint},
        {"a frame over the exporter", {hall}, inside(*crane), QString()},
        {"a broker beside it", {broker}, inside(*crane) + QPoint(150, 0), QString()},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<QMimeData> dragged = mimeOf(c.dragged);
        EXPECT_EQ(VantrixAPI::Vantrix()->DropHintOnNetwork(window->inqObjLink(), dragged.get(),
                                                           c.at.x(), c.at.y()),
                  c.hint)
            << c.what;
    }
    const std::unique_ptr<QMimeData> dragged = mimeOf({broker});
    // The drag enters beside the exporter, then moves onto it.
    QDragEnterEvent enter(inside(*crane) + QPoint(150, 0), Qt::CopyAction | Qt::MoveAction,
                          dragged.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(QToolTip::text().isEmpty()) << "nothing to say beside it";
    QDragMoveEvent move(inside(*crane), Qt::CopyAction | Qt::MoveAction, dragged.get(),
                        Qt::LeftButton, {});
    QApplication::sendEvent(viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(QToolTip::text(), hint) << "shown while dragging";
    // The tooltip's text is shared by the whole application, so it is taken away before another
    // test can read it.
    QToolTip::hideText();
}

// In a real drag a refused entry would keep the drop from coming. Sent directly, the drop shows
// that the window refuses it by itself too and that the depot stays empty.
TEST_F(FrameDropTest, ATextNamingNoObjectIsNotTakenByAFramesWindow) {
    QMimeData text;
    text.setText(QStringLiteral("Nothing here"));
    QDragEnterEvent enter(QPoint(150, 120), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(depotViewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPoint(150, 120), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(depotViewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(depot->childCount(), 0);
}

// No window takes the drop, so the hall must stay at (100, 100) instead of moving by (80, 60), and
// it must still lie in its frame. The running state is static and has to be false again, or the
// next test would begin with a drag marked as under way.
TEST_F(FrameEditingTest, AnObjectDraggedOutAndDroppedNowhereStaysWhereItWas) {
    drag(inside(*hall), inside(*hall) + QPoint(80, 60));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, inside(*hall) + QPoint(80, 60));
    EXPECT_TRUE(selected(hall)) << "the drag selected it";
    EXPECT_EQ(hall->positionX(), 100);
    EXPECT_EQ(hall->positionY(), 100);
    EXPECT_EQ(hall->location(), frame);
    EXPECT_FALSE(FrameEditorState::dragRunning()) << "the drag ended";
}

} // namespace
