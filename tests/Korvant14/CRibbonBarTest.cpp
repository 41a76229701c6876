// The main window's ribbon as the layout table builds it: its tabs and their numbers, the tab
// row, the quick-access toolbar, the table's split and drop-down buttons, the speed slider,
// the command queries, and context categories shown and hidden by kind.
#include "Korvant14/CRibbonBar.h"

#include "Korvant14/CMainFrame.h"
#include "Korvant14/CRibbonButton.h"
#include "Korvant14/CRibbonCategory.h"
#include "Korvant14/CRibbonMainButton.h"
#include "Korvant14/CRibbonPanel.h"
#include "Korvant14/CRibbonSlider.h"
#include "Korvant14/MyViewerIF.h"
#include "Korvant14/RibbonLayoutTable.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QSlider>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {

using CRibbonBarTest = MainWindowFixture;
using E = RibbonLayoutEntry;

// A ribbon of one category with one button and no slider.
constexpr RibbonLayoutEntry smallTable[] = {
    {E::applicationButton, 33300, -1, 210, 211, 0, "F", 0, 0, 0, 0},
    {E::button, 33073, -1, 0, 0, 3, "NM", 0, 0, 0, 0},
    {E::applicationButton | E::endMarker, 33300, -1, -1, -1, 0, "", 0, 0, 0, 0},
    {E::category, 33301, -1, 212, 213, 0, "H", 0, 0, 0, 0},
    {E::panel, 33310, -1, 0, -1, 0, "", 0, 0, 0, 0},
    {E::button, 33239, -1, 0, 0, 2, "M", 0, 0, 0, 0},
    {E::panel | E::endMarker, 33310, -1, -1, -1, 0, "", 0, 0, 0, 0},
    {E::category | E::endMarker, 33301, -1, -1, -1, 0, "", 0, 0, 0, 0},
    {E::terminator, 0, 0, 0, 0, 0, "", 0, 0, 0, 0},
};

// Makes the action that a ribbon button of that id will run. The id goes into the object name as
// decimal text, so a test can read from a button's default action which command it stands for:
// 33073 becomes "33073". The owner is the action's parent and deletes it, so it has to outlive a
// ribbon that uses the action.
QAction* commandOf(QWidget& owner, unsigned id) {
    auto* action = new QAction(&owner);
    action->setObjectName(QString::number(id));
    return action;
}

// The application menu takes number 1 and the tabs carry on from it, so the tab at index i has
// number i + 2: Home, at index 0, is 2 and Window, at index 2, is 4. A tab added to or moved in
// the layout table shifts the numbers behind it and has to be followed here.
TEST_F(CRibbonBarTest, TheApplicationMenuAndThreeTabsAreNumberedInTableOrder) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    ASSERT_TRUE(ribbon.built());
    EXPECT_EQ(ribbon.mainButton()->text(), QStringLiteral("File"));
    EXPECT_EQ(ribbon.applicationMenuNumber(), 1);
    struct Tab {
        const char* caption;
        unsigned id;
        int number;
    };
    const Tab tabs[] = {{"Home", 33301, 2}, {"Debugger", 33320, 3}, {"Window", 33330, 4}};
    // The count is asserted rather than expected because the loop below reaches into the ribbon by
    // index.
    ASSERT_EQ(ribbon.categoryCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(tabs[i].caption);
        EXPECT_EQ(ribbon.category(i)->caption(), QString::fromUtf8(tabs[i].caption));
        EXPECT_EQ(ribbon.tabBar()->tabText(i), QString::fromUtf8(tabs[i].caption));
        EXPECT_EQ(ribbon.category(i)->categoryId(), tabs[i].id);
        EXPECT_EQ(ribbon.category(i)->number(), tabs[i].number);
        EXPECT_TRUE(ribbon.IsCategoryShownAt(i));
    }
    // Right after the build the active tab is Home, and Home is recognised by its category id, not
    // by its position in the row.
    EXPECT_EQ(ribbon.activeCategory(), ribbon.homeCategory());
    EXPECT_EQ(ribbon.homeCategory()->categoryId(), CRibbonBar::startCategoryId);
    EXPECT_EQ(frame->menuWidget(), &ribbon);
    // Panels of normal categories are counted together.
    EXPECT_EQ(ribbon.homeCategory()->panels().front()->number(), 1);
    // Home's panels take the numbers 1 to 6, so the first panel of Debugger gets 7. The count does
    // not start again with each tab, and a panel added to Home moves this number.
    EXPECT_EQ(ribbon.category(1)->panels().front()->number(), 7);
}

