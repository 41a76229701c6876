// A method opened from the model tree shows in an editor window of the main window's document
// area: its title follows the changes, F7 applies them, Shift+F7 applies and closes, and a text
// that does not compile leaves its message in the status line.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlFrame.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/KorvantUI/methodeditor/TextColors.h"
#include "tests/support/QtTestSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Shell : public IFrameWindowViewers {
public:
    Shell() {
        window.setCentralWidget(area);
        window.resize(1200, 900);
        window.show();
    }
    QWidget* mainWindow() override { return &window; }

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
        auto* frame = new Network(nullptr, NwObj::modeDerive);
        frame->setName("Frame", 4);
        ASSERT_TRUE(models->adopt(frame, false));
        endsim = static_cast<Method*>(ClassFactory::find("Method")(NwObj::modeDerive));
        endsim->setName("endsim", 4);
        ASSERT_TRUE(frame->adopt(endsim, false));
        endsim->core().setSource("print 1");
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

    std::unique_ptr<Shell> shell;
    Method* endsim = nullptr;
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

} // namespace
