// The dialog base: the list of live dialogs and the walks over it, the creation state, the
// modal run between the core's window locks, and tips by control id.
#include "KorvantUI/framework/CBaseDialog.h"

#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "tests/support/ParamName.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// The three ids and the layout stand for one small template: a field that has a library text, a
// field that has none, and the separator. The tip tests need the first two side by side, and the
// width test needs the third.
constexpr int templateId = 9001;
constexpr int nameFieldId = 3455; // a number with a library text
constexpr int unnamedFieldId = 9002;

constexpr std::array<DialogControlRow, 3> rows = {{
    {nameFieldId, DialogControlKind::edit, 0, 7, 7, 100, 14},
    {unnamedFieldId, DialogControlKind::edit, 0, 7, 25, 100, 14},
    {CBaseDialog::separatorId, DialogControlKind::staticText, 0, 0, 45, 50, 1},
}};
constexpr DialogTemplate layout{templateId, 0, 200, 80, rows};

// The host template holds a single placeholder, whose rectangle an embedded dialog is expected to
// take over.
constexpr int hostTemplateId = 9003;
constexpr int placeholderId = 9004;
constexpr std::array<DialogControlRow, 1> hostRows = {{
    {placeholderId, DialogControlKind::placeholder, 0, 10, 10, 120, 40},
}};
constexpr DialogTemplate hostLayout{hostTemplateId, 0, 200, 80, hostRows};

// Both templates are registered before a test and removed by id afterwards, so a test finds them
// whatever ran before it. Tests that must run without this setup use TEST instead of TEST_F.
class CBaseDialogTest : public testing::Test {
protected:
    void SetUp() override {
        DialogTemplates::add(layout);
        DialogTemplates::add(hostLayout);
        facade.installInLibrary();
    }
    void TearDown() override {
        DialogTemplates::remove(templateId);
        DialogTemplates::remove(hostTemplateId);
    }

    // GoogleTest makes a new fixture object for each test, so calls, tokens and flags set on the
    // facade do not carry over to the next one.
    RecordingFacade facade;
};

// Closes the dialogs it owns from its own close handler, as a dialog with child dialogs does.
class ClosingDialog : public CBaseDialog {
public:
    // The vector is held by reference and must outlive the dialog, so the test declares it before
    // the dialogs.
    explicit ClosingDialog(std::vector<int>& closed, int number)
        : closed_(closed), number_(number) {}
    std::vector<std::unique_ptr<CBaseDialog>> owned;

protected:
    // The number is recorded first, then the owned dialogs are destroyed, which shortens the list
    // of live dialogs while closeInstances() is still walking over it. The base handler runs last.
    void closeEvent(QCloseEvent* event) override {
        closed_.push_back(number_);
        owned.clear();
        CBaseDialog::closeEvent(event);
    }

private:
    std::vector<int>& closed_;
    int number_;
};

// A dialog with a dialog of its own inside.
class HostDialog : public CBaseDialog {
public:
    using CBaseDialog::initEmbeddedDialog;
};

class CommandDialog : public CBaseDialog {
protected:
    // Command 2 is disabled here. Other ids leave the probe untouched, and an untouched probe
    // counts as enabled.
    void updateCommand(CTestCmdUI& probe) override {
        if (probe.commandId() == 2)
            probe.Enable(false);
    }
};

TEST_F(CBaseDialogTest, ADialogWithoutWindowIsCountedWhileItLives) {
    // The count covers the whole process, so the test compares with the value it starts from and
    // not with zero.
    const std::size_t before = CBaseDialog::getInstanceCount();
    {
        CBaseDialog dialog;
        EXPECT_EQ(CBaseDialog::getInstanceCount(), before + 1);
        EXPECT_TRUE(CBaseDialog::isValidBaseDialog(&dialog));
        EXPECT_EQ(dialog.inqDialogState(), CBaseDialog::constructed);
    }
    EXPECT_EQ(CBaseDialog::getInstanceCount(), before);
}

