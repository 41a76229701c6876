// The factories of the layout table beyond the normal categories: context categories with
// their numbers, split and drop-down buttons, galleries and menu resources; and the ribbon's
// buttons in use: icons, menu providers, mapped tool tips, the command search and key tips.
#include "Korvant14/RibbonBuilder.h"

#include "Korvant14/CMainFrame.h"
#include "Korvant14/CRibbonBar.h"
#include "Korvant14/CRibbonButton.h"
#include "Korvant14/CRibbonButtonsGroup.h"
#include "Korvant14/CRibbonCategory.h"
#include "Korvant14/CRibbonEdit.h"
#include "Korvant14/CRibbonPanel.h"
#include "Korvant14/CRibbonQuickSteps.h"
#include "Korvant14/MyViewerIF.h"
#include "Korvant14/RibbonAcceleratorList.h"
#include "Korvant14/RibbonLayoutTable.h"
#include "Korvant14/RibbonMenuProvider.h"
#include "platform/ui/ImageFile.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

using RibbonBuilderTest = MainWindowFixture;

// The kind is compared whole, so a category's end entry, which carries the same id but also
// endMarker in its kind, does not match. An id that is not in the table gives the table's size,
// one past the last entry.
std::size_t indexOf(unsigned categoryId) {
    const auto table = RibbonLayoutTable::entries();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].kind == RibbonLayoutEntry::category &&
            static_cast<unsigned>(table[i].id) == categoryId)
            return i;
    return table.size();
}

// Builds one category from the shipped table into a ribbon that already exists. BuildCategory
// moves the index on to the entry it stopped at, and the checks want that to be the end entry of
// the same category: stopping at a nested end or in the next category would show here. A refused
// build gives nullptr, while a wrong end is recorded and the category still returned.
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

// Gives nullptr both for a command without element and for an element whose widget is of another
// class, so callers assert the result before they use it.
CRibbonButton* buttonOf(const CRibbonBar& ribbon, unsigned command) {
    const RibbonElement* element = ribbon.findElement(command);
    return element ? dynamic_cast<CRibbonButton*>(element->widget) : nullptr;
}

// Hands out its own menu object and remembers the last command it was asked for; 0 means that it
// has not been asked yet. The menu is a member, so it lives no longer than the provider.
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

// Builds three context categories one after another into the ribbon of the running window, so each
// check also shows that the categories built before do not disturb the next one.
TEST_F(RibbonBuilderTest, ContextCategoriesAreNumberedByTheirKind) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    CRibbonCategory* general = buildContextCategory(ribbon, 33350);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->caption(), QStringLiteral("General"));
    EXPECT_EQ(general->contextKind(), 1);
    EXPECT_EQ(general->number(), 5);
    EXPECT_EQ(general->keyTips(), QStringLiteral("NT"));
    ASSERT_EQ(general->panels().size(), 5u);
    // The first panels of both numbered cases fit a step of 20 for each category: number 5 gives
    // (5 - 1) * 20 + 1 = 81, and number 9 below gives (9 - 1) * 20 + 1 = 161. Within the category
    // the panels count on, so the fifth is 85.
    EXPECT_EQ(general->panels()[0]->number(), 81);
    EXPECT_EQ(general->panels()[4]->number(), 85);
    // Building a context category only adds it to the ribbon; it stays hidden until something
    // shows it.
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
    // The call names no ribbon and no gallery object, so the gallery just built has to be found by
    // its command alone. The next number belongs to no gallery and is refused.
    EXPECT_TRUE(CRibbonQuickSteps::ExecuteById(33949));
    EXPECT_FALSE(CRibbonQuickSteps::ExecuteById(33950));
    // A panel's caption is not split; one of a blank is empty.
    EXPECT_EQ(edit->panels().back()->caption(), QStringLiteral("Plugins"));
    CRibbonCategory* video = buildContextCategory(ribbon, 33410);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->number(), 10);
    EXPECT_TRUE(video->panels().front()->caption().isEmpty());
}

