// The toolbar over a context menu: which of the ribbon's buttons it copies, where it stands
// beside the menu, and how it shows with the menu.
#include "KorvantUI/framework/CPopupMenuToolBar.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/UiApplication.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using Button = RibbonButtonSource::Button;

// A ribbon of a few commands: 10, 11 and 12 on one panel (11 hidden, 12 with drop-down items),
// 20 alone on another, element 30 on a panel without buttons, and 40 with drop-down items.
class TestRibbon : public QWidget, public RibbonButtonSource {
public:
    TestRibbon() : dropDown(this), otherDropDown(this) {
        for (unsigned command : {10u, 11u, 12u, 20u, 40u}) {
            auto* action = new QAction(QString("Command %1").arg(command), this);
            buttons[command] = {command, action, nullptr, command == 11};
        }
        dropDown.addAction("Item");
        otherDropDown.addAction("Other item");
        buttons[12].dropDown = &dropDown;
        buttons[40].dropDown = &otherDropDown;
        panels[10] = panels[11] = panels[12] = {buttons[10], buttons[11], buttons[12]};
        panels[20] = {buttons[20]};
        panels[30] = {};
    }
    std::optional<Button> findButton(unsigned command) const override {
        const auto found = buttons.find(command);
        return found == buttons.end() ? std::nullopt : std::optional<Button>(found->second);
    }
    std::vector<Button> panelButtons(unsigned element) const override {
        const auto found = panels.find(element);
        return found == panels.end() ? std::vector<Button>() : found->second;
    }

    QMenu dropDown;
    QMenu otherDropDown;
    std::map<unsigned, Button> buttons;
    std::map<unsigned, std::vector<Button>> panels;
};

class RibbonShell : public IFrameWindowViewers {
public:
    explicit RibbonShell(QWidget& ribbon) : ribbon_(ribbon) {}
    RibbonBar* GetRibbonBar() override { return reinterpret_cast<RibbonBar*>(&ribbon_); }

private:
    QWidget& ribbon_;
};

constexpr unsigned panel = CPopupMenuToolBar::wholePanel;
constexpr unsigned bare = CPopupMenuToolBar::withoutDropDown;

class PopupMenuToolBar : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        made = std::make_unique<TestRibbon>();
        shell = std::make_unique<RibbonShell>(*made);
        DialogIF::setShellServices(shell.get());
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::processEvents();
        DialogIF::setShellServices(nullptr);
    }
    static std::vector<unsigned> layoutOf(const CPopupMenuToolBar& toolbar) {
        std::vector<unsigned> codes;
        for (const CPopupMenuToolBar::Entry& entry : toolbar.entries())
            codes.push_back(entry.command);
        return codes;
    }

    std::unique_ptr<TestRibbon> made;
    std::unique_ptr<RibbonShell> shell;
    TestRibbon& ribbon() { return *made; }
};

struct LayoutCase {
    const char* name;
    std::vector<unsigned> commands;
    std::vector<unsigned> shown;
};

TEST_F(PopupMenuToolBar, CopiesWhatTheRibbonKnows) {
    const LayoutCase cases[] = {
        {"no separator at either end", {0, 10, 0, 20, 0}, {10, 0, 20}},
        {"unknown commands left out", {99, 10, 98, 0, 20}, {10, 0, 20}},
        {"a panel between separators, hidden buttons skipped",
         {20, panel | 11, 40},
         {20, 0, 10, 12, 0, 40}},
        {"a panel first or last has no outer separator",
         {panel | 20, 10, panel | 12},
         {20, 0, 10, 0, 10, 12}},
        {"an empty panel adds nothing", {10, panel | 30, 20}, {10, 20}},
        {"an unknown panel adds nothing", {10, panel | 77}, {10}},
        {"no two separators in a row", {10, 0, 0, 20}, {10, 0, 20}},
        {"the drop-down flag still adds the command", {bare | 12}, {12}},
    };
    for (const LayoutCase& each : cases) {
        CPopupMenuToolBar toolbar(each.commands.data(), each.commands.size());
        EXPECT_EQ(layoutOf(toolbar), each.shown) << each.name;
        for (const CPopupMenuToolBar::Entry& entry : toolbar.entries())
            if (entry.button)
                EXPECT_EQ(entry.button->defaultAction(), ribbon().buttons[entry.command].action)
                    << each.name;
    }
}