TEST_F(CBaseDialogTest, ClosingEveryDialogVisitsEachPositionWhenCloseHandlersCloseOthers) {
    std::vector<int> closed;
    // Made in the order 0 to 3; the last owns 1 and 2, so that its close leaves two entries.
    std::vector<std::unique_ptr<ClosingDialog>> made;
    for (int number = 0; number < 4; ++number) {
        made.push_back(std::make_unique<ClosingDialog>(closed, number));
        // winId() creates the native window without showing the dialog. A dialog without a window
        // gets no close from the walk, so without this call nothing would be recorded.
        made.back()->winId(); // its window
    }
    // The moves leave made[1] and made[2] null, so only made[0] and made[3] may be used from here
    // on. Dialogs 1 and 2 end by destruction, when their own closeEvent can no longer run, which
    // is why their numbers are missing from the record.
    made[3]->owned.push_back(std::move(made[1]));
    made[3]->owned.push_back(std::move(made[2]));

    EXPECT_TRUE(CBaseDialog::closeInstances());
    // After 3 the walk stands past the end of the shrunk list, takes the last entry (3, now
    // without window) and goes on down to 0.
    EXPECT_EQ(closed, (std::vector<int>{3, 0}));
    // Closing takes the window but not the object: dialogs 0 and 3 are still owned by the vector
    // and still counted.
    EXPECT_EQ(CBaseDialog::getInstanceCount(), 2u);
    EXPECT_EQ(made[0]->windowHandle(), nullptr);
    EXPECT_EQ(made[3]->windowHandle(), nullptr);
}

// Once failed, a dialog refuses a later state: setDialogState() answers false and the state stays
// as it was.
TEST_F(CBaseDialogTest, TheFailedStateIsFinal) {
    CBaseDialog dialog;
    dialog.setCreationFailure();
    EXPECT_FALSE(dialog.setDialogState(CBaseDialog::created));
    EXPECT_EQ(dialog.inqDialogState(), CBaseDialog::failed);
}

// The answer and the state are separate results. 1 answers true, 2 answers false but leaves the
// dialog merely constructed, and 0 answers false and moves it to failed.
TEST_F(CBaseDialogTest, CheckCreationFailsOnlyOnZero) {
    struct Case {
        int result;
        bool answer;
        CBaseDialog::DialogStatus state;
    };
    for (const Case& c :
         {Case{1, true, CBaseDialog::constructed}, Case{2, false, CBaseDialog::constructed},
          Case{0, false, CBaseDialog::failed}}) {
        // Each case needs a new dialog, because a state left by one case, above all the failed
        // one, would show in the next.
        CBaseDialog dialog;
        EXPECT_EQ(dialog.checkCreation(c.result), c.answer) << c.result;
        EXPECT_EQ(dialog.inqDialogState(), c.state) << c.result;
    }
}

TEST_F(CBaseDialogTest, CreateMakesTheTemplatesControlsUnderTheMainWindow) {
    CBaseDialog dialog;
    ASSERT_EQ(dialog.Create(templateId), 1);
    EXPECT_EQ(dialog.inqDialogState(), CBaseDialog::created);
    EXPECT_TRUE(dialog.initWasSuccessful());
    EXPECT_EQ(dialog.parentWidget(), facade.window());
    EXPECT_NE(dialog.control(nameFieldId), nullptr);
    EXPECT_NE(dialog.control(unnamedFieldId), nullptr);
    // An id that the template does not contain gives null, so callers have to check the result of
    // control().
    EXPECT_EQ(dialog.control(4711), nullptr);
}

// Create needs a main window to put the dialog under. It gives 0 and leaves the failed state both
// when no facade is set and when the facade has no window. Reset() clears a facade that an earlier
// test may have installed.
TEST(CBaseDialogWithoutFacade, CreateFails) {
    for (bool withMainWindow : {false, true}) {
        RecordingFacade facade(false);
        if (withMainWindow)
            facade.installInLibrary(); // a facade, but no main window
        else
            DialogIF::Reset();
        CBaseDialog dialog;
        EXPECT_EQ(dialog.Create(templateId), 0) << withMainWindow;
        EXPECT_EQ(dialog.inqDialogState(), CBaseDialog::failed) << withMainWindow;
        EXPECT_FALSE(dialog.initWasSuccessful());
    }
}