TEST_F(RibbonBuilderTest, AButtonWithMenuOfNoChildrenGetsItsMenuResource) {
    CRibbonButton* windows = buttonOf(*frame->ribbonBar(), 164);
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(windows->menu(), nullptr);
    // Asserted rather than expected, because front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(windows->menu()->actions().size(), 2);
    // The object name of a menu's action holds its command number as decimal text, which
    // identifies the action whatever its label says.
    EXPECT_EQ(windows->menu()->actions().front()->objectName(), QStringLiteral("57649"));
    // The window list ends with the windows manager.
    EXPECT_EQ(windows->menu()->actions().back()->objectName(), QStringLiteral("33004"));
    EXPECT_EQ(windows->menu()->actions().back()->text(), QStringLiteral("&Windows..."));
}

TEST_F(RibbonBuilderTest, TheLargeIconOfASmallButtonIsTakenAtItsSmallIndex) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    const RibbonElement* reset = ribbon.findElement(33201);
    ASSERT_NE(reset, nullptr);
    // The rest of the test depends on this precondition: -1 says that the element has no large
    // image of its own, so the large icon must come from the fallback.
    ASSERT_EQ(reset->largeImage, -1);
    const QIcon large = ribbon.GetCommandIcon(33201, true);
    ASSERT_FALSE(large.isNull());
    // QIcon has no comparison of its own, so the icons are rendered at the same size and their
    // pixels compared.
    EXPECT_EQ(large.pixmap(32).toImage(),
              reset->category->image(reset->smallImage, true).pixmap(32).toImage());
    // The neighbouring image must differ, otherwise the check above would also pass with an index
    // that is one too high.
    EXPECT_NE(large.pixmap(32).toImage(),
              reset->category->image(reset->smallImage + 1, true).pixmap(32).toImage());
    EXPECT_TRUE(ribbon.GetCommandIcon(1, true).isNull());
    // The libraries get the picture through the shell services.
    const ImageFile::Picture picture = MyViewerIF::instance().GetRibbonCommandIcon(33201, true);
    // QImage's comparison takes the pixel format into account, so both sides are brought to the
    // same format first; the way through the Picture may have changed it.
    EXPECT_EQ(ImageFile::toImage(picture).convertToFormat(QImage::Format_ARGB32),
              large.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(ImageFile::toImage(MyViewerIF::instance().GetRibbonCommandIcon(1, false)).isNull());
    // The application menu's items have no category.
    EXPECT_TRUE(ribbon.GetCommandIcon(33076, false).isNull());
}

TEST_F(RibbonBuilderTest, AMenuProviderSuppliesTheMenuAsTheButtonOpens) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    MenuOfTwo provider;
    // Command 1 has no button on the ribbon, and attaching reports that with false.
    EXPECT_FALSE(ribbon.AttachMenuProvider(1, &provider));
    ASSERT_TRUE(ribbon.AttachMenuProvider(33212, &provider));
    CRibbonButton* openClass = buttonOf(ribbon, 33212);
    // Nothing has opened the button yet: attaching alone already asks the provider for the menu of
    // this command.
    EXPECT_EQ(provider.asked, 33212u);
    // The button uses the provider's menu object itself, not a copy. Its popup mode follows from
    // isSplit() returning true.
    EXPECT_EQ(openClass->menu(), &provider.menu);
    EXPECT_EQ(openClass->popupMode(), QToolButton::MenuButtonPopup);
    // The provider is a local of this test and is destroyed before TearDown destroys the window,
    // so the button has to let go of it here. Without a provider a refresh reports false.
    ribbon.AttachMenuProvider(33212, nullptr);
    EXPECT_FALSE(openClass->RefreshMenuFromProvider());
}

TEST_F(RibbonBuilderTest, GenericToolTipsFollowTheCoresMapping) {
    CRibbonButton* start = buttonOf(*frame->ribbonBar(), 33202);
    ASSERT_NE(start, nullptr);
    // Without model nothing maps.
    EXPECT_TRUE(start->GetToolTipText().isEmpty());
    // The same button is asked again after the model opens: its text follows the core's mapping
    // without the ribbon being built anew.
    openSample();
    EXPECT_EQ(start->GetToolTipText(), QStringLiteral("Start/Stop Simulation"));
    // Other commands keep their own.
    EXPECT_EQ(buttonOf(*frame->ribbonBar(), 33021)->GetToolTipText(),
              QStringLiteral("Stop on Controls"));
}

