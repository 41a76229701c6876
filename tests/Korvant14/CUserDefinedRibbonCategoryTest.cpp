// A frame's user menu as the ribbon's user-defined tab, as frame windows take turns.
#include "Korvant14/CUserDefinedRibbonCategory.h"

#include "Korvant14/CMainFrame.h"
#include "Korvant14/CRibbonBar.h"
#include "Korvant14/CRibbonButton.h"
#include "Korvant14/CRibbonPanel.h"
#include "Korvant14/RibbonElement.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantUI/framework/CViewChildFrame.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace {

using CUserDefinedRibbonCategoryTest = MainWindowFixture;

// An element of a panel as text: a button's label, command, key tip and tool tip; "|" for a
// separator.
std::string shown(QWidget* element) {
    const auto* button = dynamic_cast<CRibbonButton*>(element);
    if (!button)
        return "|";
    const RibbonElement& record = button->element();
    return record.label.toStdString() + " " + std::to_string(record.command) + " " +
           record.keyTips.toStdString() + " " + record.toolTip.toStdString();
}

// A panel as plain values, so that a whole tab can be compared with an expected list in one step.
// The defaulted comparison covers the three members, and a new member would join it by itself.
struct Panel {
    std::string caption;
    // The command and key tip of its launch button, empty without one.
    std::string launch;
    std::vector<std::string> elements;
    bool operator==(const Panel&) const = default;
};

// Describes the tab's panels from left to right. A panel without a launch button gets an empty
// launch text, so its absence is compared as well.
std::vector<Panel> panelsOf(const CUserDefinedRibbonCategory& tab) {
    std::vector<Panel> panels;
    for (const CRibbonPanel* panel : tab.panels()) {
        const QToolButton* launch = panel->launchButton();
        Panel described{panel->caption().toStdString(),
                        launch ? launch->defaultAction()->objectName().toStdString() + " " +
                                     launch->property("keyTips").toString().toStdString()
                               : "",
                        {}};
        for (int i = 0; i < panel->elementCount(); ++i)
            described.elements.push_back(shown(panel->element(i)));
        panels.push_back(described);
    }
    return panels;
}

// The queued calls as "method(self)".
std::vector<std::string> queuedCalls() {
    std::vector<std::string> calls;
    for (std::size_t i = 0; i < Interpreter::pendingCount(); ++i) {
        CallFrame* call = Interpreter::pendingAt(i);
        const auto* self = dynamic_cast<NwObj*>(call->self());
        calls.push_back(std::string(call->method().owner().getName()) + "(" +
                        (self ? self->getName() : "?") + ")");
    }
    return calls;
}

// The frame's window in the MDI area.
QMdiSubWindow* windowOf(QMdiArea& area, const Network* shownFrame) {
    for (QMdiSubWindow* window : area.subWindowList()) {
        const auto* child = dynamic_cast<CViewChildFrame*>(window);
        if (child && VantrixAPI::Vantrix()->GetNwObj(child->inqObjLink()) == shownFrame)
            return window;
    }
    return nullptr;
}

