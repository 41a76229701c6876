// The frame's context categories on the main window's ribbon, as frame windows open, take
// turns and close.
#include "Korvant14/CMainFrame.h"
#include "Korvant14/CRibbonBar.h"
#include "Korvant14/CRibbonButton.h"
#include "Korvant14/CRibbonCategory.h"
#include "Korvant14/MyViewerIF.h"
#include "Korvant14/RibbonMenuProvider.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantUI/framework/DialogIF.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <string>
#include <vector>

namespace {

using ChildWindowRegistryTest = MainWindowFixture;

struct Shown {
    std::string caption;
    int number;
    bool operator==(const Shown&) const = default;
};

// The shown categories of the frame's context kind, in their order.
std::vector<Shown> frameCategories(const CRibbonBar& ribbon) {
    std::vector<Shown> shown;
    for (int i = 0; i < ribbon.categoryCount(); ++i) {
        const CRibbonCategory* category = ribbon.category(i);
        if (category->contextKind() == 1 && ribbon.IsCategoryShownAt(i))
            shown.push_back({category->caption().toStdString(), category->number()});
    }
    return shown;
}

TEST_F(ChildWindowRegistryTest, TheFrameContextShowsWhileAFrameWindowIsActive) {
    openSample();
    CRibbonBar& ribbon = *frame->ribbonBar();
    EXPECT_FALSE(ribbon.HasContextCategories(1)) << "built on the first registration";
    EXPECT_EQ(ribbon.contextCaption(), "");

    auto* first = static_cast<Network*>(objectAt(".Models.Frame"));
    ASSERT_TRUE(first->openDialog(false));
    QApplication::processEvents();
    const std::vector<Shown> expected = {{"General", 5}, {"Icons", 6}, {"Vector Graphics", 7}};
    EXPECT_EQ(frameCategories(ribbon), expected);
    EXPECT_EQ(ribbon.contextCaption(), "Frame");

    // A second frame window, and back to the first: the context stays.
    auto* second = new Network(nullptr, NwObj::modeDerive);
    second->setName("Other", 4);
    ASSERT_TRUE(first->location()->adopt(second, false));
    ASSERT_TRUE(second->openDialog(false));
    QApplication::processEvents();
    EXPECT_EQ(frameCategories(ribbon), expected);
    ASSERT_TRUE(first->openDialog(false));
    QApplication::processEvents();
    EXPECT_EQ(frameCategories(ribbon), expected);
    EXPECT_EQ(ribbon.contextCaption(), "Frame");

    second->closeDialog();
    QApplication::processEvents();
    EXPECT_EQ(frameCategories(ribbon), expected) << "one frame window is left";
    first->closeDialog();
    QApplication::processEvents();
    EXPECT_TRUE(frameCategories(ribbon).empty()) << "the last one closed";
    EXPECT_EQ(ribbon.contextCaption(), "");
}

// Hands out its menu and notes the command it was asked for.
class MenuOfOne : public RibbonMenuProvider {
public:
    QMenu* menuFor(unsigned command) override {
        asked = command;
        return &menu;
    }
    bool isSplit() override { return false; }
    QMenu menu;
    unsigned asked = 0;
};

TEST_F(ChildWindowRegistryTest, TheFirstWindowOfAKindToShowGivesButtonsTheirMenus) {
    openSample();
    CRibbonBar& ribbon = *frame->ribbonBar();
    MenuOfOne provider;
    const IFrameWindowViewers::MenuCommand menus[] = {{&provider, 33212}};
    QMdiSubWindow* window = frame->mdiArea()->addSubWindow(new QWidget);
    const auto texts = reinterpret_cast<const void*>(&DialogIF::LoadString);
    ASSERT_TRUE(MyViewerIF::instance().RegisterChildWindow(
        reinterpret_cast<IFrameWindowViewers::Window*>(window), 1, texts, menus, 1));
    EXPECT_EQ(provider.asked, 0u) << "nothing before the window is active";
    window->show();
    frame->mdiArea()->setActiveSubWindow(window);
    QApplication::processEvents();
    EXPECT_EQ(provider.asked, 33212u);
    const RibbonElement* openClass = ribbon.findElement(33212);
    ASSERT_NE(openClass, nullptr);
    auto* button = dynamic_cast<CRibbonButton*>(openClass->widget);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->menu(), &provider.menu);
    ribbon.AttachMenuProvider(33212, nullptr);
    window->close();
    QApplication::processEvents();
}

} // namespace
