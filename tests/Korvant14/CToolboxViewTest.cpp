// The toolbox pane as the core fills it: a tab per shown toolbar, the page of the selected one
// with the arrow and the class buttons, and the choice that a click on a button makes.
#include "Korvant14/CToolboxView.h"

#include "Korvant14/CMainFrame.h"
#include "Korvant14/CToolboxTabCtrl.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/Toolbox.h"
#include "KorvantCore/startup/ToolboxChoice.h"
#include "KorvantCore/startup/ui/ToolboxPages.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFrame>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

// The sample with the toolbars "Stations" (label "Machining": Part, a separator, Frame),
// "Hidden" (not shown) and "Frames" (Frame) in its root folder.
class CToolboxViewTest : public MainWindowFixture {
protected:
    // Builds the toolbars in a model that is already open, and refreshes the toolbox last, when
    // they have their labels, visibility and buttons. The asserts on the two objects come before
    // the toolbars because these are filled with them.
    void SetUp() override {
        MainWindowFixture::SetUp();
        openSample();
        part = objectAt(".Part");
        frameClass = objectAt(".Models.Frame");
        ASSERT_NE(part, nullptr);
        ASSERT_NE(frameClass, nullptr);
        stations = toolbar("Stations");
        stations->setLabel("Machining");
        toolbar("Hidden")->setShown(false);
        ASSERT_TRUE(stations->addObject(part, 0));
        // A null object stands for a separator. It takes a position like a button does, so Part is
        // at 0, the separator at 1 and Frame at 2.
        ASSERT_TRUE(stations->addObject(nullptr, 0));
        ASSERT_TRUE(stations->addObject(frameClass, 0));
        frames = toolbar("Frames");
        ASSERT_TRUE(frames->addObject(frameClass, 0));
        // The toolbar passed in is also the one whose tab gets selected, so the tests start on
        // "Machining".
        Toolbox::refresh(stations);
    }
    // The choice is static state that would outlast the test. It is reset by force, which takes
    // back a sticky choice too, and before the base class tears down what the chosen class belongs
    // to.
    void TearDown() override {
        ToolboxChoice::resetToArrow(true);
        MainWindowFixture::TearDown();
    }

    // Makes a toolbar and has the root folder of the open model adopt it, so it needs a model to
    // be open. The order of the calls is the order of the tabs.
    static NwToolbar* toolbar(const char* title) {
        auto* made = new NwToolbar(nullptr, NwObj::modeDerive);
        EXPECT_TRUE(made->setName(title, 4));
        EXPECT_TRUE(NwObjFolder::rootFolder()->adopt(made, false));
        return made;
    }
    CToolboxTabCtrl& tabs() const { return *frame->toolboxView()->tabs(); }
    std::vector<std::string> tabTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < tabs().count(); ++i)
            texts.push_back(tabs().tabText(i).toStdString());
        return texts;
    }
    // Searches the current page on every call. Another tab or a changed toolbar can bring a new
    // page with a new group, so a reference from before such a change must not be kept.
    QButtonGroup& buttons() const {
        auto* group = tabs().page() ? tabs().page()->findChild<QButtonGroup*>() : nullptr;
        EXPECT_NE(group, nullptr);
        return *group;
    }

    NwObj* part = nullptr;
    NwObj* frameClass = nullptr;
    NwToolbar* stations = nullptr;
    NwToolbar* frames = nullptr;
};

TEST_F(CToolboxViewTest, ATabForEveryShownToolbarAndThePageOfTheSelectedOne) {
    // "Machining" shows that a tab prefers the label to the name: the toolbar is called
    // "Stations". "Frames" has no label and shows its name.
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"Machining", "Frames"}));
    EXPECT_EQ(tabs().selectedTab(), 0);
    // The arrow, Part and Frame; the separator between them has command id 2.
    const QList<QAbstractButton*> shown = buttons().buttons();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(buttons().id(shown[0]), ToolboxChoice::arrow);
    // A button's id is its position in the toolbar plus 1: Part at 0 has 1 and Frame at 2 has 3.
    // The arrow has an id of its own and no position in the toolbar.
    EXPECT_EQ(buttons().id(shown[1]), 1);
    EXPECT_EQ(buttons().id(shown[2]), 3);
    EXPECT_TRUE(shown[0]->isChecked());
    EXPECT_EQ(shown[1]->toolTip(), QStringLiteral("Part"));
    int separators = 0;
    // QLabel and other widgets are frames too, so the separators are told apart by their vertical
    // line shape.
    for (const QFrame* line : tabs().page()->findChildren<QFrame*>())
        if (line->frameShape() == QFrame::VLine)
            ++separators;
    EXPECT_EQ(separators, 1);

    tabs().selectTab(1);
    ASSERT_EQ(buttons().buttons().size(), 2) << "the arrow and Frame";
    EXPECT_EQ(buttons().button(1)->toolTip(), QStringLiteral("Frame"));
}