TEST_F(PopupMenuToolBar, DropDownItemsRemovedOrMadeSmall) {
    const unsigned commands[] = {bare | 12, 40};
    auto* icon = new QAction(QIcon(QPixmap(16, 16)), "Command 40", made.get());
    ribbon().buttons[40].action = icon;
    CPopupMenuToolBar small(commands, std::size(commands));
    ASSERT_EQ(layoutOf(small), (std::vector<unsigned>{12, 40}));
    EXPECT_EQ(small.entries()[0].button->menu(), nullptr) << "listed with bit 31";
    EXPECT_EQ(small.entries()[1].button->menu(), &ribbon().otherDropDown);
    EXPECT_EQ(small.entries()[1].button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_TRUE(small.IsButtonPanelAlwaysSmall());

    CPopupMenuToolBar large;
    EXPECT_FALSE(large.IsButtonPanelAlwaysSmall());
    EXPECT_TRUE(large.IsEmpty());
    large.SetCommands(commands, std::size(commands));
    EXPECT_EQ(large.entries()[0].button->menu(), nullptr);
    EXPECT_EQ(large.entries()[1].button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    large.SetButtonPanelsAlwaysSmall(2);
    EXPECT_FALSE(large.IsButtonPanelAlwaysSmall());
    large.SetButtonPanelsAlwaysSmall(1);
    EXPECT_TRUE(large.IsButtonPanelAlwaysSmall());
}

TEST_F(PopupMenuToolBar, FilledAnewEachTime) {
    CPopupMenuToolBar toolbar;
    const unsigned first[] = {10, 0, 20};
    toolbar.SetCommands(first, std::size(first));
    const unsigned second[] = {40};
    toolbar.SetCommands(second, std::size(second));
    EXPECT_EQ(layoutOf(toolbar), std::vector<unsigned>{40});
    EXPECT_EQ(toolbar.findChildren<QToolButton*>().size(), 1);
    DialogIF::setShellServices(nullptr);
    toolbar.SetCommands(first, std::size(first));
    EXPECT_TRUE(toolbar.IsEmpty()) << "no ribbon, no buttons";
}

struct PlaceCase {
    const char* name;
    QRect menu;
    int y;
    QPoint placed;
};

TEST(PopupMenuToolBarPlace, BesideTheMenu) {
    const QRect toolbar(100, 170, 80, 20); // put at (x, y - 20 - 15) for y = 205
    const PlaceCase cases[] = {
        {"menu below the point: toolbar stays above", QRect(100, 205, 120, 200), 205,
         QPoint(100, 170)},
        {"menu moved left, still below: toolbar stays", QRect(60, 205, 120, 200), 205,
         QPoint(100, 170)},
        {"menu opened upwards: toolbar above it", QRect(100, 5, 120, 200), 205, QPoint(100, -30)},
        {"menu pushed up onto the toolbar: toolbar below it", QRect(100, 180, 120, 200), 180,
         QPoint(100, 395)},
    };
    for (const PlaceCase& each : cases)
        EXPECT_EQ(CPopupMenuToolBar::placeBesideMenu(toolbar, each.menu, each.y), each.placed)
            << each.name;
}

TEST_F(PopupMenuToolBar, MinusOneShowsThePlainMenu) {
    const unsigned commands[] = {10, 20};
    QPointer toolbar = new CPopupMenuToolBar(commands, std::size(commands));
    QMenu menu;
    menu.addAction("Entry");
    EXPECT_EQ(toolbar->ShowWithContextMenu(-1, 300, &menu, nullptr), 1);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(toolbar->isVisible());
    menu.close();
    delete toolbar.data();
}

TEST_F(PopupMenuToolBar, EmptyToolbarShowsThePlainMenu) {
    QPointer toolbar = new CPopupMenuToolBar();
    QMenu menu;
    menu.addAction("Entry");
    EXPECT_EQ(toolbar->ShowWithContextMenu(200, 300, &menu, nullptr), 1);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_EQ(menu.pos(), QPoint(200, 300));
    menu.close();
    delete toolbar.data();
}

TEST_F(PopupMenuToolBar, ShownAboveTheMenuAndGoneWithIt) {
    const unsigned commands[] = {10, 0, 20};
    QPointer toolbar = new CPopupMenuToolBar(commands, std::size(commands));
    QMenu menu;
    menu.addAction("E");
    EXPECT_EQ(toolbar->ShowWithContextMenu(200, 300, &menu, nullptr), 1);
    ASSERT_TRUE(menu.isVisible());
    ASSERT_TRUE(toolbar->isVisible());
    EXPECT_GE(menu.width(), toolbar->width()) << "the menu is as wide as the toolbar";
    EXPECT_EQ(menu.minimumWidth(), 0) << "for that showing only";
    EXPECT_EQ(toolbar->geometry().left(), menu.geometry().left());
    EXPECT_EQ(toolbar->geometry().top() + toolbar->height() + CPopupMenuToolBar::menuGap,
              menu.geometry().top());

    QMenu second;
    second.addAction("F");
    EXPECT_EQ(CPopupMenuToolBar().ShowWithContextMenu(10, 10, &second, nullptr), 0)
        << "nothing while a menu is open";
    EXPECT_FALSE(second.isVisible());

    menu.close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(toolbar.isNull()) << "the toolbar closes with its menu and deletes itself";
}

TEST_F(PopupMenuToolBar, AClickOnTheToolbarRunsItsCommand) {
    const unsigned commands[] = {10, 20};
    QPointer toolbar = new CPopupMenuToolBar(commands, std::size(commands));
    int runs = 0;
    QObject::connect(ribbon().buttons[20].action, &QAction::triggered, [&runs] { ++runs; });
    QMenu menu;
    menu.addAction("E");
    ASSERT_EQ(toolbar->ShowWithContextMenu(200, 300, &menu, nullptr), 1);
    ASSERT_TRUE(toolbar->isVisible());
    QToolButton* second = toolbar->entries()[1].button;
    const QPoint global = second->mapToGlobal(second->rect().center());
    // The open menu gets the press, as a popup does.
    QMouseEvent press(QEvent::MouseButtonPress, menu.mapFromGlobal(global), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &press);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(menu.isVisible());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(toolbar.isNull());
}

} // namespace
