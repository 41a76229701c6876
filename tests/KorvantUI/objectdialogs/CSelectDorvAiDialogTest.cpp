// The choice of an application interface or a sync: the newest record first, OK only with a
// selection, and the comparison of the list's columns.
#include "KorvantUI/objectdialogs/CSelectDorvAiDialog.h"

#include "KorvantUI/objectdialogs/CDorhavenListCtrl.h"
#include "platform/ui/UiApplication.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The dialogs are widgets, and Qt needs its application object before the first widget is made.
class CSelectDorvAiDialogTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
};

using Select = CSelectDorvAiDialog;
using Info = DorhavenAPI::ObjectInfo;

// The last number decides the order of the rows: 90000, 50000, 1000 puts the records 1, 2, 0 from
// top to bottom. That differs from the order here, so a row and its record cannot be mistaken for
// each other.
const std::vector<Info> records = {
    {"A1", "Line 1", "oldest", 1000.0},
    {"A2", "Line 2", "newest", 90000.0},
    {"A3", "Line 3", "", 50000.0},
};

TEST_F(CSelectDorvAiDialogTest, TheNewestRecordIsTheFirstRow) {
    Select dialog(records, false);
    ASSERT_EQ(dialog.list().topLevelItemCount(), 3);
    EXPECT_EQ(dialog.list().topLevelItem(0)->text(0), QStringLiteral("Line 2"));
    EXPECT_EQ(dialog.list().topLevelItem(1)->text(0), QStringLiteral("Line 3"));
    EXPECT_EQ(dialog.list().topLevelItem(2)->text(1), QStringLiteral("oldest"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select application interface"));
}

TEST_F(CSelectDorvAiDialogTest, OkIsEnabledOnlyWhileARowIsSelected) {
    // The second argument selects the sync form, which has another title and hides the label for
    // interfaces.
    Select dialog(records, true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select sync"));
    EXPECT_TRUE(dialog.control(Select::interfacesLabelId)->isHidden());
    EXPECT_FALSE(dialog.button(Select::okId)->isEnabled());
    dialog.list().topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(dialog.button(Select::okId)->isEnabled());
    EXPECT_EQ(dialog.selectedIndex(), 2) << "the row's record";
    EXPECT_EQ(dialog.getSelectedObject().uid, "A3");
    dialog.list().clearSelection();
    EXPECT_FALSE(dialog.button(Select::okId)->isEnabled());
    // Clearing the selection takes the index back to -1, so an old choice is not answered.
    EXPECT_EQ(dialog.selectedIndex(), -1);
}

TEST_F(CSelectDorvAiDialogTest, TextsCompareWithoutCaseAndEmptyOnesSortLast) {
    struct Case {
        const char* first;
        const char* second;
        int expected;
    };
    // An empty text compares as the smaller one: "" against "a" gives -1, and the reverse gives 1.
    // Such a text therefore ends up last when the larger come first.
    for (const Case& c : {Case{"abc", "ABD", -1}, Case{"Line", "line", 0}, Case{"", "a", -1},
                          Case{"a", "", 1}, Case{"", "", 0}, Case{"b", "a", 1}}) {
        // The same text fills the name and the description, so one expected value serves for
        // columns 0 and 1.
        const Info first{"", c.first, c.first, 0};
        const Info second{"", c.second, c.second, 0};
        for (int column : {0, 1})
            EXPECT_EQ(CDorhavenListCtrl::compare(first, second, column), c.expected)
                << c.first << " / " << c.second;
    }
    // Column 2 compares the numbers: 1000 is below 90000, and 90000 above 50000. Just the sign is
    // checked here, not an exact -1 or 1.
    EXPECT_LT(CDorhavenListCtrl::compare(records[0], records[1], 2), 0);
    EXPECT_GT(CDorhavenListCtrl::compare(records[1], records[2], 2), 0);
}

} // namespace
