// The object selection a method opens: the model's browse dialog under the method's caption,
// starting at the object given; it answers the path chosen, empty when cancelled.
#include "KorvantCore/methods/ui/ObjectSelectionBox.h"

#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/tooldialogs/CObjectSelection.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/QtTestSupport.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

class ObjectSelectionBoxTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        CommandLineOptions::setNoMessageBox(false);
    }
    // The option is set for the program, not for this object, so it would stay on for whatever
    // test runs next.
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(true);
        ScriptRunTest::TearDown();
    }

    // Runs the call as the return value of a small method and comes back only when the dialog has
    // closed, so whenShownAs must be called first. A failed run is reported by EXPECT, since
    // ASSERT can't be used in a function that returns a value, and gives "error", which no test
    // here expects.
    std::string choose(const char* call) {
        RunOutcome outcome = runSource(std::string("-> string\nreturn ") + call + "\n");
        EXPECT_NE(outcome.result, nullptr) << call << ": " << outcome.error;
        return outcome.result ? std::string(outcome.result->getString()) : "error";
    }
};

TEST_F(ObjectSelectionBoxTest, TheSelectionStartsAtTheObjectAndAnswersThePathChosen) {
    ASSERT_NE(ObjectSelectBox::installed(), nullptr) << "the windows install it";
    QString caption;
    std::string startedAt;
    QStringList listed;
    // Capturing by reference works because choose, below, runs the dialog while these locals still
    // exist. The title, path and entries are read before the click on OK closes the dialog.
    whenShownAs<CObjectSelection>([&](CObjectSelection& dialog) {
        caption = dialog.windowTitle();
        startedAt = dialog.currentPath();
        for (int row = 0; row < dialog.objectsList().count(); ++row)
            listed << dialog.objectsList().item(row)->text();
        // Matches the whole text, so that other entries containing an "m" are not found.
        const QList<QListWidgetItem*> method =
            dialog.objectsList().findItems(QStringLiteral("m"), Qt::MatchExactly);
        ASSERT_EQ(method.size(), 1);
        dialog.objectsList().setCurrentItem(method.front());
        // With this box checked, object m in the folder "." is answered as ".m".
        static_cast<QCheckBox*>(dialog.control(CObjectSelection::absoluteId))->setChecked(true);
        QTest::mouseClick(dialog.button(CObjectSelection::okId), Qt::LeftButton);
    });
    const std::string chosen = choose("öffneObjektauswahlDialog(\"Pick one\", ?)");
    EXPECT_EQ(caption, QStringLiteral("Pick one"));
    EXPECT_EQ(startedAt, ".") << "the folder that holds the method object";
    EXPECT_TRUE(listed.contains(QStringLiteral("m"))) << listed.join(',').toStdString();
    EXPECT_EQ(chosen, ".m");
}

// Here the starting object is given as the path text ".", where the other tests pass ?.
TEST_F(ObjectSelectionBoxTest, CancelAnswersEmpty) {
    whenShownAs<CObjectSelection>([](CObjectSelection& dialog) {
        QTest::mouseClick(dialog.button(CObjectSelection::cancelId), Qt::LeftButton);
    });
    EXPECT_EQ(choose("openObjectSelectBox(\"Pick\", \".\")"), "");
}

// An empty caption is treated as none: the title stays "Select Object" instead of going blank. The
// title is read before reject, while the dialog is open.
TEST_F(ObjectSelectionBoxTest, WithoutCaptionTheSelectionKeepsItsOwn) {
    QString caption;
    whenShownAs<CObjectSelection>([&](CObjectSelection& dialog) {
        caption = dialog.windowTitle();
        dialog.reject();
    });
    EXPECT_EQ(choose("openObjectSelectBox(\"\", ?)"), "");
    EXPECT_EQ(caption, QStringLiteral("Select Object"));
}

} // namespace
