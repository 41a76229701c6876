// A run-time error in a method whose source is encrypted, with a user to answer: the user
// chooses between ending everything (abort), the debugger once the method's password is given
// (retry) and letting the failed chain end (ignore).
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/tooldialogs/CPasswordDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/script/ui/DebuggerFixture.h"
#include "tests/support/QtTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Each modal window that shows runs the next step from its own loop, as the user's answer
// would; the steps must be used up.
class DialogScript : public QObject {
public:
    using Step = std::function<void(QDialog&)>;

    explicit DialogScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        qApp->installEventFilter(this);
    }
    ~DialogScript() override {
        qApp->removeEventFilter(this);
        EXPECT_EQ(next_, steps_.size()) << "windows that did not show";
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        // The password dialog runs under the core's window lock, not Qt's modality.
        const bool asks = dialog && (dialog->isModal() || dynamic_cast<CPasswordDialog*>(dialog));
        if (event->type() == QEvent::Show && asks)
            QTimer::singleShot(0, dialog, [this, dialog] { act(*dialog); });
        return false;
    }

    // The box's button with this text.
    static Step press(const char* button, std::string* text = nullptr) {
        return [button, text](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr) << "no box shows";
            if (text)
                *text = box->text().toStdString();
            ::press(*box, button);
        };
    }
    // The password typed and OK, or Cancel without one; the window's caption and note kept.
    static Step type(const char* password, std::string* caption = nullptr,
                     std::string* note = nullptr) {
        return [password, caption, note](QDialog& dialog) {
            auto* asking = dynamic_cast<CPasswordDialog*>(&dialog);
            ASSERT_NE(asking, nullptr) << "no password dialog shows";
            if (caption)
                *caption = dialog.windowTitle().toStdString();
            if (auto* label = dialog.findChild<QLabel*>("note"); label && note)
                *note = label->text().toStdString();
            if (!password) {
                asking->button(CPasswordDialog::cancelId)->click();
                return;
            }
            asking->passwordControl().setText(password);
            asking->button(CPasswordDialog::okId)->click();
        };
    }

private:
    void act(QDialog& dialog) {
        ASSERT_LT(next_, steps_.size()) << "an unexpected window shows";
        steps_[next_++](dialog);
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

class EncryptedMethodErrorTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        CommandLineOptions::setNoMessageBox(false);
        m = methodInFrame("m", "print \"m\"\nprint nowhere\nprint \"not reached\"\n");
        next = methodInFrame("next", "print \"next\"\n");
        ASSERT_TRUE(m->core().encrypt("pw"));
    }

    static std::string question(int line) {
        return "Error in encrypted method:\n\nMethod: .Model.m, Line " + std::to_string(line) +
               "\nError: Unknown identifier nowhere\n\nDo you want to abort the simulation?\n"
               "Click 'Retry' to open the debugger.\nClick 'Ignore' to continue.";
    }

    // The text the debugger shows for the core: the plain text, which the core keeps
    // enciphered (what a save writes).
    static std::u16string shownWhileEncrypted(MethodCore& core) {
        EXPECT_TRUE(core.isEncrypted());
        EXPECT_EQ(std::string_view(core.source()).find("print"), std::string_view::npos);
        std::optional<SecretText> plain = core.plainSource();
        return plain ? wide(plain->c_str()) : u"";
    }

    TestMethod* m = nullptr;
    TestMethod* next = nullptr;
};