TEST_F(RibbonBuilderTest, HomesButtonsCollectTheShortcutsOfTheirMappedCommands) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    // The shortcut is given to 33016, the command that the generic "MUs" button 33237 maps to once
    // a model is open, and not to the button's own command.
    frame->ensureCommand(33016)->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    RibbonAcceleratorList list;
    // Without model "MUs" maps to nothing, and nothing else of Home has a shortcut.
    ribbon.CollectAccelerators(list);
    EXPECT_TRUE(list.entries.empty());
    openSample();
    ribbon.CollectAccelerators(list);
    // The list was still empty after the first call, so the one entry comes from the second. It
    // pairs the key of the mapped command with the generic one: Ctrl+M set on 33016 is listed
    // under 33237, and that button's tool tip ends with the key.
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].key, QKeySequence(QStringLiteral("Ctrl+M")));
    EXPECT_EQ(list.entries[0].command, 33237u);
    EXPECT_TRUE(buttonOf(ribbon, 33237)->GetToolTipText().endsWith(QStringLiteral(" (Ctrl+M)")));
}

TEST_F(RibbonBuilderTest, TheCommandSearchRunsTheCommandOfALabel) {
    QLineEdit& search = *frame->ribbonBar()->commandSearch();
    EXPECT_EQ(search.placeholderText(), QStringLiteral("Find a Command"));
    // Checked first, so that the console shown at the end can only come from the search.
    EXPECT_FALSE(frame->consoleShown());
    search.setText(QStringLiteral("console"));
    QTest::keyClick(&search, Qt::Key_Return);
    EXPECT_TRUE(frame->consoleShown());
}

