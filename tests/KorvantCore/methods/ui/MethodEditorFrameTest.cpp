// A method opened from the model tree shows in an editor window of the main window's document
// area: its title follows the changes, F7 applies them, Shift+F7 applies and closes, and a text
// that does not compile leaves its message in the status line.
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/MethodEditAttribute.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/ControlTemplates.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/ui/DebuggerDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/SecretText.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/CDebuggerDlg.h"
#include "KorvantUI/methodeditor/CErrorMethodListDialog.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlFrame.h"
#include "KorvantUI/tooldialogs/CFind_Dialog.h"
#include "KorvantUI/tooldialogs/CSelectTemplate.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/KorvantUI/methodeditor/TextColors.h"
#include "tests/support/GenericRibbon.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/ScopedSetting.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

class Shell : public IFrameWindowViewers {
public:
    Shell() {
        window.setCentralWidget(area);
        window.resize(1200, 900);
        window.show();
    }
    QWidget* mainWindow() override { return &window; }
    // No ribbon unless a test gives one, once its windows are open.
    RibbonBar* GetRibbonBar() override { return reinterpret_cast<RibbonBar*>(ribbon); }
    QWidget* ribbon = nullptr;
    std::u16string GetRibbonCommandText(unsigned command) override {
        return command == 34267 ? u"Encrypt" : command == 34271 ? u"Decrypt" : u"";
    }
    // The console's lines, as the output window shows them.
    void WriteToOutputA(const char* text, bool lineEnd) override {
        output += text;
        if (lineEnd)
            output += '\n';
    }
    void WriteToOutput(const char16_t* text, bool lineEnd) override {
        WriteToOutputA(BaseDLL::ConvertToUtf8(text), lineEnd);
    }
    std::string output;
    // The model tree's selection and the label edits started on it.
    void SelectTreeItem(NwObj* object) override { treeSelection = object; }
    Window* EditSelectedTreeItemLabel() override {
        labelEdited = treeSelection;
        return nullptr;
    }
    NwObj* treeSelection = nullptr;
    NwObj* labelEdited = nullptr;

    QMainWindow window;
    QMdiArea* area = new QMdiArea;
};

class MethodEditorFrameTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        // The test classes of the other tests of this program register with the core.
        startObjectModel();
        ASSERT_TRUE(UiApplication::ensure());
        DialogIF::Initialize(VantrixAPI::Vantrix());
        shell = std::make_unique<Shell>();
        DialogIF::setShellServices(shell.get());
        IFrameWindowViewers::install(shell.get());
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        // Paths start at the model's root, also after tests with roots of their own.
        NwObjFolder::setRootFolder(Palete::modelPalette()->rootFolder());
        auto* models = new NwObjFolder("Models", false);
        Palete::modelPalette()->rootFolder()->appendChild(models);
        frame = new Network(nullptr, NwObj::modeDerive);
        frame->setName("Frame", 4);
        ASSERT_TRUE(models->adopt(frame, false));
        endsim = static_cast<Method*>(ClassFactory::find("Method")(NwObj::modeDerive));
        endsim->setName("endsim", 4);
        ASSERT_TRUE(frame->adopt(endsim, false));
        endsim->core().setSource("print 1");
        other = static_cast<Method*>(ClassFactory::find("Method")(NwObj::modeDerive));
        other->setName("Other", 4);
        ASSERT_TRUE(frame->adopt(other, false));
        other->core().setSource("print 2");
        Palete::setModelState(Palete::modelLoaded);
    }
    void TearDown() override {
        shell->area->closeAllSubWindows();
        QApplication::processEvents();
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
        ModelState::clearPath();
        NwObjFolder::setRootFolder(nullptr);
        IFrameWindowViewers::install(nullptr);
        DialogIF::setShellServices(nullptr);
        shell.reset();
        BoxesOff::TearDown();
    }

    // Opens the method as the tree does on a double click.
    CMethodEditCtrlFrame* openFromTree() {
        ObjLink* link = endsim->getObjLink();
        VantrixAPI::Vantrix()->OpenObject(link, true);
        link->forgetIt();
        return dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
    }

    // Typed at the end, a line end as Return.
    static void type(CMethodEditCtrl& control, const char* text) {
        control.moveCursor(QTextCursor::End);
        const QStringList lines = QString::fromUtf8(text).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&control, Qt::Key_Return);
            QTest::keyClicks(&control, lines[i]);
        }
    }

    // The texts of the menu's items, without their mnemonics; "-" for a separator.
    static QStringList itemTexts(const QMenu& menu) {
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text().remove(u'&'));
        return texts;
    }
    static QAction* item(const QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text().remove(u'&') == text)
                return action;
        return nullptr;
    }

    std::unique_ptr<Shell> shell;
    Method* endsim = nullptr;
    Method* other = nullptr;
    Network* frame = nullptr;
};

TEST_F(MethodEditorFrameTest, AMethodOpensInItsEditorWindowAndF7AppliesTheChange) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    EXPECT_EQ(window->size(), QSize(523, 400));
    EXPECT_EQ(window->minimumWidth(), 380);
    EXPECT_EQ(window->frameTitle(), QStringLiteral(".Models.Frame.endsim"));
    EXPECT_EQ(control.toPlainText(), QStringLiteral("print 1\n"));
    ASSERT_NE(endsim->core().findEditor(), nullptr);

    // Opening again brings the same window forward.
    EXPECT_EQ(openFromTree(), window);
    EXPECT_EQ(shell->area->subWindowList().size(), 1);

    type(control, "print 2");
    EXPECT_EQ(window->frameTitle(), QStringLiteral(".Models.Frame.endsim *"));
    QTest::keyClick(&control, Qt::Key_F7);
    EXPECT_STREQ(endsim->core().source(), "print 1\nprint 2");
    EXPECT_EQ(window->frameTitle(), QStringLiteral(".Models.Frame.endsim"));
    EXPECT_FALSE(window->statusBarShown());

    // Applied once more unchanged, the method is not compiled again.
    const auto* compiled = endsim->core().code();
    QTest::keyClick(&control, Qt::Key_F7);
    EXPECT_EQ(endsim->core().code(), compiled);
}