TEST_F(CRibbonBarTest, TheTabRowHoldsFullScreenBeforeHelp) {
    const std::vector<QToolButton*>& buttons = frame->ribbonBar()->tabRowButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Full Screen"));
    // The command is read from the object name of the default action, the same convention that
    // commandOf follows.
    EXPECT_EQ(buttons[0]->defaultAction()->objectName(), QStringLiteral("33044"));
    // The key tip is kept as a dynamic property of the button and follows its place in the row: T0
    // for index 0, T1 for index 1. Changing the order of the two buttons therefore changes their
    // key tips too.
    EXPECT_EQ(buttons[0]->property("keyTips").toString(), QStringLiteral("T0"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Help"));
    EXPECT_EQ(buttons[1]->defaultAction()->objectName(), QStringLiteral("202"));
    EXPECT_EQ(buttons[1]->property("keyTips").toString(), QStringLiteral("T1"));
}

TEST_F(CRibbonBarTest, TheQuickAccessToolbarShowsCloseSaveAndSaveAs) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    struct Entry {
        unsigned command;
        const char* label;
        bool shown;
    };
    // Seven commands belong to the default state, but three of them are shown. The other four have
    // an entry and a button all the same, which is what lets the user switch them on later without
    // a new place being made.
    const Entry expected[] = {{33075, "Close", true},       {33076, "Save", true},
                              {33077, "Save As", true},     {33201, "Reset", false},
                              {33202, "Start/Stop", false}, {33203, "Fast Forward", false},
                              {33206, "Real-Time", false}};
    ASSERT_EQ(ribbon.quickAccessState().size(), std::size(expected));
    // The toolbar has one action per placed widget, hidden ones included, in the order of the
    // state. The sizes must agree before the loop may use one index for both lists.
    const QList<QAction*> placed = ribbon.quickAccessToolBar()->actions();
    ASSERT_EQ(placed.size(), static_cast<qsizetype>(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(ribbon.quickAccessState()[i].command, expected[i].command);
        EXPECT_EQ(ribbon.quickAccessState()[i].shown, expected[i].shown);
        // The placed action merely stands for the widget in the toolbar. The button has to be
        // fetched through it, and the command is the button's own default action. The cast gives
        // null for a widget of another kind, which the assertion catches before the button is
        // used.
        auto* button = qobject_cast<QToolButton*>(
            ribbon.quickAccessToolBar()->widgetForAction(placed[static_cast<qsizetype>(i)]));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->defaultAction()->objectName(), QString::number(expected[i].command));
        EXPECT_EQ(button->defaultAction()->iconText(), QString::fromUtf8(expected[i].label));
        // A widget counts as visible when its parents are visible as well, so this check relies on
        // the fixture having shown the main window.
        EXPECT_EQ(button->isVisible(), expected[i].shown);
    }
}

TEST_F(CRibbonBarTest, TheUserAddsAndHidesQuickAccessCommands) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    QToolBar& toolbar = *ribbon.quickAccessToolBar();
    // Counts afresh from the toolbar on each call, so it can be asked after every change. It looks
    // at the visibility of the placed actions, which is what hides a button within a QToolBar. The
    // count goes 3, 4, 5 and back to 4 in this test.
    const auto shownButtons = [&toolbar] {
        int shown = 0;
        for (QAction* placed : toolbar.actions())
            shown += placed->isVisible() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownButtons(), 3);
    // A default entry flagged but not shown stays so until the user adds it.
    EXPECT_FALSE(ribbon.isShownInQuickAccess(33202));
    ASSERT_TRUE(ribbon.setQuickAccessShown(33202, true));
    EXPECT_TRUE(ribbon.isShownInQuickAccess(33202));
    EXPECT_EQ(shownButtons(), 4);
    // A command outside the default state joins at the end.
    ASSERT_TRUE(ribbon.setQuickAccessShown(33024, true));
    EXPECT_EQ(ribbon.quickAccessState().back().command, 33024u);
    EXPECT_EQ(shownButtons(), 5);
    ASSERT_TRUE(ribbon.setQuickAccessShown(33076, false));
    EXPECT_FALSE(ribbon.isShownInQuickAccess(33076));
    EXPECT_EQ(shownButtons(), 4);
    // An id that the ribbon has no command for is refused with false.
    EXPECT_FALSE(ribbon.setQuickAccessShown(1, true));
}