TEST_F(CUserDefinedRibbonCategoryTest, AFramesUserMenuIsItsWindowsTabWhileTheWindowIsActive) {
    openSample();
    CRibbonBar& ribbon = *frame->ribbonBar();
    auto* plant = static_cast<Network*>(objectAt(".Models.Frame"));
    // The menu entries below name this method, so the test makes no sense without it.
    ASSERT_NE(objectAt(".Models.Frame.endsim"), nullptr);
    auto menu = std::make_unique<UserMenu>();
    menu->setTitle(u"&Tools");
    // A "#" begins a new panel and the text behind it is the caption. As this entry has a method,
    // the panel also gets a launch button. The "&" marks the key tip, here R, and is left out of
    // the caption.
    menu->addEntry(u"#&Run", "endsim");
    menu->addEntry(u"Greet", "endsim");
    menu->addEntry(u"-", "");
    // A leading "?" marks a caption to be computed in the frame. "Hall " and the frame's name give
    // "Hall Frame".
    menu->addEntry(u"?\"Hall \" + ?.Name", "endsim");
    menu->addEntry(u"#", "");
    // The text after the line break becomes the tool tip, without its leading blanks. The other
    // entries have none and show the method's name there. Its key tip is the marked "t", while
    // entries without a mark are numbered 1, 2 and so on.
    menu->addEntry(u"S&top\n  ends the day", "endsim");
    menu->setActive(true);
    plant->setUserMenu(std::move(menu));
    // The frame's icon named after a button's label and size is its picture.
    IconTable::Icon greeting;
    greeting.name.assign("Greet_32");
    greeting.width = greeting.height = 32;
    std::shared_ptr<IconBitmap> picture = IconBitmap::create(32, 32);
    picture->fill(0x00FF00);
    greeting.bitmap = picture;
    plant->addIcon(greeting);

    ASSERT_TRUE(plant->openDialog(false));
    // Opening the dialog activates its window, and the ribbon follows once the events have been
    // handled. The checks on the tab would come too early without this.
    QApplication::processEvents();
    CUserDefinedRibbonCategory* tab = ribbon.userDefinedCategory();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(ribbon.IsCategoryShown(tab));
    EXPECT_EQ(tab->caption(), "Tools");
    EXPECT_EQ(ribbon.contextCaption(), "Frame  User");
    // A computed caption is computed as the tab is chosen.
    ribbon.setActiveCategory(ribbon.homeCategory());
    ribbon.setActiveCategory(tab);
    // The command ids count all entries from 34448, separators and bare "#" entries included.
    // Greet is entry 1 and has 34449, the separator uses up 34450, Hall has 34451, the "#" uses up
    // 34452, and Stop has 34453.
    const std::vector<Panel> expected = {
        {"Run", "34448 R", {"Greet 34449 1 endsim", "|", "Hall Frame 34451 2 endsim"}},
        {"", "", {"Stop 34453 t ends the day"}},
    };
    EXPECT_EQ(panelsOf(*tab), expected);

    // Empties the queue, so that the one call found after the click must come from the click.
    Interpreter::discardPending();
    auto* greet = dynamic_cast<CRibbonButton*>(tab->panels().front()->element(0));
    ASSERT_NE(greet, nullptr);
    EXPECT_FALSE(greet->icon().isNull());
    EXPECT_EQ(greet->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << "large with its picture";
    auto* hall = dynamic_cast<CRibbonButton*>(tab->panels().front()->element(2));
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->icon().isNull());
    EXPECT_EQ(hall->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // A click queues the method with the frame as self and does not run it on the spot, which is
    // why the call can still be read from the queue.
    greet->click();
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"endsim(Frame)"});
    Interpreter::discardPending();

    // The user goes to another frame's window, without a user menu: the tab goes, and comes
    // back with the first window.
    auto* other = new Network(nullptr, NwObj::modeDerive);
    other->setName("Other", 4);
    ASSERT_TRUE(plant->location()->adopt(other, false));
    ASSERT_TRUE(other->openDialog(false));
    QApplication::processEvents();
    QMdiSubWindow* plantWindow = windowOf(*frame->mdiArea(), plant);
    QMdiSubWindow* otherWindow = windowOf(*frame->mdiArea(), other);
    ASSERT_NE(plantWindow, nullptr);
    ASSERT_NE(otherWindow, nullptr);
    frame->mdiArea()->setActiveSubWindow(plantWindow);
    QApplication::processEvents();
    ASSERT_EQ(ribbon.userDefinedCategory(), tab) << "made once, shown again";
    EXPECT_TRUE(ribbon.IsCategoryShown(tab));
    frame->mdiArea()->setActiveSubWindow(otherWindow);
    QApplication::processEvents();
    // While the tab is hidden the ribbon reports no user category, yet the category object stays
    // alive. That is why the old pointer may still be used afterwards and is equal to the new one
    // when the tab returns.
    EXPECT_EQ(ribbon.userDefinedCategory(), nullptr);
    EXPECT_FALSE(ribbon.AreContextCategoriesShown(6));
    EXPECT_EQ(ribbon.contextCaption(), "Frame");
    frame->mdiArea()->setActiveSubWindow(plantWindow);
    QApplication::processEvents();
    EXPECT_TRUE(ribbon.IsCategoryShown(tab));

    // Chosen by the user, the tab is chosen again when it comes back; another choice stays.
    ribbon.setActiveCategory(tab);
    // Switching the menu off and on hides and shows the tab within the same window. showUserMenu
    // tells by its result whether there was an active menu to show.
    plant->userMenu()->setActive(false);
    EXPECT_FALSE(plant->showUserMenu());
    plant->userMenu()->setActive(true);
    EXPECT_TRUE(plant->showUserMenu());
    ribbon.UpdateUserDefinedRibbonTab();
    EXPECT_EQ(ribbon.activeCategory(), tab);
    // The update must not pull the user back: it restores the user tab if that was the last
    // choice, and here the last choice was Home.
    ribbon.setActiveCategory(ribbon.homeCategory());
    ribbon.UpdateUserDefinedRibbonTab();
    EXPECT_EQ(ribbon.activeCategory(), ribbon.homeCategory()) << "the user chose another tab";

    // A window of no frame: the frame's tabs and the user tab go.
    QMdiSubWindow* plain = frame->mdiArea()->addSubWindow(new QWidget);
    plain->show();
    frame->mdiArea()->setActiveSubWindow(plain);
    QApplication::processEvents();
    EXPECT_EQ(ribbon.userDefinedCategory(), nullptr);
    EXPECT_FALSE(ribbon.IsCategoryShown(tab));
    EXPECT_EQ(ribbon.contextCaption(), "");
    // The windows opened here are closed, and their events handled, before the fixture tears down
    // the main window and the model.
    plain->close();
    other->closeDialog();
    plant->closeDialog();
    QApplication::processEvents();
}

} // namespace