TEST_F(MethodEditorFrameTest, ATextThatDoesNotCompileShowsWhyAndKeepsTheOldCode) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    control.selectAll();
    QTest::keyClicks(&control, QStringLiteral("print 1 +"));
    QTest::keyClick(&control, Qt::Key_F7);
    EXPECT_TRUE(endsim->core().hasSyntaxError());
    EXPECT_TRUE(window->statusBarShown());
    EXPECT_TRUE(window->statusBarText().startsWith(QStringLiteral("Syntax error near line 1 at '")))
        << window->statusBarText().toStdString();
    EXPECT_EQ(control.getSourceLine(), 0) << "the error line flashes";
}

TEST_F(MethodEditorFrameTest, TheNamesOfBuiltInFunctionsAreColouredFromTheCoresList) {
    endsim->core().setSource("x := sqrt(4)");
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    const CMethodEditCtrl& control = *window->editCtrl();
    EXPECT_EQ(colorAt(control, static_cast<int>(control.toPlainText().indexOf(u"sqrt"))),
              QColor(0, 105, 255));
    EXPECT_EQ(colorAt(control, 0), QColor(Qt::black));
}

TEST_F(MethodEditorFrameTest, AnEncryptedMethodShowsThatItIsEncryptedInsteadOfItsText) {
    ASSERT_TRUE(endsim->core().encrypt("Kennwort"));
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    const CMethodEditCtrl& control = *window->editCtrl();
    ASSERT_TRUE(control.getDisplayMsg().has_value());
    EXPECT_EQ(*control.getDisplayMsg(), u"Source code is encrypted");
    EXPECT_TRUE(control.toPlainText().trimmed().isEmpty());
    EXPECT_TRUE(control.isReadOnly());
    EXPECT_TRUE(control.IsLocked());
}

// Ctrl+T waits for the key of a template, but not in a text that may not change: there the
// command is disabled, and a key does not run a disabled command.
TEST_F(MethodEditorFrameTest, AKeyDoesNotRunACommandTheEditorHasDisabled) {
    for (const bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted);
        if (encrypted) {
            ASSERT_TRUE(endsim->core().encrypt("Kennwort"));
        }
        CMethodEditCtrlFrame* window = openFromTree();
        ASSERT_NE(window, nullptr);
        CMethodEditCtrl& control = *window->editCtrl();
        EXPECT_EQ(control.isReadOnly(), encrypted);
        EXPECT_EQ(window->commandState(CMethodEditCtrlFrame::templateKeyCommand).enabled,
                  !encrypted);
        const int width = control.cursorWidth();
        QTest::keyClick(&control, Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(control.cursorWidth() != width, !encrypted) << "waits for a template key";
        shell->area->closeAllSubWindows();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MethodEditorFrameTest, ShiftF7AppliesAndClosesTheWindow) {
    QPointer<CMethodEditCtrlFrame> window = openFromTree();
    ASSERT_NE(window, nullptr);
    type(*window->editCtrl(), "print 3");
    QTest::keyClick(window->editCtrl(), Qt::Key_F7, Qt::ShiftModifier);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_STREQ(endsim->core().source(), "print 1\nprint 3");
    EXPECT_EQ(endsim->core().findEditor(), nullptr);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(MethodEdit::openCount(), 0u);
}

TEST_F(MethodEditorFrameTest, ClosingAWindowWithChangesAsksWhetherToApplyThem) {
    const struct {
        const char* pressed;
        bool staysOpen;
        const char* source;
    } cases[] = {
        {"Cancel", true, "print 1"},
        {"No", false, "print 1"},
        {"Yes", false, "print 1\nprint 4"},
    };
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        endsim->core().setSource("print 1");
        QPointer<CMethodEditCtrlFrame> window = openFromTree();
        ASSERT_NE(window, nullptr);
        type(*window->editCtrl(), "print 4");
        QString asked;
        whenBoxShows([&](QMessageBox& box) {
            asked = box.text();
            press(box, c.pressed);
        });
        window->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(asked, QStringLiteral("The source code has been changed.\nDo you want to apply "
                                        "your changes?"));
        EXPECT_EQ(!window.isNull(), c.staysOpen);
        EXPECT_EQ(endsim->core().findEditor() != nullptr, c.staysOpen);
        EXPECT_STREQ(endsim->core().source(), c.source);
        if (c.staysOpen) {
            endsim->core().forgetEditor();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(MethodEditorFrameTest, ClosingTheWindowLetsTheEditorGo) {
    QPointer<CMethodEditCtrlFrame> window = openFromTree();
    ASSERT_NE(window, nullptr);
    window->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(endsim->core().findEditor(), nullptr);
}

TEST_F(MethodEditorFrameTest, ALineTypedAboveABreakpointTakesItAlongInTheCore) {
    endsim->core().setSource("print 1\nprint 2\nprint 3");
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    int line = 0;
    ASSERT_TRUE(endsim->core().findEditor()->toggleBreakPoint(line, true));
    control.addMark(0);
    ASSERT_TRUE(control.hasInstanceBreakPoint(0));

    control.moveCursor(QTextCursor::Start);
    QTest::keyClick(&control, Qt::Key_Return);
    EXPECT_TRUE(control.hasInstanceBreakPoint(1));
    EXPECT_FALSE(control.hasInstanceBreakPoint(0));
    EXPECT_TRUE(control.hasMark(1));
    EXPECT_EQ(endsim->core().findBreakpoint(2, true), 2);

    // Applied, the breakpoint stops at the statement it was set on.
    QTest::keyClick(&control, Qt::Key_F7);
    EXPECT_EQ(endsim->core().findBreakpoint(2, true), 2);
    EXPECT_TRUE(control.hasInstanceBreakPoint(1));
}

TEST_F(MethodEditorFrameTest, EncryptingAndDecryptingAskForThePasswordUnderTheCommandsCaption) {
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    type(control, "print 5");

    whenPasswordAsked(std::nullopt);
    window->onCommand(34267, false);
    EXPECT_FALSE(endsim->core().isEncrypted()) << "Cancel";

    QString caption;
    whenPasswordAsked("Kennwort", &caption);
    window->onCommand(34267, false);
    EXPECT_EQ(caption, QStringLiteral("Encrypt"));
    ASSERT_TRUE(endsim->core().isEncrypted());
    const std::optional<SecretText> plain = endsim->core().plainSourceFor("Kennwort");
    ASSERT_TRUE(plain.has_value());
    EXPECT_STREQ(plain->c_str(), "print 1\nprint 5") << "the typed line is applied first";
    ASSERT_TRUE(control.getDisplayMsg().has_value());
    EXPECT_EQ(*control.getDisplayMsg(), u"Source code is encrypted");
    EXPECT_TRUE(control.IsLocked());
    EXPECT_EQ(window->frameTitle(), QStringLiteral(".Models.Frame.endsim"));

    // A wrong password is refused and asked for again.
    QString refusal;
    whenPasswordAsked("falsch", &caption);
    QTimer::singleShot(0, [&refusal] {
        whenBoxShows([&refusal](QMessageBox& box) {
            refusal = box.text();
            whenPasswordAsked("Kennwort");
            press(box, "OK");
        });
    });
    window->onCommand(34271, false);
    EXPECT_EQ(caption, QStringLiteral("Decrypt"));
    EXPECT_EQ(refusal, QStringLiteral("Incorrect password."));
    EXPECT_FALSE(endsim->core().isEncrypted());
    EXPECT_FALSE(control.getDisplayMsg().has_value());
    EXPECT_FALSE(control.IsLocked());
    EXPECT_FALSE(control.isReadOnly());
    EXPECT_EQ(control.toPlainText(), QStringLiteral("print 1\nprint 5\n"));
}

TEST_F(MethodEditorFrameTest, SwitchingToTheDebuggerAppliesWhileItIsOpen) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    constexpr unsigned switchToDebugger = CMethodEditCtrlFrame::switchToDebuggerCommand;
    EXPECT_FALSE(window->commandState(switchToDebugger).enabled);
    Debugger::openDebugger(endsim->core());
    ASSERT_TRUE(Debugger::isDebuggerOpen());
    EXPECT_TRUE(window->commandState(switchToDebugger).enabled);
    EXPECT_TRUE(window->onCommand(switchToDebugger, false)) << "the debugger takes it";
    Debugger::closeDebugger();
    EXPECT_FALSE(window->commandState(switchToDebugger).enabled);
}

TEST_F(MethodEditorFrameTest, AnAppliedTextShowsInTheDebuggerShowingTheMethod) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    Debugger::openDebugger(endsim->core());
    ASSERT_NE(DebuggerDialogs::window(), nullptr);
    const CMethodEditCtrl& shown = DebuggerDialogs::window()->editCtrl();
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("print 1")) << "shown without its last line end";

    type(control, "print 2");
    QTest::keyClick(&control, Qt::Key_F7);
    ASSERT_STREQ(endsim->core().source(), "print 1\nprint 2");
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("print 1\nprint 2"));

    // A text that does not compile leaves the debugger on the code that runs.
    type(control, "\nprint 1 +");
    QTest::keyClick(&control, Qt::Key_F7);
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("print 1\nprint 2"));
    Debugger::closeDebugger();
}