TEST_F(CBaseDialogTest, TheModalRunLocksTheWindowsAndHandsItsTokenBack) {
    facade.nextDisableToken = 3;
    CBaseDialog dialog;
    CBaseDialog* runningModal = nullptr;
    // DoModal() blocks until the dialog is done, so the checks and the end of the run are queued
    // beforehand. A timer of 0 fires as soon as the modal event loop runs, and the 7 given to
    // done() comes back as the result of DoModal().
    QTimer::singleShot(0, [&] {
        runningModal = CBaseDialog::lastModalDialog();
        dialog.done(7);
    });
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_EQ(runningModal, &dialog);
    EXPECT_EQ(CBaseDialog::lastModalDialog(), nullptr);
    // The token 3 that the facade gave out on locking must come back on unlocking, and the two
    // calls must come in this order, once each.
    EXPECT_EQ(facade.calls(),
              (std::vector<RecordingFacade::Call>{{"DisableAllWindows", nullptr, 3},
                                                  {"EnableAllWindows", nullptr, 3}}));
    EXPECT_EQ(dialog.parentWidget(), facade.window());
}

// Disabling a widget in Qt also disables its children, and the dialog is a child of the main
// window being locked. Qt lets a child that is a window be enabled under a disabled parent, and
// the run must leave the dialog in that state or nobody could end it.
TEST_F(CBaseDialogTest, TheModalDialogTakesInputWhileTheCoreLocksItsOwner) {
    facade.locksMainWindow = true;
    CBaseDialog dialog;
    bool enabledWhileRunning = false;
    QTimer::singleShot(0, [&] {
        enabledWhileRunning = dialog.isEnabled();
        dialog.done(1);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(enabledWhileRunning);
    EXPECT_TRUE(facade.window()->isEnabled());
}

// The name becomes the test's suffix and its printed form. The flags choose whether a modal run is
// active and whether the target is expected to end up as the active window.
struct EscapeCase {
    const char* name;
    bool modalRuns;
    bool targetComesForward;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.name;
}

class EscapeInDisabledDialogTest : public CBaseDialogTest,
                                   public testing::WithParamInterface<EscapeCase> {};

// The target is a child of the disabled dialog, so it is the related window that Escape could
// bring forward. In one case it runs modally, in the other it is not shown at all and the key must
// simply have no effect.
TEST_P(EscapeInDisabledDialogTest, BringsTheModalDialogForwardOrIsSwallowed) {
    const EscapeCase& c = GetParam();
    facade.locksMainWindow = true;
    CBaseDialog disabled(facade.window());
    // A widget with a parent is embedded in it by default. The flag makes the dialog a window of
    // its own, which can be activated.
    disabled.setWindowFlags(Qt::Dialog);
    disabled.show();
    QWidget unrelated;
    unrelated.show();
    CBaseDialog target(&disabled);
    target.setWindowFlags(Qt::Dialog);
    bool disabledWhileRunning = false;
    QWidget* activeAfterEscape = nullptr;
    auto typeEscape = [&] {
        disabledWhileRunning = !disabled.isEnabled();
        // Another window is made active first. Otherwise the target could already be active from
        // its modal run, and the check would pass without Escape doing anything.
        unrelated.activateWindow();
        QApplication::processEvents();
        QTest::keyClick(&disabled, Qt::Key_Escape);
        QApplication::processEvents();
        activeAfterEscape = QApplication::activeWindow();
    };
    if (c.modalRuns) {
        QTimer::singleShot(0, [&] {
            typeEscape();
            target.done(1);
        });
        target.DoModal();
    } else {
        disabled.setEnabled(false);
        typeEscape();
    }
    EXPECT_TRUE(disabledWhileRunning);
    // A QDialog closes on Escape by default, so a dialog that is still visible did not handle the
    // key.
    EXPECT_TRUE(disabled.isVisible()) << "the key reached the disabled dialog";
    EXPECT_EQ(activeAfterEscape == &target, c.targetComesForward);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EscapeInDisabledDialogTest,
                         testing::Values(EscapeCase{"UnderAModalRun", true, true},
                                         EscapeCase{"WithNoRelatedActiveWindow", false, false}),
                         ParamName<&EscapeCase::name>());

// A tip exists only for an id with a library text. An id without one, and the id 0, give an empty
// optional and not an empty string.
TEST_F(CBaseDialogTest, AControlShowsTheTextOfItsIdAsTip) {
    std::optional<QString> tip = CBaseDialog::toolTipFor(nameFieldId);
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(*tip, "Show Valid Syntax");
    EXPECT_FALSE(CBaseDialog::toolTipFor(unnamedFieldId).has_value());
    EXPECT_FALSE(CBaseDialog::toolTipFor(0).has_value());
    // The longest text of the library is cut to the tip's length.
    std::optional<QString> longTip = CBaseDialog::toolTipFor(1195);
    ASSERT_TRUE(longTip.has_value());
    EXPECT_EQ(longTip->size(), CBaseDialog::toolTipLength);
}

TEST_F(CBaseDialogTest, HoveringAControlShowsItsTipAndOneWithoutNone) {
    CBaseDialog dialog;
    ASSERT_EQ(dialog.Create(templateId), 1);
    dialog.show();
    struct Case {
        int id;
        QString tip;
    };
    // A tip once shown fades out late, so the control without a tip goes first.
    for (const Case& c : {Case{unnamedFieldId, ""}, Case{nameFieldId, "Show Valid Syntax"}}) {
        QWidget* field = dialog.control(c.id);
        ASSERT_NE(field, nullptr);
        QPoint at = field->geometry().center();
        // The tooltip event is sent directly, so the test does not wait for the hover delay.
        QHelpEvent hover(QEvent::ToolTip, at, dialog.mapToGlobal(at));
        QApplication::sendEvent(field, &hover);
        EXPECT_EQ(QToolTip::text(), c.tip) << c.id;
    }
}

// The separator's width follows the dialog and not its template row: 333 in a dialog 333 wide,
// while its height stays 1. The resize comes before show(), so the width has to be right when the
// dialog first appears.
TEST_F(CBaseDialogTest, TheSeparatorTakesTheDialogsWidth) {
    CBaseDialog dialog;
    ASSERT_EQ(dialog.Create(templateId), 1);
    dialog.resize(333, 200);
    dialog.show();
    QWidget* separator = dialog.control(CBaseDialog::separatorId);
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->width(), 333);
    EXPECT_EQ(separator->height(), 1);
}

TEST_F(CBaseDialogTest, AnEmbeddedDialogLiesOverItsPlaceholder) {
    HostDialog host;
    ASSERT_EQ(host.Create(hostTemplateId), 1);
    // The rectangle is read before embedding, so the expected value cannot be affected by what
    // embedding does to the placeholder.
    const QRect placeholder = host.control(placeholderId)->geometry();
    CBaseDialog child;
    EXPECT_EQ(host.initEmbeddedDialog(&child, templateId, placeholderId), 1);
    EXPECT_EQ(child.parentWidget(), &host);
    EXPECT_EQ(child.geometry(), placeholder);
    EXPECT_NE(child.control(nameFieldId), nullptr);
    // The host is not shown, so isVisible() would be false in any case. isVisibleTo() asks whether
    // the placeholder would appear if the host were shown.
    EXPECT_FALSE(host.control(placeholderId)->isVisibleTo(&host));

    CBaseDialog unplaced;
    // An unknown placeholder or a null child gives 0 and leaves the host's state alone. A template
    // that cannot be found also gives 0 but marks the host itself as failed, so this case has to
    // come last.
    EXPECT_EQ(host.initEmbeddedDialog(&unplaced, templateId, 4711), 0);
    EXPECT_EQ(host.initEmbeddedDialog(nullptr, templateId, placeholderId), 0);
    EXPECT_NE(host.inqDialogState(), CBaseDialog::failed);
    CBaseDialog withoutTemplate;
    EXPECT_EQ(host.initEmbeddedDialog(&withoutTemplate, 4712, placeholderId), 0);
    EXPECT_EQ(host.inqDialogState(), CBaseDialog::failed);
}

// Stands in for the desktop's handler of files.
class HelpPageHandler : public QObject {
    Q_OBJECT

public:
    std::vector<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices calls the handler by the slot's name, so this must stay a slot called
    // "open" in a class with Q_OBJECT. That is also why the moc file is included at the end.
    void open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(CBaseDialogTest, ContextHelpOpensTheHelpPageOrSaysThatNoneIsInstalled) {
    CBaseDialog dialog;
    QString told;
    // The reaction is set up before the event is sent, so that it is in place to read and accept
    // the box when the box appears.
    whenBoxShows([&told](QMessageBox& box) {
        told = box.text();
        box.accept();
    });
    QEvent whatsThis(QEvent::WhatsThis);
    QApplication::sendEvent(&dialog, &whatsThis);
    EXPECT_TRUE(told.startsWith("No help is installed.")) << told.toStdString();

    HelpPageHandler handler;
    QDesktopServices::setUrlHandler("file", &handler, "open");
    facade.helpFilePath = u"/opt/korvant/Help/index.html";
    QApplication::sendEvent(&dialog, &whatsThis);
    // The handler is registered for the whole process. It is removed here because the object ends
    // with this test.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(handler.opened,
              std::vector<QUrl>{QUrl::fromLocalFile("/opt/korvant/Help/index.html")});
}

TEST_F(CBaseDialogTest, ACommandIsEnabledUnlessItsUpdateDisablesIt) {
    CommandDialog dialog;
    EXPECT_TRUE(dialog.isCommandEnabled(1));
    EXPECT_FALSE(dialog.isCommandEnabled(2));
}

TEST_F(CBaseDialogTest, TheLastShownEnabledDialogIsFound) {
    CBaseDialog older, newer, hidden;
    older.show();
    newer.show();
    // The dialog called hidden was made last but not shown, so it is passed over. Disabling the
    // newer one then makes the search fall back to the older.
    EXPECT_EQ(CBaseDialog::getEnabledBaseDialog(), &newer);
    newer.setEnabled(false);
    EXPECT_EQ(CBaseDialog::getEnabledBaseDialog(), &older);
}

// The answers follow the Windows list box convention: -2 means the key has been handled, -1 leaves
// it to the list's default action.
TEST_F(CBaseDialogTest, CtrlKeysOfAListSelectAndCopy) {
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.addItems({"a", "b", QString(2048, 'x'), "c"});
    EXPECT_EQ(CBaseDialog::OnVKeyToItem(Qt::Key_A, Qt::NoModifier, list), -1);
    EXPECT_EQ(CBaseDialog::OnVKeyToItem(Qt::Key_A, Qt::ControlModifier, list), -2);
    EXPECT_EQ(list.selectedItems().size(), 4);
    list.item(1)->setSelected(false);
    EXPECT_EQ(CBaseDialog::OnVKeyToItem(Qt::Key_C, Qt::ControlModifier, list), -2);
    // Item 1 was deselected and is left out. The item of 2048 letters is still selected but is
    // missing from the copy, so the clipboard gets "a" and "c", with a line break after each, the
    // last one included.
    EXPECT_EQ(QApplication::clipboard()->text(), "a\nc\n");
    EXPECT_EQ(CBaseDialog::OnVKeyToItem(Qt::Key_X, Qt::ControlModifier, list), -1);
}

} // namespace

#include "CBaseDialogTest.moc"