TEST_F(CRibbonBarTest, TheTablesButtonsAreSplitDropDownOrPlain) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    auto* openLocation = dynamic_cast<CRibbonButton*>(ribbon.findElement(33210)->widget);
    ASSERT_NE(openLocation, nullptr);
    // In this mode a click on the button runs its own command and the arrow beside it opens the
    // menu, which is why the button needs both a default action and a menu.
    EXPECT_EQ(openLocation->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(openLocation->defaultAction()->objectName(), QStringLiteral("33210"));
    ASSERT_NE(openLocation->menu(), nullptr);
    EXPECT_EQ(openLocation->menu()->actions().front()->objectName(), QStringLiteral("33213"));
    // "Share" runs nothing of its own: no element has its id, its menu holds its sub-items.
    EXPECT_EQ(ribbon.findElement(200), nullptr);
    // The submenu is found by its object name, which is the id of the table entry, just as with
    // the actions. This is the way to reach an entry that findElement does not know.
    auto* share = ribbon.mainButton()->applicationMenu()->findChild<QMenu*>(QStringLiteral("200"));
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->title(), QStringLiteral("Share"));
    ASSERT_EQ(share->actions().size(), 2);
    EXPECT_EQ(share->actions()[0]->objectName(), QStringLiteral("33117"));
    EXPECT_EQ(share->actions()[1]->objectName(), QStringLiteral("33048"));
    // "Help" keeps its command: it goes to the tab row.
    ASSERT_NE(ribbon.findElement(202), nullptr);
    EXPECT_EQ(ribbon.findElement(202)->action->objectName(), QStringLiteral("202"));
    // "Paste" shows the texts of string 33307 and runs 33229.
    const RibbonElement* paste = ribbon.findElement(33229);
    // The element is looked up by the command it runs, 33229, and not by 33307, the id its texts
    // come from. Label, tool tip and description are separate parts of the element.
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->label, QStringLiteral("Paste"));
    EXPECT_EQ(paste->toolTip, QStringLiteral("Paste Contents of the Clipboard"));
    EXPECT_TRUE(paste->description.startsWith(QStringLiteral("Click the button to paste")));
    EXPECT_EQ(paste->action->objectName(), QStringLiteral("33229"));
    // The speed slider.
    auto* slider = dynamic_cast<CRibbonSlider*>(ribbon.findElement(33208)->widget);
    ASSERT_NE(slider, nullptr);
    // A page step of 1 makes the page keys and a click beside the handle move the slider by one of
    // its hundred steps, instead of Qt's default of 10.
    EXPECT_EQ(slider->slider()->pageStep(), 1);
    EXPECT_EQ(slider->slider()->minimum(), 0);
    EXPECT_EQ(slider->slider()->maximum(), 100);
    // "Manage Class Library" alone in "Model" does not collapse.
    const CRibbonPanel* model = ribbon.homeCategory()->panels().back();
    EXPECT_EQ(model->caption(), QStringLiteral("Model"));
    EXPECT_FALSE(model->collapsible());
}