TEST_F(MethodEditorFrameTest, TheOpenObjectCommandOpensTheMethodNamedAtTheCaret) {
    endsim->core().setSource("Other\nprint 1");
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    QTextCursor caret = control.textCursor();
    caret.setPosition(2);
    control.setTextCursor(caret);
    ASSERT_TRUE(window->commandState(34400).enabled);
    EXPECT_TRUE(window->onCommand(34400, false));
    auto* opened = dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, window);
    EXPECT_EQ(opened->frameTitle(), QStringLiteral(".Models.Frame.Other"));

    // On a word that names nothing the command does not apply.
    caret.setPosition(8);
    control.setTextCursor(caret);
    EXPECT_FALSE(window->commandState(34400).enabled);
}

TEST_F(MethodEditorFrameTest, TheMouseShowsTheContextMenuWithoutTheClipboardAndTheKeyboardWithIt) {
    endsim->core().setSource("Other\nprint 1");
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    QTextCursor caret = control.textCursor();
    caret.setPosition(2);
    control.setTextCursor(caret);

    const QPoint clicked = control.cursorRect().center();
    // Through the window, as a click of the platform comes, which turns it into the request.
    QWidget* top = control.window();
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {},
                      control.viewport()->mapTo(top, clicked));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu shows";
    // What the caret's name refers to is known only while the method runs: no indirect open.
    EXPECT_EQ(itemTexts(*menu),
              (QStringList{"Class Breakpoint", "Instance Breakpoint", "-", "Run", "-",
                           "Open '.Models.Frame.Other'", "Show '.Models.Frame.Other'"}));
    EXPECT_EQ(menu->pos(), control.viewport()->mapToGlobal(clicked));
    EXPECT_TRUE(item(*menu, "Open '.Models.Frame.Other'")->isEnabled());
    EXPECT_TRUE(item(*menu, "Run")->isEnabled());
    QAction* classBreakpoint = item(*menu, "Class Breakpoint");
    ASSERT_NE(classBreakpoint, nullptr);
    EXPECT_TRUE(classBreakpoint->isCheckable());
    EXPECT_FALSE(classBreakpoint->isChecked());
    classBreakpoint->trigger();
    menu->close();
    EXPECT_EQ(endsim->core().findBreakpoint(1, false), 1) << "set on the caret's line";

    // By the keyboard, with the caret on a word that names nothing.
    caret.setPosition(8);
    control.setTextCursor(caret);
    // The request the platform makes of the context-menu key.
    const QPoint menuKeyAt = control.cursorRect().bottomRight();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, menuKeyAt,
                              control.mapToGlobal(menuKeyAt));
    QApplication::sendEvent(&control, &menuKey);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu shows";
    EXPECT_EQ(itemTexts(*menu), (QStringList{"Class Breakpoint", "Instance Breakpoint", "-", "Run",
                                             "-", "Cut", "Copy", "Paste", "Delete"}));
    EXPECT_EQ(menu->pos(), control.viewport()->mapToGlobal(control.cursorRect().bottomRight()));
    EXPECT_FALSE(item(*menu, "Cut")->isEnabled()) << "nothing selected";
    menu->close();

    // The class breakpoint shows as checked on its line.
    caret.setPosition(2);
    control.setTextCursor(caret);
    std::unique_ptr<QMenu> built(window->createContextMenu(true));
    EXPECT_TRUE(item(*built, "Class Breakpoint")->isChecked());
}

