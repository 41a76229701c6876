// The dialogs' list scrolls by rows: the vertical thumb dragged by three rows scrolls the list
// by three item heights.
#include "KorvantUI/framework/CBCGPListCtrlScrollFix.h"

#include <QScrollBar>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

TEST(CBCGPListCtrlScrollFixTest, DraggingTheThumbByThreeRowsScrollsByThreeItemHeights) {
    CBCGPListCtrlScrollFix list;
    list.setColumnCount(1);
    list.setRootIsDecorated(false);
    for (int i = 0; i < 50; ++i)
        new QTreeWidgetItem(&list, {QString::number(i)});
    list.resize(200, 120);
    list.show();
    QTreeWidgetItem* first = list.topLevelItem(0);
    const int height = list.visualItemRect(first).height();
    ASSERT_GT(height, 0);
    const int top = list.visualItemRect(first).top();
    QScrollBar& bar = *list.verticalScrollBar();
    bar.setSliderDown(true);
    bar.setSliderPosition(bar.sliderPosition() + 3);
    bar.setSliderDown(false);
    EXPECT_EQ(list.visualItemRect(first).top(), top - 3 * height);
    EXPECT_EQ(list.itemAt(1, 1), list.topLevelItem(3));
}

} // namespace