TEST_F(CRibbonBarTest, ItHandsOutItsButtonsAndThoseOfAPanel) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    // The ribbon is its own button source, so code that starts from a plain widget pointer gets
    // back the same object.
    EXPECT_EQ(RibbonButtonSource::of(&ribbon), &ribbon);
    // The result is an optional: it is empty for an id that no element runs, such as 200. For a
    // button without drop-down items it is filled but has a null dropDown, as for 33211.
    const auto openLocation = ribbon.findButton(33210);
    ASSERT_TRUE(openLocation.has_value());
    EXPECT_EQ(openLocation->action, ribbon.findElement(33210)->action);
    ASSERT_NE(openLocation->dropDown, nullptr) << "its drop-down items";
    EXPECT_FALSE(openLocation->hidden);
    EXPECT_EQ(ribbon.findButton(33211)->dropDown, nullptr);
    EXPECT_FALSE(ribbon.findButton(200).has_value()) << "no element runs it";
    // "Navigate", whatever button of it is asked for.
    std::vector<unsigned> navigate;
    // The panel is found through one of its buttons and then handed out whole, in panel order and
    // with the button asked for among the rest. 33213 is missing from the list because it sits in
    // the menu of 33210 and not on the panel itself.
    for (const RibbonButtonSource::Button& button : ribbon.panelButtons(33212))
        navigate.push_back(button.command);
    EXPECT_EQ(navigate, (std::vector<unsigned>{33210, 33211, 33212, 33214}));
    EXPECT_TRUE(ribbon.panelButtons(33213).empty()) << "an item of a drop-down has no panel";
    // An unknown command gives an empty list, the same answer as a drop-down item gets.
    EXPECT_TRUE(ribbon.panelButtons(1).empty());
}

TEST_F(CRibbonBarTest, CommandQueriesAnswerFromTheFirstElementOfTheCommand) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    // Text and tool tip start as "x" so that the checks below can tell a query that empties them
    // from one that leaves them alone. A failed query returns false and clears both, so old
    // strings do not stay on.
    QString text = QStringLiteral("x"), toolTip = QStringLiteral("x"), description;
    EXPECT_FALSE(ribbon.GetCommandStrings(1, text, toolTip, description));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(toolTip.isEmpty());
    ASSERT_TRUE(ribbon.GetCommandStrings(33076, text, toolTip, description));
    EXPECT_EQ(text, QStringLiteral("Save"));
    EXPECT_EQ(toolTip, QStringLiteral("Save Model"));
    EXPECT_EQ(description, QStringLiteral("Save the model."));
    EXPECT_EQ(ribbon.GetCommandText(33024), QStringLiteral("Ignore Breakpoints"));
    EXPECT_TRUE(ribbon.GetCommandText(1).isEmpty());
    // The same query through the shell services, which hand the texts out as UTF-16 strings and
    // need the main window of the fixture to reach its ribbon.
    std::u16string label, tip, about;
    EXPECT_TRUE(MyViewerIF::instance().GetRibbonCommandStrings(33044, label, tip, about));
    EXPECT_EQ(label, u"Full Screen");
}