TEST_F(MethodEditorFrameTest, TheContextMenuComesWithTheEditorsToolbar) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    GenericRibbon ribbon;
    shell->ribbon = &ribbon;
    CMethodEditCtrl& control = *window->editCtrl();
    const QPoint at = control.cursorRect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, control.mapToGlobal(at));
    QApplication::sendEvent(&control, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu shows";
    EXPECT_EQ(shownPopupToolbar(),
              (std::vector<unsigned>{33210, 33211, 33212, 0, 33229, 33227, 33228, 0, 33231}))
        << "34241 is no command of the ribbon";
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shownPopupToolbar().empty());
    shell->ribbon = nullptr;
}

TEST_F(MethodEditorFrameTest, TheIndirectOpenCommandOpensTheMethodThatTheCellAtTheCaretNames) {
    auto* holder = new TestNode("Cells");
    ASSERT_TRUE(frame->adopt(holder, false));
    auto* cells = new Table(nullptr, List::copyMode);
    cells->setOwner(holder);
    holder->setCarrier(std::unique_ptr<TolvaneObject>(cells));
    cells->setDataType(ldtObject);
    TransientObject named;
    named.setObjectPath(other);
    ASSERT_TRUE(cells->setCell(1, 1, named, false));
    endsim->core().setSource("print Cells[1,1]\nprint 1");
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    QTextCursor caret = control.textCursor();
    caret.setPosition(8);
    control.setTextCursor(caret);

    // The name opens its table's holder, what its cell names opens indirectly and is shown.
    std::unique_ptr<QMenu> menu(window->createContextMenu(false));
    EXPECT_EQ(itemTexts(*menu),
              (QStringList{"Class Breakpoint", "Instance Breakpoint", "-", "Run", "-",
                           "Open '.Models.Frame.Cells'", "Open '.Models.Frame.Other'",
                           "Show '.Models.Frame.Other'"}));
    ASSERT_TRUE(window->commandState(34424).enabled);
    EXPECT_TRUE(window->onCommand(34424, false));
    auto* opened = dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, window);
    EXPECT_EQ(opened->frameTitle(), QStringLiteral(".Models.Frame.Other"));

    // On the second line nothing is named.
    caret.setPosition(20);
    control.setTextCursor(caret);
    EXPECT_FALSE(window->commandState(34424).enabled);
}

TEST_F(MethodEditorFrameTest, RenameEditsAClassMethodsLabelInTheTreeUnlessTheFrameIsLocked) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->commandState(34265).enabled);
    // Controls, observers, 3D and the user-defined attributes window are not carried out for a
    // method: they share Rename's state but are not offered.
    for (unsigned command : {3502u, 34263u, 34264u, 34266u}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(window->commandState(command).enabled);
        EXPECT_FALSE(window->onCommand(command, false));
    }
    // The frame stands in the class library: its method is a class.
    endsim->setClass(true);
    const struct {
        bool locked;
        NwObj* edited;
    } cases[] = {{true, nullptr}, {false, endsim}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked);
        shell->labelEdited = nullptr;
        frame->setModifyFlag(!c.locked);
        EXPECT_TRUE(window->onCommand(34265, false));
        EXPECT_EQ(shell->labelEdited, c.edited);
    }
    frame->setModifyFlag(true);
    endsim->setClass(false);
}

