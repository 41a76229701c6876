// Reordering successors: Up and Down move the chosen line by one place, round the ends, and the
// order given is the places the names had when the dialog opened.
#include "KorvantUI/tooldialogs/CSortSuccessor_Dialog.h"

#include "platform/ui/UiApplication.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> shown(const CSortSuccessor_Dialog& dialog) {
    std::vector<std::string> names;
    for (int i = 0; i < dialog.list().count(); ++i)
        names.push_back(dialog.list().item(i)->text().toStdString());
    return names;
}

TEST(CSortSuccessor_DialogTest, UpAndDownMoveTheChosenLineRoundTheEnds) {
    ASSERT_TRUE(UiApplication::ensure());
    CSortSuccessor_Dialog dialog({u"A", u"B", u"C"});
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Reorder Successors");
    EXPECT_EQ(dialog.list().currentRow(), 0);
    EXPECT_EQ(dialog.order(), (std::vector<int>{1, 2, 3}));

    // Down on the last line puts it first.
    dialog.list().setCurrentRow(2);
    dialog.findChild<QPushButton*>(QStringLiteral("down"))->click();
    EXPECT_EQ(shown(dialog), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(dialog.order(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(dialog.list().currentRow(), 0) << "the moved line stays chosen";

    // Up on the first line puts it last.
    dialog.findChild<QPushButton*>(QStringLiteral("up"))->click();
    EXPECT_EQ(dialog.order(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(dialog.list().currentRow(), 2);
    dialog.moveUp();
    EXPECT_EQ(shown(dialog), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(dialog.order(), (std::vector<int>{1, 3, 2}));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(CSortSuccessor_DialogTest, ALineWithoutTextOrNoChoiceStays) {
    ASSERT_TRUE(UiApplication::ensure());
    CSortSuccessor_Dialog dialog({u"A", u"", u"C"});
    dialog.list().setCurrentRow(1);
    dialog.moveDown();
    EXPECT_EQ(dialog.order(), (std::vector<int>{1, 2, 3}));
    dialog.list().setCurrentRow(-1);
    dialog.moveUp();
    EXPECT_EQ(dialog.order(), (std::vector<int>{1, 2, 3}));

    CSortSuccessor_Dialog empty({});
    empty.moveDown();
    EXPECT_TRUE(empty.order().empty());
    empty.reject();
    EXPECT_EQ(empty.result(), QDialog::Rejected);
}

} // namespace