TEST_F(CToolboxViewTest, TheTabsFollowTheToolbarsLabelsAndVisibility) {
    frames->setLabel("Networks");
    NwToolbar* hidden = nullptr;
    // The hidden toolbar was not kept by SetUp, so it is looked up by its class and its state. The
    // class is checked before the cast, as the folder holds other objects as well.
    NwObjFolder::rootFolder()->visitWith([&](NwObj* object) {
        if (object->isKindOf(NwToolbar::Class()) && !static_cast<NwToolbar*>(object)->isShown())
            hidden = static_cast<NwToolbar*>(object);
        return true;
    });
    ASSERT_NE(hidden, nullptr);
    hidden->setShown(true);
    Toolbox::refresh(frames);
    // The toolbar that is now shown appears at its place in the folder, between the other two, and
    // not at the end. That moves "Networks" to index 2, and the refresh selects it there.
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"Machining", "Hidden", "Networks"}));
    EXPECT_EQ(tabs().selectedTab(), 2);

    closeModel();
    EXPECT_EQ(tabs().count(), 0) << "no model, no toolbars";
    EXPECT_EQ(tabs().page(), nullptr);
}

// A plain click makes a choice that is not sticky, and a click with Ctrl held makes a sticky one.
// The arrow's command goes together with a null class.
TEST_F(CToolboxViewTest, AClickOnAButtonChoosesItsClassAndTheArrowTakesItBack) {
    QTest::mouseClick(buttons().button(3), Qt::LeftButton);
    EXPECT_EQ(ToolboxChoice::command(), 3);
    EXPECT_EQ(ToolboxChoice::chosenClass(), frameClass);
    EXPECT_FALSE(ToolboxChoice::isSticky());
    EXPECT_TRUE(buttons().button(3)->isChecked());

    QTest::mouseClick(buttons().button(ToolboxChoice::arrow), Qt::LeftButton);
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow);
    EXPECT_EQ(ToolboxChoice::chosenClass(), nullptr);

    QTest::mouseClick(buttons().button(1), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(ToolboxChoice::chosenClass(), part);
    EXPECT_TRUE(ToolboxChoice::isSticky());
    // An insertion's forced reset checks the arrow again.
    ToolboxChoice::resetToArrow(true);
    EXPECT_TRUE(buttons().button(ToolboxChoice::arrow)->isChecked());
}

TEST_F(CToolboxViewTest, AnotherTabTakesTheChoiceBack) {
    QTest::mouseClick(buttons().button(1), Qt::LeftButton);
    ASSERT_EQ(ToolboxChoice::chosenClass(), part);
    // The choice was made with a button of the first page. Changing the tab sets it back to the
    // arrow, so no class stays chosen whose button is out of sight.
    tabs().selectTab(1);
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow);
}

TEST_F(CToolboxViewTest, TheArrowIsAPointerOfFiftyFourPixels) {
    const QImage arrow = ToolboxPages::arrowImage();
    ASSERT_EQ(arrow.size(), QSize(ToolboxPages::side, ToolboxPages::side));
    int black = 0;
    for (int y = 0; y < arrow.height(); ++y)
        for (int x = 0; x < arrow.width(); ++x)
            if (qAlpha(arrow.pixel(x, y)) != 0)
                ++black;
    EXPECT_EQ(black, 54);
    EXPECT_EQ(arrow.pixel(12, 9), qRgb(0, 0, 0)) << "the tip";
    // The pixel to the right of the tip is transparent, which pins the tip to a single pixel in
    // its row.
    EXPECT_EQ(qAlpha(arrow.pixel(13, 9)), 0);
    EXPECT_EQ(arrow.pixel(18, 22), qRgb(0, 0, 0)) << "the tail's end";
}