TEST_F(MethodEditorFrameTest, ShowObjectShowsTheObjectNamedAtTheCaretSelectedInItsFrame) {
    endsim->core().setSource("Other\nprint 1");
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    QTextCursor caret = control.textCursor();
    caret.setPosition(2);
    control.setTextCursor(caret);
    endsim->setFlag(NwObj::flagSelected, true);
    const CViewChildFrame::CommandState state = window->commandState(34201);
    EXPECT_TRUE(state.enabled);
    ASSERT_EQ(Network::openWindowCount(), 0);
    EXPECT_TRUE(window->onCommand(34201, false));
    EXPECT_EQ(Network::openWindowCount(), 1) << "its frame opened";
    EXPECT_TRUE(other->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(endsim->hasFlag(NwObj::flagSelected)) << "selected alone";
    frame->closeDialog();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // On a word that names nothing the command does not apply.
    caret.setPosition(8);
    control.setTextCursor(caret);
    EXPECT_FALSE(window->commandState(34201).enabled);
}

TEST_F(MethodEditorFrameTest, OpenFrameAndOpenLocationShowTheMethodSelectedInItsFrame) {
    for (const unsigned command : {34332u, 34222u}) {
        SCOPED_TRACE(command);
        CMethodEditCtrlFrame* window = openFromTree();
        ASSERT_NE(window, nullptr);
        other->setFlag(NwObj::flagSelected, true);
        ASSERT_EQ(Network::openWindowCount(), 0);
        EXPECT_TRUE(window->commandState(command).enabled);
        EXPECT_TRUE(window->onCommand(command, false));
        EXPECT_EQ(Network::openWindowCount(), 1);
        EXPECT_TRUE(endsim->hasFlag(NwObj::flagSelected));
        EXPECT_FALSE(other->hasFlag(NwObj::flagSelected)) << "selected alone";
        frame->closeDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        endsim->setFlag(NwObj::flagSelected, false);
    }
}

TEST_F(MethodEditorFrameTest, AnAppliedTextRefillsTheShownListOfIncorrectMethods) {
    endsim->core().setSource("print 1 +");
    ASSERT_TRUE(endsim->core().hasSyntaxError());
    VantrixAPI::Vantrix()->ShowErrorMeth();
    CErrorMethodListDialog* list = CErrorMethodListDialog::instance();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->entries(), std::vector<std::u16string>{u".Models.Frame.endsim"});

    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    type(control, " 2");
    QTest::keyClick(&control, Qt::Key_F7);
    ASSERT_FALSE(endsim->core().hasSyntaxError());
    EXPECT_EQ(CErrorMethodListDialog::instance(), list);
    EXPECT_TRUE(list->entries().empty());
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MethodEditorFrameTest, AConsolePathToAnAttributesMethodOpensItsEditorOnTheLine) {
    frame->insertAttribute(frame->newAttribute("check", FreeAttr::typeMethod), -1);
    MethodCore* method = frame->userAttributes().at(0).method();
    ASSERT_NE(method, nullptr);
    method->setSource("var a: integer\na := 1\nprint a\n");
    const std::string path = frame->getPath().value_or("") + ".check";
    ASSERT_TRUE(VantrixAPI::Vantrix()->ObjOpen(nullptr, path.c_str(), true, 3));
    auto* window = dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->editCtrl()->textCursor().blockNumber(), 2);
    EXPECT_EQ(window->editCtrl()->textCursor().positionInBlock(), 0);
    method->closeEditor(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MethodEditorFrameTest, AMethodAttributesEditorClosesAloneAndLeavesItsSizeToTheNext) {
    MethodCore attribute(*frame, true);
    attribute.setSource("print 3");
    ASSERT_TRUE(frame->openDialog(true));
    ASSERT_EQ(Network::openWindowCount(), 1);

    ASSERT_TRUE(attribute.openEditor());
    QPointer<CMethodEditCtrlFrame> window =
        dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), CMethodEditCtrlFrame::defaultSize);
    window->resize(600, 450);
    window->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(attribute.findEditor(), nullptr);
    EXPECT_EQ(Network::openWindowCount(), 1) << "the frame's own window stays";

    ASSERT_TRUE(attribute.openEditor());
    window = dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(600, 450));
    EXPECT_FALSE(window->commandState(34265).enabled) << "an attribute is renamed on its page";
    attribute.closeEditor(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A method object's editor keeps its own place and size.
    CMethodEditCtrlFrame* methodWindow = openFromTree();
    ASSERT_NE(methodWindow, nullptr);
    EXPECT_EQ(methodWindow->size(), CMethodEditCtrlFrame::defaultSize);
    frame->closeDialog();
}

TEST_F(MethodEditorFrameTest, RunAndDebugStartTheMethodFromItsEditor) {
    ScopedSetting console(setConsoleVisible, true, false);
    endsim->core().setSource("print 6\nprint 7");
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    for (unsigned command : {34238u, 34239u}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(window->commandState(command).enabled);
    }
    window->onCommand(34239, false);
    EXPECT_EQ(shell->output, "6\n7\n");
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);

    // Debug halts before the method has done anything; going on runs it to its end.
    shell->output.clear();
    window->onCommand(34238, false);
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(shell->output, "");
    Debugger::executeCommand(Debugger::commandContinue);
    EXPECT_EQ(shell->output, "6\n7\n");
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    Debugger::closeDebugger();
}

TEST_F(MethodEditorFrameTest, SetNextStatementGoesOnAtTheEditorsCaretLine) {
    ScopedSetting console(setConsoleVisible, true, false);
    endsim->core().setSource("print 1\nprint 2\nprint 3");
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    EXPECT_FALSE(window->commandState(34105).enabled) << "nothing halted";
    window->onCommand(34238, false);
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_TRUE(window->commandState(34105).enabled);
    QTextCursor caret = control.textCursor();
    caret.setPosition(static_cast<int>(control.toPlainText().indexOf(u"print 3")) + 2);
    control.setTextCursor(caret);
    window->onCommand(34105, false);
    EXPECT_EQ(shell->output, "3\n");
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    // Another method's editor does not move the halted one.
    other->core().setSource("print 4");
    window->onCommand(34238, false);
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    ASSERT_TRUE(other->core().openEditor());
    auto* otherWindow = dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
    ASSERT_NE(otherWindow, nullptr);
    ASSERT_NE(otherWindow, window);
    EXPECT_FALSE(otherWindow->commandState(34105).enabled);
    otherWindow->onCommand(34105, false);
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    Debugger::executeCommand(Debugger::commandContinue);
    EXPECT_EQ(shell->output, "3\n1\n2\n3\n");
    Debugger::closeDebugger();
}

TEST_F(MethodEditorFrameTest, RunToCursorHaltsAtTheEditorsCaretLineAndLeavesNoBreakpoint) {
    ScopedSetting console(setConsoleVisible, true, false);
    endsim->core().setSource("print 1\nprint 2\nprint 3");
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    EXPECT_FALSE(window->commandState(34104).enabled) << "nothing halted";
    window->onCommand(34238, false);
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_TRUE(window->commandState(34104).enabled);
    QTextCursor caret = control.textCursor();
    caret.setPosition(static_cast<int>(control.toPlainText().indexOf(u"print 3")));
    control.setTextCursor(caret);
    window->onCommand(34104, false);
    EXPECT_EQ(shell->output, "1\n2\n");
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(endsim->core().findBreakpoint(3, true), -1);
    EXPECT_TRUE(control.breakPointLines(true).empty());
    Debugger::executeCommand(Debugger::commandContinue);
    EXPECT_EQ(shell->output, "1\n2\n3\n");
    Debugger::closeDebugger();
}

