// The ribbon's commands of a document window's context tabs reach that window: the icon
// editor's tool commands are enabled and checked as its state says, and a trigger chooses the
// tool, also while another top-level window is in front of the main window; the shared buttons
// take the editor's own commands.
#include "Korvant14/CMainFrame.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/objects/NwIcon.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>

namespace {

constexpr int freehandCommand = 34287;
constexpr int lineCommand = 34288;
constexpr int animationPointCommand = 34274;

class DocumentCommandRouterTest : public MainWindowFixture {
protected:
    void TearDown() override {
        ImgEditor::global().close(false);
        MainWindowFixture::TearDown();
    }

    // The icon editor opened on the sample's station, with the ribbon's commands of its tabs.
    void openEditor() {
        openSample();
        auto* station = dynamic_cast<NwIcon*>(objectAt(".Models.Frame.Station"));
        ASSERT_NE(station, nullptr);
        ASSERT_TRUE(ImgEditor::global().open(*station, false));
        ASSERT_NE(frame->mdiArea()->currentSubWindow(), nullptr);
        for (int id : {freehandCommand, lineCommand, animationPointCommand})
            ASSERT_NE(frame->ensureCommand(id), nullptr);
        frame->updateCommandStates();
    }

    QAction& command(int id) const { return *frame->command(id); }
};

TEST_F(DocumentCommandRouterTest, TheIconEditorsToolCommandsFollowItsState) {
    openEditor();
    EXPECT_TRUE(command(freehandCommand).isEnabled());
    EXPECT_TRUE(command(freehandCommand).isChecked());
    EXPECT_TRUE(command(lineCommand).isEnabled());
    EXPECT_FALSE(command(lineCommand).isChecked());
    // The animation tools wait for the animation mode.
    EXPECT_FALSE(command(animationPointCommand).isEnabled());
}

TEST_F(DocumentCommandRouterTest, ATriggeredToolCommandChoosesTheEditorsTool) {
    openEditor();
    command(lineCommand).trigger();
    EXPECT_EQ(ImgEditor::global().tool(), ImgEditor::line);
    frame->updateCommandStates();
    EXPECT_TRUE(command(lineCommand).isChecked());
    EXPECT_FALSE(command(freehandCommand).isChecked());
}

// The ribbon's shared buttons take the icon editor's own commands while it is the current
// document window, also with another window in front, and none where its column has none.
TEST_F(DocumentCommandRouterTest, TheSharedButtonsMapToTheIconEditorsCommands) {
    openEditor();
    QDialog inFront(frame.get());
    inFront.show();
    inFront.activateWindow();
    QApplication::processEvents();
    struct Case {
        unsigned generic, command;
    };
    const Case cases[] = {{33231, 34286}, {33210, 34089}, {33227, 34303}, {33212, 0}};
    for (const Case& c : cases) {
        unsigned command = 1;
        QWidget* target = nullptr;
        EXPECT_EQ(VantrixAPI::MapRibbonCommandIDs(c.generic, command, target, false),
                  c.command != 0)
            << c.generic;
        EXPECT_EQ(command, c.command) << c.generic;
        if (c.command != 0)
            EXPECT_EQ(target, frame->mdiArea()->currentSubWindow()) << c.generic;
    }
}

TEST_F(DocumentCommandRouterTest, AWindowInFrontKeepsTheEditorsCommandsEnabled) {
    openEditor();
    QDialog inFront(frame.get());
    inFront.show();
    inFront.activateWindow();
    QApplication::processEvents();
    frame->updateCommandStates();
    EXPECT_TRUE(command(lineCommand).isEnabled());
    command(lineCommand).trigger();
    EXPECT_EQ(ImgEditor::global().tool(), ImgEditor::line);
}

TEST_F(DocumentCommandRouterTest, WithoutADocumentWindowTheCommandsAreDisabled) {
    openSample();
    frame->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    ASSERT_EQ(frame->mdiArea()->currentSubWindow(), nullptr);
    QAction* line = frame->ensureCommand(lineCommand);
    frame->updateCommandStates();
    EXPECT_FALSE(line->isEnabled());
    line->trigger();
    EXPECT_FALSE(ImgEditor::global().isOpen());
}

} // namespace