// A drag that enters the page and drops there, carrying the data as a drag would; whether the
// page took the drop.
bool dropOn(QWidget& page, const QPoint& at, const QMimeData& data) {
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &enter);
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &drop);
    const bool accepted = enter.isAccepted() && drop.isAccepted();
    QCoreApplication::processEvents();
    return accepted;
}

TEST_F(CToolboxViewTest, AButtonDroppedOnAnotherTakesItsPlace) {
    QMimeData data;
    data.setText(QString::fromStdString(part->getPath().value_or("")));
    // The extra format carries the position of the dragged button, counted from 0, and marks the
    // drag as one from the toolbar itself. The position is not the command id, which would be 1
    // for Part.
    data.setData(ToolboxPages::buttonFormat, QByteArray::number(0));
    // The geometry is in the coordinates of the button's parent, the page, which are the ones that
    // the drop event uses.
    const QPoint onFrame = buttons().button(3)->geometry().center();
    EXPECT_TRUE(dropOn(*tabs().page(), onFrame, data));
    // The button is moved and not copied, so the count stays at 3. With Part taken from position
    // 0, the separator moves up to 0 and Frame to 1, and Part lands at 2, where Frame was.
    ASSERT_EQ(stations->buttonCount(), 3);
    EXPECT_TRUE(stations->isSeparator(0));
    EXPECT_EQ(stations->buttonClass(1), frameClass);
    EXPECT_EQ(stations->buttonClass(2), part);
    EXPECT_EQ(buttons().button(3)->toolTip().toStdString(), part->getName())
        << "the page shows the new order";
}

TEST_F(CToolboxViewTest, ClassesDroppedFromTheClassLibraryGetButtonsAtTheEnd) {
    QMimeData classes;
    // One path per line and no button format: this is how classes arrive from outside the toolbar.
    // They are added in the order of the lines, at positions 3 and 4, even if the toolbar already
    // has a button for them.
    classes.setText(QString::fromStdString(part->getPath().value_or("") + "\n" +
                                           frameClass->getPath().value_or("")));
    EXPECT_TRUE(dropOn(*tabs().page(), QPoint(1, 1), classes));
    ASSERT_EQ(stations->buttonCount(), 5);
    EXPECT_EQ(stations->buttonClass(3), part);
    EXPECT_EQ(stations->buttonClass(4), frameClass);

    QMimeData folder;
    folder.setText(QStringLiteral(".Models"));
    EXPECT_FALSE(dropOn(*tabs().page(), QPoint(1, 1), folder));
    EXPECT_EQ(stations->buttonCount(), 5) << "a folder gets no button";
}

TEST_F(CToolboxViewTest, AClassButtonsContextMenuRemovesTheSeparatorBeforeIt) {
    // The menu is asked for by position, from 0: 1 is the separator and 2 is Frame. Frame's menu
    // offers to remove the separator because one stands directly before it.
    EXPECT_EQ(ToolboxPages::buttonMenu(*stations, 1), nullptr) << "a separator has no menu";
    const std::unique_ptr<QMenu> menu = ToolboxPages::buttonMenu(*stations, 2);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> texts;
    for (QAction* action : menu->actions())
        texts.push_back(action->text().toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Open", "Remove from Toolbar",
                                               "Remove the Separator", "Show Structure",
                                               "Show Inheritance", "Show Attributes and Methods"}));
    ASSERT_NE(menu->defaultAction(), nullptr);
    EXPECT_EQ(menu->defaultAction()->text().toStdString(), "Open");

    // Index 2 is "Remove the Separator", as the list of texts above has confirmed.
    menu->actions()[2]->trigger();
    EXPECT_EQ(stations->buttonCount(), 3) << "the item runs once the menu is done with";
    QCoreApplication::processEvents();
    // With the separator gone, Frame moves from position 2 to 1, and its command id on the page
    // from 3 to 2.
    ASSERT_EQ(stations->buttonCount(), 2);
    EXPECT_EQ(stations->buttonClass(1), frameClass);
    for (const QFrame* line : tabs().page()->findChildren<QFrame*>()) {
        EXPECT_NE(line->frameShape(), QFrame::VLine) << "the page has no separator any more";
    }
    EXPECT_EQ(buttons().button(2)->toolTip().toStdString(), frameClass->getName());
}

} // namespace