TEST_F(MethodEditorFrameTest, AMethodThatNeedsAnArgumentRunsIntoTheDebuggerForIt) {
    ScopedSetting console(setConsoleVisible, true, false);
    endsim->core().setSource("param n: integer\nprint n + 1");
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    window->onCommand(34239, false);
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(shell->output, "");
    // Given nothing, the parameter holds its kind's empty value.
    Debugger::executeCommand(Debugger::commandContinue);
    EXPECT_EQ(shell->output, "1\n");
    Debugger::closeDebugger();
}

TEST_F(MethodEditorFrameTest, OpenEditorsShowTheEditorPreferencesOnceTheyChange) {
    ScopedSetting defaults(MethodEdit::setDefaultFlags, MethodEdit::defaultFlags(),
                           MethodEdit::defaultFlags());
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    ASSERT_GT(control.lineNumbersWidth(), 0);
    ASSERT_TRUE(control.outliningShown());
    // Switched off in the window by the user, the highlight still follows the preferences.
    ASSERT_TRUE(control.attributes().isChecked(attrViewCurrentLine));
    window->onCommand(34001, false);
    ASSERT_FALSE(control.attributes().isChecked(attrViewCurrentLine));

    MethodEdit::takePreferences(MethodEdit::flagSmartIndent | MethodEdit::flagHighlightLine, 4);
    EXPECT_EQ(control.lineNumbersWidth(), 0);
    EXPECT_FALSE(control.outliningShown());
    EXPECT_TRUE(control.attributes().isChecked(attrViewCurrentLine));
    EXPECT_TRUE(control.attributes().isChecked(attrViewSmartIndent));
    EXPECT_EQ(MethodEdit::defaultFlags() & MethodEdit::preferenceFlags,
              MethodEdit::flagSmartIndent | MethodEdit::flagHighlightLine);
    // The syntax is the method's, not the preferences'.
    EXPECT_TRUE(control.attributes().isChecked(attrViewNewSyntax));

    MethodEdit::takePreferences(MethodEdit::flagLineNumbers | MethodEdit::flagOutlining, 4);
    EXPECT_EQ(control.lineNumbersWidth(), CMethodEditCtrl::lineNumbersMargin);
    EXPECT_TRUE(control.outliningShown());
    EXPECT_FALSE(control.attributes().isChecked(attrViewSmartIndent));
    EXPECT_FALSE(control.attributes().isChecked(attrViewCurrentLine));
}

TEST_F(MethodEditorFrameTest, AnInheritingAttributesEditorOpensTheMethodItsTextComesFrom) {
    frame->insertAttribute(frame->newAttribute("check", FreeAttr::typeMethod), -1);
    MethodCore& classCore = *frame->userAttributes().at(0).method();
    classCore.setSource("print 3");
    // The attribute of an object derived from the frame inherits the frame's.
    auto* derived = static_cast<Network*>(frame->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(static_cast<NwObjFolder*>(frame->location())->adopt(derived, false));
    MethodCore& inheriting = *derived->userAttributes().at(0).method();
    ASSERT_FALSE(inheriting.ownsSource());
    ASSERT_TRUE(inheriting.openEditor());
    auto* window = dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
    ASSERT_NE(window, nullptr);
    for (unsigned command : {34255u, 34256u}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(window->commandState(command).enabled);
    }
    window->onCommand(34256, false);
    ASSERT_NE(classCore.findEditor(), nullptr);
    auto* classWindow = dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
    ASSERT_NE(classWindow, nullptr);
    EXPECT_NE(classWindow, window);
    EXPECT_EQ(classWindow->editCtrl()->toPlainText(), QStringLiteral("print 3\n"));
    // The method that owns its text has nothing to go to, nor has a method object.
    EXPECT_FALSE(classWindow->commandState(34255).enabled);
    inheriting.closeEditor(false);
    classCore.closeEditor(false);
    CMethodEditCtrlFrame* methodWindow = openFromTree();
    ASSERT_NE(methodWindow, nullptr);
    EXPECT_FALSE(methodWindow->commandState(34255).enabled);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MethodEditorFrameTest, AnInstanceMethodsEditorOpensOrGoesToItsClass) {
    // endsim stands for a class here: an instance derived from it in the frame.
    ASSERT_TRUE(endsim->isClass());
    auto* instance = static_cast<Method*>(endsim->cloneObject(NwObj::modeDerive));
    instance->setName("instance", 4);
    ASSERT_TRUE(frame->adopt(instance, false));
    ASSERT_FALSE(instance->isClass());
    ASSERT_TRUE(instance->core().openEditor());
    auto* window = dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->commandState(34255).enabled);

    EXPECT_TRUE(window->onCommand(34255, false)) << "Open Class";
    ASSERT_NE(endsim->core().findEditor(), nullptr);
    EXPECT_NE(instance->core().findEditor(), nullptr) << "the instance's editor stays";
    auto* classWindow = dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
    ASSERT_NE(classWindow, nullptr);
    EXPECT_EQ(classWindow->frameTitle(), QStringLiteral(".Models.Frame.endsim"));
    EXPECT_FALSE(classWindow->commandState(34255).enabled) << "a class has none above it";
    endsim->core().closeEditor(false);

    EXPECT_TRUE(window->onCommand(34256, false)) << "Go to Class";
    EXPECT_EQ(instance->core().findEditor(), nullptr) << "the instance's editor closed";
    ASSERT_NE(endsim->core().findEditor(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MethodEditorFrameTest, TheClipboardAndFileCommandsApplyToAnEditableText) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    window->editCtrl()->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("print 9"));
    const struct {
        unsigned command;
        const char* name;
    } commands[] = {
        {34242, "Export"}, {34221, "Import"}, {34226, "Cut"},   {34227, "Copy"},
        {34228, "Paste"},  {34603, "Delete"}, {34243, "Print"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(window->commandState(c.command).enabled);
    }
    // A cut through the window's command takes the text away.
    window->onCommand(34226, false);
    EXPECT_TRUE(window->editCtrl()->toPlainText().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("print 1\n"));
}

TEST_F(MethodEditorFrameTest, ATemplateGoesInAtTheCaretWithTheCoresDescriptionsOfItsArguments) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    for (unsigned command = 34333; command <= 34340; ++command) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(window->commandState(command).enabled);
    }
    EXPECT_TRUE(window->commandState(34341).enabled);
    control.moveCursor(QTextCursor::Start);
    window->onCommand(34333, false);
    EXPECT_EQ(control.toPlainText(),
              QStringLiteral("if \u00ABcondition\u00BB\n\u00ABthen_branch\u00BB\nend\nprint 1\n"));
    EXPECT_EQ(control.textCursor().position(), 4);
    EXPECT_EQ(window->frameTitle(), QStringLiteral(".Models.Frame.endsim *"));
    const std::u16string trailer =
        u"then_branch:These statements are only executed,|if the above condition is fulfilled.\n"
        u"condition:Enter a boolean expression. If the result of|this expression is true, the "
        u"statements of|the then-branch are executed. Otherwise|the optional else-branch is "
        u"executed.\n\u00A7\u00A7*/";
    EXPECT_EQ(control.trailer(), trailer);
    EXPECT_TRUE(
        control.getDisplayContent().ends_with("print 1/*" + BaseDLL::toUtf8String(trailer)));
}

