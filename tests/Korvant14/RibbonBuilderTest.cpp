// The factories of the layout table beyond the normal categories: context categories with
// their numbers, split and drop-down buttons, galleries and menu resources; and the ribbon's
// buttons in use: icons, menu providers, mapped tool tips, the command search and key tips.
#include "Korvant14/RibbonBuilder.h"

#include "Korvant14/CMainFrame.h"
#include "Korvant14/CRibbonBar.h"
#include "Korvant14/CRibbonButton.h"
#include "Korvant14/CRibbonCategory.h"
#include "Korvant14/CRibbonPanel.h"
#include "Korvant14/CRibbonQuickSteps.h"
#include "Korvant14/RibbonLayoutTable.h"
#include "Korvant14/RibbonMenuProvider.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

using RibbonBuilderTest = MainWindowFixture;

std::size_t indexOf(unsigned categoryId) {
    const auto table = RibbonLayoutTable::entries();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].kind == RibbonLayoutEntry::category &&
            static_cast<unsigned>(table[i].id) == categoryId)
            return i;
    return table.size();
}

CRibbonCategory* buildContextCategory(CRibbonBar& ribbon, unsigned categoryId) {
    RibbonBuilder builder(ribbon, RibbonLayoutTable::entries(), nullptr);
    std::size_t index = indexOf(categoryId);
    if (!builder.BuildCategory(index))
        return nullptr;
    const RibbonLayoutEntry& end = RibbonLayoutTable::entries()[index];
    EXPECT_TRUE(end.isEnd());
    EXPECT_EQ(static_cast<unsigned>(end.id), categoryId);
    return ribbon.findCategory(categoryId);
}

CRibbonButton* buttonOf(const CRibbonBar& ribbon, unsigned command) {
    const RibbonElement* element = ribbon.findElement(command);
    return element ? dynamic_cast<CRibbonButton*>(element->widget) : nullptr;
}

class MenuOfTwo : public RibbonMenuProvider {
public:
    QMenu* menuFor(unsigned command) override {
        asked = command;
        return &menu;
    }
    bool isSplit() override { return true; }
    QMenu menu;
    unsigned asked = 0;
};

TEST_F(RibbonBuilderTest, ContextCategoriesAreNumberedByTheirKind) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    CRibbonCategory* general = buildContextCategory(ribbon, 33350);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->caption(), QStringLiteral("33350"));
    EXPECT_EQ(general->contextKind(), 1);
    EXPECT_EQ(general->number(), 5);
    EXPECT_EQ(general->keyTips(), QStringLiteral("NT"));
    ASSERT_EQ(general->panels().size(), 5u);
    EXPECT_EQ(general->panels()[0]->number(), 81);
    EXPECT_EQ(general->panels()[4]->number(), 85);
    EXPECT_FALSE(ribbon.IsCategoryShown(general));
    // "Ribbon Tab" is split with its own command; "Background" only opens its sub-items.
    CRibbonButton* ribbonTab = buttonOf(ribbon, 34184);
    ASSERT_NE(ribbonTab, nullptr);
    EXPECT_EQ(ribbonTab->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(ribbon.findElement(33360), nullptr);

    CRibbonCategory* edit = buildContextCategory(ribbon, 33390);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->number(), 9);
    EXPECT_EQ(edit->panels().front()->number(), 161);
    auto* shapes = dynamic_cast<CRibbonQuickSteps*>(ribbon.findElement(33949)->widget);
    ASSERT_NE(shapes, nullptr);
    EXPECT_EQ(shapes->stepCount(), 13);
    EXPECT_EQ(shapes->iconSize(), QSize(32, 32));
    EXPECT_TRUE(CRibbonQuickSteps::ExecuteById(33949));
    EXPECT_FALSE(CRibbonQuickSteps::ExecuteById(33950));
}

TEST_F(RibbonBuilderTest, AButtonWithMenuOfNoChildrenGetsItsMenuResource) {
    CRibbonButton* windows = buttonOf(*frame->ribbonBar(), 164);
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(windows->menu(), nullptr);
    ASSERT_EQ(windows->menu()->actions().size(), 1);
    EXPECT_EQ(windows->menu()->actions().front()->objectName(), QStringLiteral("57649"));
}

TEST_F(RibbonBuilderTest, TheLargeIconOfASmallButtonIsTakenAtItsSmallIndex) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    const RibbonElement* reset = ribbon.findElement(33201);
    ASSERT_NE(reset, nullptr);
    ASSERT_EQ(reset->largeImage, -1);
    const QIcon large = ribbon.GetCommandIcon(33201, true);
    ASSERT_FALSE(large.isNull());
    EXPECT_EQ(large.pixmap(32).toImage(),
              reset->category->image(reset->smallImage, true).pixmap(32).toImage());
    EXPECT_NE(large.pixmap(32).toImage(),
              reset->category->image(reset->smallImage + 1, true).pixmap(32).toImage());
    EXPECT_TRUE(ribbon.GetCommandIcon(1, true).isNull());
    // The application menu's items have no category.
    EXPECT_TRUE(ribbon.GetCommandIcon(33076, false).isNull());
}

TEST_F(RibbonBuilderTest, AMenuProviderSuppliesTheMenuAsTheButtonOpens) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    MenuOfTwo provider;
    EXPECT_FALSE(ribbon.AttachMenuProvider(1, &provider));
    ASSERT_TRUE(ribbon.AttachMenuProvider(33212, &provider));
    CRibbonButton* openClass = buttonOf(ribbon, 33212);
    EXPECT_EQ(provider.asked, 33212u);
    EXPECT_EQ(openClass->menu(), &provider.menu);
    EXPECT_EQ(openClass->popupMode(), QToolButton::MenuButtonPopup);
    ribbon.AttachMenuProvider(33212, nullptr);
    EXPECT_FALSE(openClass->RefreshMenuFromProvider());
}

TEST_F(RibbonBuilderTest, GenericToolTipsFollowTheCoresMapping) {
    CRibbonButton* start = buttonOf(*frame->ribbonBar(), 33202);
    ASSERT_NE(start, nullptr);
    // Without model nothing maps.
    EXPECT_TRUE(start->GetToolTipText().isEmpty());
    openSample();
    EXPECT_EQ(start->GetToolTipText(), QStringLiteral("Start/Stop Simulation"));
    // Other commands keep their own.
    EXPECT_EQ(buttonOf(*frame->ribbonBar(), 33021)->GetToolTipText(),
              QStringLiteral("Stop on Controls"));
}

TEST_F(RibbonBuilderTest, TheCommandSearchRunsTheCommandOfALabel) {
    QLineEdit& search = *frame->ribbonBar()->commandSearch();
    EXPECT_EQ(search.placeholderText(), QStringLiteral("Find a Command"));
    EXPECT_FALSE(frame->consoleShown());
    search.setText(QStringLiteral("console"));
    QTest::keyClick(&search, Qt::Key_Return);
    EXPECT_TRUE(frame->consoleShown());
}

TEST_F(RibbonBuilderTest, AltWithATabsKeyTipSelectsIt) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(ribbon.activeCategory()->caption(), QStringLiteral("Debugger"));
    QTest::keyClick(frame.get(), Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(ribbon.activeCategory()->caption(), QStringLiteral("Window"));
}

} // namespace
