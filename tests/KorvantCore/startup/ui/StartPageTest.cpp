// The start page as the core's model handling opens and closes it: there while no model is
// loaded, gone when one is loaded or made, back once it is closed; the browser windows close
// with the model but for the start page's own pages.
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantUI/framework/CBrowserWindow.h"
#include "KorvantUI/framework/CTilesStartHtmlChildWindow.h"
#include "KorvantUI/framework/CTilesStartWindow.h"
#include "KorvantUI/framework/DialogIF.h"
#include "tests/KorvantCore/startup/ModelOpenFixture.h"

#include <QApplication>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives the dialogs a main window with an area for child windows, without the program's real
// shell.
class MdiShell : public IFrameWindowViewers {
public:
    // The window is declared before the area, so it exists when the area takes it as parent. As
    // the parent it also deletes the area, so the raw pointer needs no delete.
    MdiShell() : area(new QMdiArea(&window)) { area->resize(1000, 700); }
    QWidget* mainWindow() override { return &window; }

    QWidget window;
    QMdiArea* area;
};

class StartPageTest : public ModelOpenTest {
protected:
    void SetUp() override {
        ModelOpenTest::SetUp();
        // The address of a member is handed over, so TearDown has to withdraw it before the
        // fixture goes.
        DialogIF::setShellServices(&shell);
    }
    void TearDown() override {
        // The windows go first, then their deferred deletions are run, and only then is the shell
        // withdrawn, so they are destroyed while their main window still exists.
        CTilesStartWindow::CloseInstance();
        // The loop runs over a copy, because a deleted window drops out of the list of instances.
        for (CBrowserWindow* window : std::vector<CBrowserWindow*>(CBrowserWindow::instances()))
            delete window;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DialogIF::setShellServices(nullptr);
        ModelOpenTest::TearDown();
    }
    // Handles the request to open the start page directly, so a test needs no posted message or
    // event loop.
    static void postedOpen() {
        HiddenMessageWindow::handle(HiddenMessageWindow::openStartPage, {}, false);
    }

    MdiShell shell;
};

TEST_F(StartPageTest, TheStartPageGoesWithALoadedModelAndComesBackAfterItsClose) {
    const std::filesystem::path model = folder / "Line.tolv";
    saveSample(model, false);
    postedOpen();
    CTilesStartWindow* page = CTilesStartWindow::GetInstance();
    ASSERT_NE(page, nullptr) << "no model: the start page";
    EXPECT_TRUE(page->fillsMainWindow());
    EXPECT_EQ(shell.area->subWindowList().size(), 1);

    ASSERT_TRUE(ModelOpen::loadModel(model));
    EXPECT_EQ(CTilesStartWindow::GetInstance(), nullptr) << "a loaded model closes it";
    // The same request that opened the page before must now do nothing, since a model is loaded.
    postedOpen();
    EXPECT_EQ(CTilesStartWindow::GetInstance(), nullptr) << "nor does it open over a model";

    // Both windows are in the list of browser windows, but only the second is a page of the start
    // page. After the close the list must hold that one alone, and the pointer to the report must
    // not be followed any more.
    auto* report = new CBrowserWindow(u"Report", QRect(0, 0, 200, 100));
    auto* examples = new CTilesStartHtmlChildWindow(u"Example Models", QRect(0, 0, 200, 100));
    ModelClose::closeModel();
    EXPECT_EQ(CBrowserWindow::instances(), std::vector<CBrowserWindow*>{examples})
        << "the report goes with the model";
    (void)report;
    // The page may come back before finishCloseModel has run. It is then still open when the new
    // model is made, so that there is a page to close.
    postedOpen();
    EXPECT_NE(CTilesStartWindow::GetInstance(), nullptr) << "back once the model closes";
    ModelClose::finishCloseModel();

    ASSERT_TRUE(NewModel::createNewModel(false, true));
    EXPECT_EQ(CTilesStartWindow::GetInstance(), nullptr) << "a new model closes it";
    // The new model is closed again so that TearDown finds none loaded.
    ModelClose::closeModel();
    ModelClose::finishCloseModel();
}

} // namespace