TEST_F(MethodEditorFrameTest, CtrlSpaceCompletesThePathTheControlReadsWithItsBlanks) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    const struct Case {
        const char* typed;
        QString after;
    } cases[] = {
        {"x := .Models . Fr", "x := .Models . Frame."},
        {"return .Models.Fra", "return .Models.Frame."},
        {"x := .Models.Frame.end", "x := .Models.Frame.endsim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        control.selectAll();
        QTest::keyClicks(&control, QString::fromUtf8(c.typed));
        QTest::keyClick(&control, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(control.toPlainText(), c.after);
    }
}

TEST_F(MethodEditorFrameTest, AStoredTemplateChosenOrPickedByItsKeyWaitsInTheEditorToBeApplied) {
    ScopedSetting folder(Preferences::live().templateDir,
                         (std::filesystem::path(KORVANT_FIXTURES) / "methodtemplates").u16string());
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    QStringList categories;
    QTimer::singleShot(0, window, [&categories] {
        auto* dialog = dynamic_cast<CSelectTemplate*>(CBaseDialog::lastModalDialog());
        ASSERT_NE(dialog, nullptr);
        for (int row = 0; row < dialog->categoryList().count(); ++row)
            categories << dialog->categoryList().item(row)->text();
        dialog->categoryList().setCurrentRow(1);
        dialog->templateList().setCurrentRow(0);
        QTest::mouseClick(static_cast<QWidget*>(dialog->control(CSelectTemplate::okId)),
                          Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    });
    window->onCommand(34341, false);
    EXPECT_EQ(categories, (QStringList{QStringLiteral("Loops"), QStringLiteral("Methods"),
                                       QStringLiteral("Snippets")}));
    EXPECT_EQ(control.toPlainText(),
              QStringLiteral("param newValue: any\n\n\u00ABstatements\u00BB\n"));
    EXPECT_EQ(window->frameTitle(), QStringLiteral(".Models.Frame.endsim *"));
    EXPECT_STREQ(endsim->core().source(), "print 1");

    // Ctrl+T and W: the loop of that shortcut, a whole method, replaces the text; a key
    // without a template goes on into the text.
    control.moveCursor(QTextCursor::End);
    QTest::keyClick(&control, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(control.awaitsTemplateKey());
    QTest::keyClick(&control, Qt::Key_W);
    EXPECT_FALSE(control.awaitsTemplateKey());
    EXPECT_EQ(
        control.toPlainText(),
        QStringLiteral("while \u00ABloop_condition\u00BB\n\t\u00ABloop_statements\u00BB\nend\n"));
    EXPECT_EQ(control.textCursor().position(), 7);
    control.moveCursor(QTextCursor::End);
    QTest::keyClick(&control, Qt::Key_T, Qt::ControlModifier);
    QTest::keyClick(&control, Qt::Key_Q);
    EXPECT_TRUE(control.toPlainText().endsWith(QStringLiteral("end\nq")))
        << control.toPlainText().toStdString();
}

TEST_F(MethodEditorFrameTest, AnEncryptedSourceTakesNoTemplate) {
    ASSERT_TRUE(endsim->core().encrypt("Kennwort"));
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    for (unsigned command = 34333; command <= 34341; ++command) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(window->commandState(command).enabled);
    }
    EXPECT_FALSE(window->commandState(34243).enabled) << "nothing to print";
    window->onCommand(34338, false);
    EXPECT_TRUE(window->editCtrl()->toPlainText().trimmed().isEmpty());
}

TEST_F(MethodEditorFrameTest, TheErrorHandlerSkeletonWaitsInTheEditorWithTheCaretOnWhatToCatch) {
    other->core().setSource("-> integer\nreturn 1");
    const struct {
        const char* name;
        NwObj* object;
        bool withResult;
    } cases[] = {
        {"for a frame", frame, false},
        {"for a method with a result", other, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        endsim->core().setSource("");
        ASSERT_TRUE(ControlTemplates::insertErrorHandlerTemplate(*c.object, endsim->core()));
        auto* window = dynamic_cast<CMethodEditCtrlFrame*>(shell->area->activeSubWindow());
        ASSERT_NE(window, nullptr);
        const CMethodEditCtrl& control = *window->editCtrl();
        const QString text = control.toPlainText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("param byref error: string,")))
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("\n-> integer")), c.withResult);
        EXPECT_EQ(text.contains(QStringLiteral("\u00ABresult_value\u00BB")), c.withResult);
        EXPECT_EQ(control.textCursor().position(), text.indexOf(u"\u00ABerror_to_catch") + 1);
        EXPECT_NE(control.trailer().find(u"error_to_catch:Enter the error message you want to "
                                         u"handle.|"),
                  std::u16string::npos);
        EXPECT_EQ(window->frameTitle(), QStringLiteral(".Models.Frame.endsim *"));
        EXPECT_STREQ(endsim->core().source(), "") << "the user applies it";
        shell->area->closeAllSubWindows();
        QApplication::processEvents();
    }
}

