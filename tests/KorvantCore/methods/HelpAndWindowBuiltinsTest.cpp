// The help, the colour chooser and the windows kept on top as methods reach them: a help page
// opens through the desktop once admitted as a browser's address, a colour is chosen in the
// chooser or kept, and every shown window keeps its place when put on top.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/methods/MethodPrompts.h"
#include "KorvantCore/methods/ObjectSelectBox.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/methods/UrlRecorder.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Fixture for methods that reach the desktop and its windows. SetUp makes sure a UI application
// exists before any widget is made, and a failed ASSERT there skips the test body. The helpers
// write small files into a folder of the test's own and run one-line methods, so a test compares
// only the run's outcome with what the desktop received.
class HelpAndWindowBuiltinsTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
    }
    void TearDown() override {
        // Tests switch boxes on to let a real dialog open. The setting is global, so it is put
        // back here, or a later test could block in a dialog nobody closes.
        CommandLineOptions::setNoMessageBox(true);
        ScriptRunTest::TearDown();
    }

    std::string file(const char* name, bool executable = false) {
        const fs::path path = folder / name;
        // The stream is a temporary and closes at the end of this statement, so the content is
        // written before the permissions change.
        std::ofstream(path) << "<p>help</p>";
        if (executable)
            fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
        return path.string();
    }
    RunOutcome help(const std::string& arguments) {
        return runSource("HTMLHelp(" + arguments + ")\n");
    }
    static std::string quoted(const std::string& text) { return "\"" + text + "\""; }

    const TempFolder folder;
    ComputerAccessSwitch computerAccess;
};

TEST_F(HelpAndWindowBuiltinsTest, AHelpFileOpensThroughTheDesktopWithoutItsTopic) {
    UrlRecorder browser;
    const std::string page = file("manual.html");
    const std::string program = file("manual", true);
    const std::string noHelp = loadResourceStringUtf8(8423);
    struct Case {
        std::string arguments;
        std::string opened; // empty: nothing opens
        std::string error;
    };
    const Case cases[] = {
        {quoted(page), "file://" + page, ""},
        {quoted(page + "::/start.htm"), "file://" + page, ""},
        {quoted(page) + ", \"Buffer\"", "file://" + page, ""},
        {quoted(program), "",
         ResMessage::loadUtf8With1(9449, MsgArg::fromString(program.c_str())).formatUtf8()},
        // No help is installed beside the core of the tests.
        {"\"\"", "", noHelp},
        {"\"::/start.htm\"", "", noHelp},
        {"12", "", "Incompatible types in HTMLHelp, argument 1: string expected."},
        {"void, \"Buffer\"", "", "Incompatible types in HTMLHelp, argument 1: string expected."},
    };
    for (const Case& c : cases) {
        // The recorder lives through all cases, so it is emptied to keep one case's address out of
        // the next comparison.
        browser.opened.clear();
        RunOutcome outcome = help(c.arguments);
        EXPECT_EQ(outcome.error, c.error) << c.arguments;
        // Comparing the whole list also catches a page opened twice, or one opened although the
        // call reported an error.
        EXPECT_EQ(browser.opened, c.opened.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.opened})
            << c.arguments;
    }
}

TEST_F(HelpAndWindowBuiltinsTest, AHelpFileNeedsAccessToTheComputerAndADesktopThatTakesIt) {
    const std::string page = file("manual.html");
    {
        // The recorder lives only in this inner block, so that the last call of the test meets a
        // desktop with no handler.
        UrlRecorder browser;
        Interpreter::setComputerAccessProhibited(true);
        EXPECT_EQ(help(quoted(page)).error,
                  "Error in 'HTMLHelp':\n" + std::string(loadResourceStringUtf8(9811)));
        EXPECT_TRUE(browser.opened.empty());
        // Lifted before the last call, which would otherwise fail with the access message instead
        // of reaching the desktop.
        Interpreter::setComputerAccessProhibited(false);
    }
    // The offscreen desktop takes no address without a handler.
    EXPECT_EQ(help(quoted(page)).error, loadResourceStringUtf8(8423));
}

// Colours are 0x00BBGGRR: red is 255.
TEST_F(HelpAndWindowBuiltinsTest, TheColourChooserAnswersTheChosenColourOrTheStartColour) {
    // Answers -1 when the run gave no result. Colours are never negative, so a failed run cannot
    // pass for a colour. The check is an EXPECT because an ASSERT cannot stand in a lambda that
    // returns a value.
    auto choose = [this](const char* call) {
        RunOutcome outcome = runSource(std::string("-> integer\nreturn ") + call + "\n");
        EXPECT_NE(outcome.result, nullptr) << call << ": " << outcome.error;
        return outcome.result ? outcome.result->getInteger() : -1;
    };
    EXPECT_EQ(choose("openColorSelectBox(255)"), 255) << "without boxes";

    CommandLineOptions::setNoMessageBox(false);
    QColor started;
    // Queued before the call because the call does not return until the dialog closes; the timer
    // fires in the dialog's own event loop.
    QTimer::singleShot(0, [&started] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no colour chooser shows";
        // Read before the colour is changed: this is the start colour the method passed, 255,
        // which must arrive as pure red.
        started = dialog->currentColor();
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    // Blue 30 sits in the high byte, green 20 in the middle and red 10 in the low one, giving
    // 1971210. The call uses the German name of the function.
    EXPECT_EQ(choose("öffneFarbauswahlDialog(255)"), 30 << 16 | 20 << 8 | 10);
    EXPECT_EQ(started, QColor(255, 0, 0));

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no colour chooser shows";
        // The colour is changed before cancelling, so the test would notice if a rejected choice
        // were returned. The expected 65280 is 255 << 8, pure green.
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->reject();
    });
    EXPECT_EQ(choose("openColorSelectBox(65280)"), 65280) << "cancelled";
}