TEST_F(EncryptedMethodErrorTest, IgnoreEndsTheFailedChainAndAbortEveryChainAndTheSimulation) {
    methodInFrame("later", "print \"later\"\n");
    TestMethod* scheduler = methodInFrame("scheduler", "&later.methcall(50)\n");
    const std::string error = "Error in method '.Model.m' in line 2: Unknown identifier nowhere @0";
    struct Case {
        const char* answer;
        Lines lines;
    };
    for (const Case& c : {Case{"Ignore", {"m @0", error, "next @0", "later @50"}},
                          Case{"Abort", {"m @0", error}}}) {
        SCOPED_TRACE(c.answer);
        std::string asked;
        {
            DialogScript script({DialogScript::press(c.answer, &asked)});
            // Started from the last: the scheduler, the failing method, then the next one.
            EXPECT_EQ(runWith(100, {next, m, scheduler}), c.lines);
        }
        EXPECT_EQ(asked, question(2));
        EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
        EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
        EXPECT_EQ(m->core().activeCount(), 0);
        EXPECT_EQ(Interpreter::liveChains(), 0);
        EXPECT_TRUE(m->core().isEncrypted());
    }
}

TEST_F(EncryptedMethodErrorTest, RetryHaltsAndTheDebuggerShowsTheMethodOnceItsPasswordFits) {
    std::string asked, wrong, caption, note;
    {
        DialogScript script({DialogScript::press("Retry", &asked),
                             DialogScript::type("PW", &caption, &note),
                             DialogScript::press("OK", &wrong), DialogScript::type("pw")});
        EXPECT_EQ(runQueued({m}),
                  (Lines{"m", "Error in method '.Model.m' in line 2: Unknown identifier nowhere"}));
    }
    EXPECT_EQ(asked, question(2));
    EXPECT_EQ(wrong, "Incorrect password.");
    EXPECT_EQ(caption, "Decrypt");
    EXPECT_EQ(note, MethodCore::protectionNote);
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::byError);
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(DebuggerDialogs::window()->shownPath(), u".Model.m");
    EXPECT_EQ(DebuggerDialogs::window()->methodText(), shownWhileEncrypted(m->core()));
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 2);
    EXPECT_FALSE(commandEnabled(Debugger::commandDecrypt));
    EXPECT_EQ(command(Debugger::commandContinue), Lines{});
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A formula waits for the failing method: the debugger opens modally and still asks for the
// password before it shows the method.
TEST_F(EncryptedMethodErrorTest, RetryUnderAWaitingFormulaAsksForThePasswordInTheModalDebugger) {
    TestMethod* g =
        methodInFrame("g", "param x: integer -> integer\nprint \"g\"\nreturn x div 0\n");
    ASSERT_TRUE(g->core().encrypt("pw"));
    std::u16string shownText;
    {
        DialogScript script({DialogScript::press("Retry"),
                             [](QDialog& dialog) {
                                 if (&dialog != DebuggerDialogs::window())
                                     return DialogScript::type("pw")(dialog);
                                 ADD_FAILURE() << "the debugger shows without asking";
                                 DebuggerDialogs::window()->trigger(Debugger::commandContinue);
                             },
                             [&shownText](QDialog&) {
                                 ASSERT_NE(DebuggerDialogs::window(), nullptr);
                                 shownText = DebuggerDialogs::window()->methodText();
                                 DebuggerDialogs::window()->trigger(Debugger::commandContinue);
                             }});
        Formula formula("g(3)", TransientObject::kindInteger);
        EXPECT_EQ(Formula::evaluate(formula, frame, nullptr, nullptr), nullptr);
    }
    EXPECT_EQ(shownText, shownWhileEncrypted(g->core()));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A formula waits for the failing method while another method stands halted in the debugger:
// abort ends that one too, and no debugger stays open on it.
TEST_F(EncryptedMethodErrorTest, AbortUnderAWaitingFormulaEndsTheMethodHaltedBelowToo) {
    TestMethod* halted = methodInFrame("halted", "print \"h1\"\nprint \"h2\"\n");
    addBreakpoint(*halted, 2, false);
    EXPECT_EQ(runQueued({halted}), Lines{"h1"});
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    TestMethod* g =
        methodInFrame("g", "param x: integer -> integer\nprint \"g\"\nreturn x div 0\n");
    ASSERT_TRUE(g->core().encrypt("pw"));
    {
        DialogScript script({DialogScript::press("Abort")});
        // The formula gets its value back as from any ended chain.
        Formula formula("g(3)", TransientObject::kindInteger);
        Formula::evaluate(formula, frame, nullptr, nullptr);
    }
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_TRUE(Interpreter::executionPending()) << "the chain below still has to end";
    // What runs next ends the halted chain without another statement.
    EXPECT_EQ(runQueued({}), Lines{});
    EXPECT_EQ(halted->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// With boxes off, the user who takes the debugger on the countdown's question answers the
// question about the encrypted method too.
TEST_F(EncryptedMethodErrorTest, WithoutBoxesTheUserWhoTookTheDebuggerAnswersTheQuestion) {
    ScreenPresumed user;
    CommandLineOptions::setNoMessageBox(true);
    std::string asked;
    {
        DialogScript script({DialogScript::press("OK"), DialogScript::press("Retry", &asked)});
        runQueued({m});
    }
    EXPECT_EQ(asked, question(2));
    EXPECT_TRUE(CommandLineOptions::noMessageBox());
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::byError);
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 2);
    command(Debugger::commandContinue);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

TEST_F(EncryptedMethodErrorTest, CancellingThePasswordLeavesTheMethodEncryptedInTheDebugger) {
    {
        DialogScript script({DialogScript::press("Retry"), DialogScript::type(nullptr)});
        runQueued({m});
    }
    EXPECT_TRUE(m->core().isEncrypted());
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::byError);
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(DebuggerDialogs::window()->methodText(), u"Source code is encrypted");
    EXPECT_FALSE(commandEnabled(Debugger::commandStepOver));

    // The debugger's own command asks again.
    EXPECT_TRUE(commandEnabled(Debugger::commandDecrypt));
    {
        DialogScript script({DialogScript::type("pw")});
        command(Debugger::commandDecrypt);
    }
    EXPECT_EQ(DebuggerDialogs::window()->methodText(), shownWhileEncrypted(m->core()));
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 2);
    EXPECT_FALSE(commandEnabled(Debugger::commandDecrypt));
    command(Debugger::commandContinue);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// Stepped into from a plain caller, an encrypted method shows its text, its variables and its
// steps once its password is given, and stays encrypted.
TEST_F(EncryptedMethodErrorTest, AnEncryptedMethodIsSteppedThroughOnceItsPasswordIsGiven) {
    TestMethod* callee =
        methodInFrame("callee", "var secret: integer := 7\nprint \"c1\"\nprint \"c2\"\n");
    ASSERT_TRUE(callee->core().encrypt("pw"));
    TestMethod* caller = methodInFrame("caller", "print \"a\"\ncallee\nprint \"b\"\n");
    addBreakpoint(*caller, 2, false);
    EXPECT_EQ(runQueued({caller}), Lines{"a"});
    EXPECT_EQ(command(Debugger::commandStepInto), Lines{});
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(DebuggerDialogs::window()->shownPath(), u".Model.callee");
    EXPECT_EQ(DebuggerDialogs::window()->methodText(), u"Source code is encrypted");
    EXPECT_FALSE(commandEnabled(Debugger::commandStepOver));
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"", u""}})) << "no variable shows";

    {
        DialogScript script({DialogScript::type("pw")});
        command(Debugger::commandDecrypt);
    }
    EXPECT_EQ(DebuggerDialogs::window()->methodText(), shownWhileEncrypted(callee->core()));
    EXPECT_TRUE(commandEnabled(Debugger::commandStepOver));
    EXPECT_EQ(command(Debugger::commandStepOver), Lines{});
    EXPECT_EQ(command(Debugger::commandStepOver), Lines{"c1"});
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 3);
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"secret", u"7"}}));
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"c2", "b"}));
    EXPECT_TRUE(callee->core().isEncrypted());
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

} // namespace