TEST_F(MethodEditorFrameTest, AnErrorHandlerWithCodeOrEncryptedKeepsItsSource) {
    EXPECT_FALSE(ControlTemplates::insertErrorHandlerTemplate(*frame, endsim->core()));
    endsim->core().setSource("");
    ASSERT_TRUE(endsim->core().encrypt("Kennwort"));
    EXPECT_FALSE(ControlTemplates::insertErrorHandlerTemplate(*frame, endsim->core()));
    EXPECT_TRUE(shell->area->subWindowList().isEmpty());
}

} // namespace

namespace {

// The find dialog open now; its named widgets.
CFind_Dialog* openFindDialog() {
    return dynamic_cast<CFind_Dialog*>(QApplication::activeModalWidget());
}
template <class Widget> Widget* part(QWidget* dialog, const char* name) {
    return dialog->findChild<Widget*>(QString::fromLatin1(name));
}

class MethodEditorSearchKeysTest : public MethodEditorFrameTest {
protected:
    void TearDown() override {
        CFind_Dialog::destroy();
        MethodEditorFrameTest::TearDown();
    }
};

} // namespace

TEST_F(MethodEditorSearchKeysTest, CtrlFFindsTheSelectedWordAndF3AndShiftF3GoOnFromThere) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    control.SetText(QStringLiteral("print x\nprint y\nprint z\n"));
    QTextCursor word(control.document());
    word.setPosition(0);
    word.setPosition(5, QTextCursor::KeepAnchor);
    control.setTextCursor(word);
    QString shown;
    bool replaceShown = true;
    QTimer::singleShot(0, window, [&] {
        CFind_Dialog* dialog = openFindDialog();
        ASSERT_NE(dialog, nullptr);
        shown = part<QComboBox>(dialog, "find")->currentText();
        replaceShown = part<QComboBox>(dialog, "replaceBy")->isVisible();
        QTest::mouseClick(part<QPushButton>(dialog, "findNext"), Qt::LeftButton);
        dialog->reject();
    });
    QTest::keyClick(&control, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(shown, QStringLiteral("print"));
    EXPECT_FALSE(replaceShown) << "Ctrl+F only finds";
    EXPECT_EQ(control.textCursor().selectionStart(), 8);
    QTest::keyClick(&control, Qt::Key_F3);
    EXPECT_EQ(control.textCursor().selectionStart(), 16);
    EXPECT_EQ(control.textCursor().selectedText(), QStringLiteral("print"));
    QTest::keyClick(&control, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(control.textCursor().selectionStart(), 8);
}

TEST_F(MethodEditorSearchKeysTest, CtrlHReplacesAllMatchesOfTheExpressionAndMarkAllSetsBookmarks) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    control.SetText(QStringLiteral("print 1\nprint 22\n"));
    QTimer::singleShot(0, window, [&] {
        CFind_Dialog* dialog = openFindDialog();
        ASSERT_NE(dialog, nullptr);
        part<QComboBox>(dialog, "find")->setEditText(QStringLiteral("\\d+"));
        part<QComboBox>(dialog, "replaceBy")->setEditText(QStringLiteral("n"));
        part<QCheckBox>(dialog, "regularExpression")->setChecked(true);
        QTest::mouseClick(part<QPushButton>(dialog, "replaceAll"), Qt::LeftButton);
        dialog->reject();
    });
    QTest::keyClick(&control, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(control.toPlainText(), QStringLiteral("print n\nprint n\n"));
    EXPECT_EQ(control.textCursor().selectionStart(), 14);
    EXPECT_EQ(window->frameTitle(), QStringLiteral(".Models.Frame.endsim *"));
    // The option chosen stays with the editor for the next dialog.
    EXPECT_TRUE(control.attributes().isEnabled(attrSearchRegularExpression));

    QTimer::singleShot(0, window, [&] {
        CFind_Dialog* dialog = openFindDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(part<QCheckBox>(dialog, "regularExpression")->isChecked());
        part<QComboBox>(dialog, "find")->setEditText(QStringLiteral("print n"));
        QTest::mouseClick(part<QPushButton>(dialog, "markAll"), Qt::LeftButton);
        dialog->reject();
    });
    QTest::keyClick(&control, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(control.hasMark(0));
    EXPECT_TRUE(control.hasMark(1));
}

TEST_F(MethodEditorSearchKeysTest, CtrlIStartsIncrementalSearchAndF2FindsTheBookmarks) {
    CMethodEditCtrlFrame* window = openFromTree();
    ASSERT_NE(window, nullptr);
    CMethodEditCtrl& control = *window->editCtrl();
    control.SetText(QStringLiteral("alpha\nbeta\ngamma\n"));
    control.moveCursor(QTextCursor::Start);
    QTest::keyClick(&control, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClicks(&control, QStringLiteral("gam"));
    EXPECT_EQ(control.textCursor().selectedText(), QStringLiteral("gam"));
    QTest::keyClick(&control, Qt::Key_Return);
    EXPECT_FALSE(control.attributes().isChecked(attrEditIncrementalSearch));
    EXPECT_EQ(control.toPlainText(), QStringLiteral("alpha\nbeta\ngamma\n"));
    QTest::keyClick(&control, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(control.hasMark(2));
    control.moveCursor(QTextCursor::Start);
    QTest::keyClick(&control, Qt::Key_F2);
    EXPECT_EQ(control.textCursor().blockNumber(), 2);
}