// Qt hides a window when its flags change, so the function has to show it again and keep its
// geometry. The second pass starts from the flag the first one set, and the window that was never
// shown must be neither flagged nor shown.
TEST_F(HelpAndWindowBuiltinsTest, ShownWindowsGoOnTopAndBackInTheirPlaces) {
    auto window = std::make_unique<QWidget>();
    window->setGeometry(40, 50, 200, 100);
    window->show();
    auto hidden = std::make_unique<QWidget>();
    for (bool onTop : {true, false}) {
        RunOutcome outcome =
            runSource(std::string("keepWindowsAlwaysOnTop(") + (onTop ? "true" : "false") + ")\n");
        EXPECT_EQ(outcome.error, "");
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->geometry(), QRect(40, 50, 200, 100));
        EXPECT_FALSE(hidden->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(hidden->isVisible());
    }
}

} // namespace

namespace {

class ViewsCounted : public Vantrix3dAPI {
public:
    // Does nothing but count, so a test can tell how many refreshes came before a dialog appeared.
    void refreshViews() override { ++refreshes; }
    int refreshes = 0;
};

// Prompts that look at what the user would see when one shows, and are cancelled.
class PromptsSeeing : public MethodPrompts {
public:
    // Installs itself for its own lifetime and uninstalls in the destructor, so it must be alive
    // while the method under test runs.
    explicit PromptsSeeing(std::function<void()> look) : look_(std::move(look)) {
        MethodPrompts::install(this);
    }
    ~PromptsSeeing() override { MethodPrompts::install(nullptr); }

    std::optional<std::string> askText(const std::string&) override {
        look_();
        // No value stands for a cancelled prompt; chooseRow says the same with row 0.
        return std::nullopt;
    }
    std::int32_t chooseRow(const std::string&, List&) override {
        look_();
        return 0;
    }
    void chooseRows(const std::string&, List&, List&) override { look_(); }

private:
    std::function<void()> look_;
};

// What the user sees while a dialog waits: the mouse is free for it and the 3D views show the
// model's state.
TEST_F(HelpAndWindowBuiltinsTest, ADialogWaitsWithTheMouseFreeAndTheViewsRefreshed) {
    ViewsCounted engine;
    Vantrix3dAPI::install(&engine);
    ScreenPresumed answered;
    CommandLineOptions::setNoMessageBox(false);
    QWidget holder;
    holder.show();
    struct Seen {
        // Starts with the values that fail the checks, so a prompt that never shows cannot pass
        // unnoticed.
        bool mouseHeld = true;
        int refreshes = 0;
    };
    auto seenNow = [&engine] { return Seen{QWidget::mouseGrabber() != nullptr, engine.refreshes}; };

    holder.grabMouse();
    // Without a real grab beforehand, finding the mouse free during the prompt would prove
    // nothing.
    ASSERT_EQ(QWidget::mouseGrabber(), &holder);
    Seen seen;
    PromptsSeeing prompts([&] { seen = seenNow(); });
    EXPECT_EQ(runSource("prompt(\"Name?\")\n").error, "");
    EXPECT_FALSE(seen.mouseHeld) << "prompt";
    EXPECT_EQ(seen.refreshes, 1) << "prompt";

    // Grabbed again, since the first dialog released it.
    holder.grabMouse();
    whenBoxShows([&](QMessageBox& box) {
        seen = seenNow();
        box.accept();
    });
    EXPECT_EQ(runSource("promptMessage(\"Done\")\n").error, "");
    EXPECT_FALSE(seen.mouseHeld) << "promptMessage";
    // The count runs on from the prompt: 1 there, 2 here, one refresh for each dialog. A box that
    // never showed would leave the earlier 1 in seen.
    EXPECT_EQ(seen.refreshes, 2) << "promptMessage";
    // The engine is a local of this test, so it is uninstalled before it goes out of scope.
    Vantrix3dAPI::install(nullptr);
}

// Without boxes, or without the windows that show the selection (a batch host), the
// selection answers empty.
TEST_F(HelpAndWindowBuiltinsTest, WithoutItsWindowTheObjectSelectionAnswersEmpty) {
    auto choose = [this](const char* call) {
        RunOutcome outcome = runSource(std::string("-> string\nreturn ") + call + "\n");
        EXPECT_NE(outcome.result, nullptr) << call << ": " << outcome.error;
        // A run without a result answers "error", which cannot be mistaken for the empty
        // selection.
        return outcome.result ? std::string(outcome.result->getString()) : "error";
    };
    EXPECT_EQ(choose("openObjectSelectBox(\"Pick\", ?)"), "") << "without boxes";
    CommandLineOptions::setNoMessageBox(false);
    // Boxes are on from here, so the empty answer below can only be put down to the missing window
    // if none is installed.
    ASSERT_EQ(ObjectSelectBox::installed(), nullptr);
    EXPECT_EQ(choose("öffneObjektauswahlDialog(\"Pick\", \".\")"), "") << "without window";
}

} // namespace