TEST_F(RibbonBuilderTest, AltWithATabsKeyTipSelectsIt) {
    CRibbonBar& ribbon = *frame->ribbonBar();
    QApplication::setActiveWindow(frame.get());
    // The activation arrives through the event loop, so the test waits for it before it sends keys
    // to the window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(ribbon.activeCategory()->caption(), QStringLiteral("Debugger"));
    // Two tabs are selected in turn, so at least one of the checks sees a real change, whichever
    // tab was active at the start.
    QTest::keyClick(frame.get(), Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(ribbon.activeCategory()->caption(), QStringLiteral("Window"));
}

using E = RibbonLayoutEntry;

// One panel of each kind of element that the shipped table does not use.
constexpr RibbonLayoutEntry elementKinds[] = {
    {E::applicationButton, 33300, -1, 210, 211, 0, "F", 0, 0, 0, 0},
    {E::applicationButton | E::endMarker, 33300, -1, -1, -1, 0, "", 0, 0, 0, 0},
    {E::category, 33301, -1, 212, 213, 0, "H", 0, 0, 0, 0},
    {E::panel, 33302, -1, 0, -1, 0, "", 0, 0, 0, 0},
    {E::editBox, 91001, -6, 0, 99, 0, "E", 0, 0, 0, 0},
    {E::editBox, 91002, 0, -1, -1, 0, "T", 0, 0, 0, 0},
    {E::checkBox, 91003, -1, -1, -1, 0, "C", 0, 0, 0, 0},
    {E::colorButton, 91004, -1, 0, 0, 3, "K", 0, 0, 0, 0},
    {E::group, 0, -1, -1, -1, 0, "G", 0, 0, 0, 0},
    {E::checkBox, 91005, -1, 1, -1, 1, "B", 0, 0, 0, 0},
    {E::group | E::endMarker, 0, -1, -1, -1, 0, "", 0, 0, 0, 0},
    {E::panel | E::endMarker, 33302, -1, -1, -1, 0, "", 0, 0, 0, 0},
    {E::category | E::endMarker, 33301, -1, -1, -1, 0, "", 0, 0, 0, 0},
    {E::terminator, 0, 0, 0, 0, 0, "", 0, 0, 0, 0},
};

// Builds a ribbon from the small table above, without main window or core model. The third column
// of an edit box gives its width and side: -6 makes it 6 characters wide and left-aligned, 0 makes
// it 10 wide and right-aligned. The row with 0 and 99 in the next two columns becomes numeric, the
// one with -1 in both takes free text.
TEST(RibbonFactories, EditBoxesCheckBoxesAndColourButtonsFollowTheirColumns) {
    QWidget owner;
    // The ribbon gets the action of each command through this callback. The actions belong to the
    // owner, which is declared before the ribbon and so outlives it.
    CRibbonBar ribbon(elementKinds, [&owner](unsigned id) {
        auto* action = new QAction(&owner);
        action->setObjectName(QString::number(id));
        return action;
    });
    ASSERT_TRUE(ribbon.built());
    auto* numeric = dynamic_cast<CRibbonEdit*>(ribbon.findElement(91001)->widget);
    ASSERT_NE(numeric, nullptr);
    EXPECT_EQ(numeric->inputMode(), CRibbonEdit::numeric);
    EXPECT_EQ(numeric->widthInCharacters(), 6u);
    EXPECT_TRUE(numeric->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(numeric->ValidateText(QStringLiteral("12.5")));
    // An empty text passes the numeric check, so a box can be cleared; "12a" fails here but passes
    // in the free-text box below.
    EXPECT_TRUE(numeric->ValidateText(QString()));
    EXPECT_FALSE(numeric->ValidateText(QStringLiteral("12a")));
    auto* text = dynamic_cast<CRibbonEdit*>(ribbon.findElement(91002)->widget);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->inputMode(), CRibbonEdit::freeText);
    EXPECT_EQ(text->widthInCharacters(), 10u);
    EXPECT_TRUE(text->alignment() & Qt::AlignRight);
    EXPECT_TRUE(text->ValidateText(QStringLiteral("12a")));
    EXPECT_TRUE(ribbon.findElement(91002)->label.isEmpty());

    auto* box = dynamic_cast<QCheckBox*>(ribbon.findElement(91003)->widget);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("91003"));
    auto* colour = dynamic_cast<CRibbonButton*>(ribbon.findElement(91004)->widget);
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(colour->menu(), nullptr);
    EXPECT_EQ(colour->menu()->actions()[0]->text(), QStringLiteral("Default Color"));
    EXPECT_EQ(colour->menu()->actions()[1]->text(), QStringLiteral("Other Color"));
    // In a group a check box is a button.
    const RibbonElement* inGroup = ribbon.findElement(91005);
    // 91005 has the same kind in the table as 91003. Only its place between a group's entry and
    // its end entry makes it a button, with the group as its parent widget.
    ASSERT_NE(dynamic_cast<CRibbonButton*>(inGroup->widget), nullptr);
    EXPECT_NE(dynamic_cast<CRibbonButtonsGroup*>(inGroup->widget->parentWidget()), nullptr);
}

// Takes one category from wide to narrow and back, 2000, 60 and 2000 pixels, to show that the
// label is hidden for lack of room and returns with it.
TEST(RibbonCategory, CompactButtonsLoseTheirLabelsWhereThereIsNoRoom) {
    // A parent without layout leaves the category the width it is given.
    QWidget holder;
    holder.resize(2000, 120);
    // The holder is the Qt parent and deletes the category when it goes out of scope, so the test
    // does not delete it.
    auto& category = *new CRibbonCategory(QStringLiteral("Home"), 1, 0, &holder);
    CRibbonPanel* panel = category.addPanel(QStringLiteral("Edit"), 2);
    auto* compact = new QToolButton();
    compact->setText(QStringLiteral("A label wide enough to need its room"));
    panel->addElement(compact, false);
    category.addCompactButton(compact);
    category.resize(2000, 120);
    holder.show();
    // Qt holds back the resize event of a hidden widget until it is shown, so the style is read
    // only once the holder is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    EXPECT_EQ(compact->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    category.resize(60, 120);
    // Lets layout and resize events that are still queued run before the style is read.
    QApplication::processEvents();
    EXPECT_EQ(compact->toolButtonStyle(), Qt::ToolButtonIconOnly);
    category.resize(2000, 120);
    QApplication::processEvents();
    EXPECT_EQ(compact->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

} // namespace