TEST_F(CRibbonBarTest, ContextCategoriesShowAndHideByKind) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    EXPECT_FALSE(ribbon.HasContextCategories(1));
    // The last argument is the kind. Categories of one kind are shown and hidden together: General
    // and Icons share kind 1, while Edit has kind 2.
    CRibbonCategory* general = ribbon.addCategory(QStringLiteral("General"), 33350, 1);
    CRibbonCategory* icons = ribbon.addCategory(QStringLiteral("Icons"), 33370, 1);
    CRibbonCategory* edit = ribbon.addCategory(QStringLiteral("Edit"), 33390, 2);
    // General and Icons follow Window's 4 with 5 and 6, but Edit gets 9 and not 7. The number is
    // thus not simply the count of the categories added so far.
    EXPECT_EQ(general->number(), 5);
    EXPECT_EQ(icons->number(), 6);
    EXPECT_EQ(edit->number(), 9);
    EXPECT_EQ(ribbon.findCategory(33370), icons);
    EXPECT_TRUE(ribbon.HasContextCategories(1));
    // A context category starts out hidden. It is already known to the ribbon and can be found by
    // its id, but its tab appears once its kind is shown.
    EXPECT_FALSE(ribbon.AreContextCategoriesShown(1));
    EXPECT_FALSE(ribbon.IsCategoryShown(general));

    ribbon.showContextCategories(1, true);
    EXPECT_TRUE(ribbon.AreContextCategoriesShown(1));
    EXPECT_TRUE(ribbon.IsCategoryShown(general));
    EXPECT_TRUE(ribbon.IsCategoryShown(icons));
    EXPECT_FALSE(ribbon.IsCategoryShown(edit));
    // Icons is made active so that hiding its kind below takes away the very tab the user is on.
    ribbon.setActiveCategory(icons);
    EXPECT_EQ(ribbon.activeCategory(), icons);

    // Hiding the active one makes Home active again.
    ribbon.showContextCategories(1, false);
    EXPECT_FALSE(ribbon.AreContextCategoriesShown(1));
    EXPECT_EQ(ribbon.activeCategory(), ribbon.homeCategory());
    // Valid indexes end at categoryCount() - 1. The index one past them is answered with false.
    EXPECT_FALSE(ribbon.IsCategoryShownAt(ribbon.categoryCount()));
}

TEST_F(CRibbonBarTest, TheSpeedSliderReadsFullSpeedWhereThereIsNone) {
    QWidget owner;
    // The ribbon is built from the small table and asks the callback for the action of a command
    // id. The owner is declared before the ribbon and so is destroyed after it, which keeps the
    // actions alive as long as the ribbon's buttons use them.
    CRibbonBar withoutSlider(smallTable, [&owner](unsigned id) { return commandOf(owner, id); });
    ASSERT_TRUE(withoutSlider.built());
    EXPECT_EQ(withoutSlider.GetSpeedSliderPos(), 100u);
    // Without a slider the new position goes nowhere: the ribbon does not remember 20 and goes on
    // reading 100.
    withoutSlider.SetSpeedSliderPos(20);
    EXPECT_EQ(withoutSlider.GetSpeedSliderPos(), 100u);

    // The main window's slider moves through the shell services.
    unsigned position = 7;
    ASSERT_TRUE(MyViewerIF::instance().SetSpeedSliderPos(40));
    ASSERT_TRUE(MyViewerIF::instance().GetSpeedSliderPos(position));
    EXPECT_EQ(position, 40u);

    // Before the main window exists nothing is written.
    frame.reset();
    position = 7;
    EXPECT_FALSE(MyViewerIF::instance().GetSpeedSliderPos(position));
    EXPECT_EQ(position, 7u);
}

// Needs no main window, as the table is constant data. An id can occur twice, once where a
// category or panel opens and again on its end marker, as 33301 does in smallTable. The search
// stops at the opening entry, so its kind carries no endMarker bit.
TEST(RibbonLayoutTable, ItEndsOnItsTerminatorAndFindsTheFirstEntryOfAnId) {
    const auto table = RibbonLayoutTable::entries();
    EXPECT_EQ(table.back().kind, E::terminator);
    EXPECT_EQ(table.front().kind, E::applicationButton);
    EXPECT_EQ(RibbonLayoutTable::find(table, 33301).kind, E::category);
    EXPECT_EQ(RibbonLayoutTable::find(table, 33208).kind, E::slider);
    // A search for an unknown id returns the terminator entry, not a null or an error. Callers
    // therefore recognise a miss by the kind, or by the terminator's id of 0.
    EXPECT_EQ(RibbonLayoutTable::find(table, 4711).kind, E::terminator);
    EXPECT_EQ(RibbonLayoutTable::find(table, 0xFFFFFFFFu).id, 0);
}

} // namespace
