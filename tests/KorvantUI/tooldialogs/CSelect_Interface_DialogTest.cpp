// The interface choice: only lines that begin with two blanks are interfaces; a heading chosen
// chooses the first interface at or after it, round the end; OK, Cancel and a double click.
#include "KorvantUI/tooldialogs/CSelect_Interface_Dialog.h"

#include "platform/ui/UiApplication.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::u16string> lines = {u"Entrances", u"  In1",  u"* In2", u"Exits",
                                           u"  Out1",    u"  Out2", u"Unused"};

TEST(CSelect_Interface_DialogTest, TheFirstInterfaceStartsChosenAndHeadingsPassTheChoiceOn) {
    ASSERT_TRUE(UiApplication::ensure());
    CSelect_Interface_Dialog dialog(lines);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Select Interface");
    EXPECT_EQ(dialog.GetSelectedIf(), 1);
    EXPECT_EQ(dialog.list().currentRow(), 1);

    struct Case {
        int clicked;
        int chosen;
    };
    // A line taken (the "* " one) and a heading choose the next interface; the heading after
    // the last interface the first of the list.
    const Case cases[] = {{4, 4}, {2, 4}, {3, 4}, {5, 5}, {6, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        dialog.list().setCurrentRow(c.clicked);
        EXPECT_EQ(dialog.GetSelectedIf(), c.chosen);
        EXPECT_EQ(dialog.list().currentRow(), c.chosen);
    }
}

TEST(CSelect_Interface_DialogTest, WithoutAnInterfaceNothingIsChosen) {
    ASSERT_TRUE(UiApplication::ensure());
    CSelect_Interface_Dialog dialog({u"Entrances", u"* In1"});
    EXPECT_EQ(dialog.GetSelectedIf(), -1);
    dialog.list().setCurrentRow(0);
    EXPECT_EQ(dialog.GetSelectedIf(), -1);
    CSelect_Interface_Dialog empty({});
    EXPECT_EQ(empty.GetSelectedIf(), -1);
}

TEST(CSelect_Interface_DialogTest, ADoubleClickChoosesAndClosesWithOk) {
    ASSERT_TRUE(UiApplication::ensure());
    CSelect_Interface_Dialog dialog(lines);
    dialog.show();
    const QRect place = dialog.list().visualItemRect(dialog.list().item(5));
    QTest::mouseClick(dialog.list().viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(dialog.list().viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSelectedIf(), 5);

    CSelect_Interface_Dialog cancelled(lines);
    cancelled.reject();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

} // namespace
