// A drop-down list clicked in another view than its frame's: the choice opens over the list's
// place in that view's window, the entry chosen becomes the list's selection and runs its
// control, and the box goes when the choice is made or cancelled.
#include "KorvantCore/displays/ui/DropDownListBox.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/displays/NwDropDownList.h"
#include "KorvantCore/methods/Method.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class DropDownListBoxTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        list = add<NwDropDownList>("Choice");
        list->setItems({"red", "green", "blue"});
        // An instance, as in a model the simulation runs; made from nothing it is a class.
        list->setClass(false);
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        window->show();
    }
    void TearDown() override {
        window.reset();
        ModelTest::TearDown();
    }
    // A click on the list's place from (50, 20) to (250, 60), y counted from the bottom as
    // the 3D view counts it.
    void click(NwObj& object) {
        VantrixAPI::Vantrix()->handleClickOnObject(&object, window.get(), {50, 20}, {250, 60});
    }
    DropDownListBox* box() const { return window->findChild<DropDownListBox*>(); }
    // The deletions asked for have happened.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    NwDropDownList* list = nullptr;
    std::unique_ptr<QWidget> window;
};

TEST_F(DropDownListBoxTest, TheChoiceOpensOverThePlaceWithTheItemsAndNoneChosen) {
    click(*list);
    DropDownListBox* opened = box();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectName().toStdString(), std::to_string(DropDownListBox::controlId));
    ASSERT_EQ(opened->count(), 3);
    EXPECT_EQ(opened->itemText(1).toStdString(), "green");
    EXPECT_EQ(opened->currentIndex(), -1);
    EXPECT_EQ(opened->x(), 50);
    EXPECT_EQ(opened->width(), 200);
    EXPECT_EQ(opened->geometry().bottom(), 300 - 20 - 1) << "the place's bottom, from the top";
    EXPECT_TRUE(opened->view()->isVisible()) << "the entries are shown";
}

TEST_F(DropDownListBoxTest, TheEntryChosenIsSelectedRunsTheControlAndTheBoxGoes) {
    add<Method>("Chosen")->core().setSource("print .Model.Choice.Item");
    ASSERT_EQ(runText(".Model.Choice.Control := \"Chosen\"").size(), 0u);
    click(*list);
    ASSERT_NE(box(), nullptr);
    // The entries open on the first; one down is the second.
    QAbstractItemView* entries = box()->view();
    QTest::keyClick(entries, Qt::Key_Down);
    QTest::keyClick(entries, Qt::Key_Return);
    EXPECT_EQ(list->value(), 2);
    EXPECT_EQ(runQueuedCalls(), std::vector<std::string>{"green@0"}) << "the control ran once";
    settle();
    EXPECT_EQ(box(), nullptr);
}

TEST_F(DropDownListBoxTest, ACancelledChoiceChangesNothingAndTheBoxGoes) {
    list->setSelection(3);
    click(*list);
    ASSERT_NE(box(), nullptr);
    QTest::keyClick(box()->view(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(list->value(), 3);
}

TEST_F(DropDownListBoxTest, AListThatWentMeanwhileIsNotTouched) {
    click(*list);
    DropDownListBox* opened = box();
    ASSERT_NE(opened, nullptr);
    list->destroyNow();
    list = nullptr;
    Q_EMIT opened->activated(1);
    settle();
    EXPECT_EQ(box(), nullptr);
}

TEST_F(DropDownListBoxTest, NoChoiceOpensForAListWithoutItemsAClassOrWithoutWindow) {
    list->setItems({});
    click(*list);
    EXPECT_EQ(box(), nullptr) << "no items";
    list->setItems({"red"});
    list->setClass(true);
    click(*list);
    EXPECT_EQ(box(), nullptr) << "a class";
    list->setClass(false);
    VantrixAPI::Vantrix()->handleClickOnObject(list, nullptr, {50, 20}, {250, 60});
    EXPECT_EQ(box(), nullptr) << "no window";
}

} // namespace
