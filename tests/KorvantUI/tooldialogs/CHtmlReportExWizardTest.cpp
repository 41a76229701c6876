// The placeholder wizard of the extended HTML report: the rows of the object's kind, the
// options of the placeholder read back into them, the statistics tables the core offers, and
// the placeholder OK writes; Cancel writes none.
#include "KorvantUI/tooldialogs/CHtmlReportExWizard.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Statistics tables as the core would offer them for the test's object.
class StatisticsFacade : public RecordingFacade {
public:
    // By default nothing is offered: no network statistics, no default table and no valid types. A
    // test sets what it needs before it builds a wizard.
    bool networkStatistics = false;
    int defaultType = -1;
    std::vector<int> validTypes;

    bool HasNetworkStatistics(ObjLink*) override { return networkStatistics; }
    int GetHtmlReportDefaultStatisticTableType(ObjLink*) override { return defaultType; }
    // The captions share their index with the keywords below but differ in wording, as in
    // "Failures" and "Failure" at 3. A test can thus tell the text shown in the list from the word
    // written into the placeholder.
    void GetHtmlReportStatisticTableCaptions(std::vector<std::string>& captions) override {
        captions = {"Resources", "Throughput", "Energy", "Failures"};
    }
    // The result is false when no type is valid, so an object without tables needs no further
    // setting.
    bool GetValidHtmlReportStatisticTableTypes(ObjLink*, std::vector<int>& types) override {
        types = validTypes;
        return !types.empty();
    }
    // The keywords are static, so the returned pointer stays valid after the call. An index
    // outside 0 to 3 gives null.
    const char* GetHtmlReportStatisticTableTypeSpec(int index) override {
        static const char* const keywords[] = {"Resource", "Throughput", "Energy", "Failure"};
        return index >= 0 && index < 4 ? keywords[index] : nullptr;
    }
};

class CHtmlReportExWizardTest : public testing::Test {
protected:
    // The facade is installed before a test builds its first wizard, so the statistics questions
    // are answered from the fields set above.
    void SetUp() override { facade.installInLibrary(); }
    // Gives back the fixture's own user of the link. This happens before the members are
    // destroyed, so the object still exists.
    void TearDown() override { link->forgetIt(); }

    // The wizard holds a user of its own.
    std::unique_ptr<CHtmlReportExWizard>
    wizard(int kind, std::u16string path, std::vector<std::u16string> options, bool image = false) {
        // The wizard gives up one user of the link when it is destroyed. Adding one for it here
        // keeps the fixture's own user intact, however many wizards a test builds.
        link->newReference();
        return std::make_unique<CHtmlReportExWizard>(link, kind, image, std::move(path),
                                                     std::move(options));
    }
    // Clicks OK and returns the placeholder written. The dialog is accepted afterwards, so a test
    // reads the fields before it calls this.
    static std::u16string ok(CHtmlReportExWizard& dialog) {
        dialog.button(CHtmlReportExWizard::okId)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        return dialog.resultText();
    }
    static std::string text(const QLineEdit& edit) { return edit.text().toStdString(); }

    // The object is declared before the link because the link is fetched from it during
    // initialization.
    std::unique_ptr<OLObject> object = std::make_unique<OLObject>();
    ObjLink* link = object->getObjLink();
    StatisticsFacade facade;
};

// Lists the rows for each kind with a facade that has no network statistics; with them, kind 0
// gets one more row, which a later test covers. Row 7 belongs to each of the six kinds.
TEST_F(CHtmlReportExWizardTest, EachKindShowsItsRowsStackedFromTheTop) {
    const struct {
        int kind;
        std::vector<int> rows;
    } cases[] = {
        {0, {0, 1, 2, 7}}, {1, {0, 2, 7}}, {2, {0, 3, 7}}, {3, {0, 4, 7}}, {4, {5, 7}}, {5, {6, 7}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CHtmlReportExWizard> dialog = wizard(c.kind, u"Object", {});
        // Goes through all the rows, not only the expected ones, so that a row shown by mistake
        // fails as well.
        for (int row = 0; row < CHtmlReportExWizard::rowCount; ++row) {
            const bool expected = std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end();
            EXPECT_EQ(dialog->isRowShown(row), expected) << "kind " << c.kind << " row " << row;
        }
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Object Parameters - Object"));
        // The OK button follows the last shown row one gap below, the window one gap below it.
        QWidget* okButton = dialog->button(CHtmlReportExWizard::okId);
        EXPECT_GT(dialog->height(), okButton->geometry().bottom()) << c.kind;
        // The space below the button is only bounded by the button's own height, so the check does
        // not depend on an exact number of pixels.
        EXPECT_LT(dialog->height() - okButton->geometry().bottom(), okButton->height()) << c.kind;
    }
    // Kind 4 shows only rows 5 and 7. If the hidden rows above kept their space, its check box
    // would lie further down than two button heights.
    std::unique_ptr<CHtmlReportExWizard> display = wizard(4, u"Display1", {});
    EXPECT_LT(display->control(CHtmlReportExWizard::displayFontId)->y(),
              display->button(CHtmlReportExWizard::okId)->y());
    EXPECT_LT(display->control(CHtmlReportExWizard::displayFontId)->y(),
              display->button(CHtmlReportExWizard::okId)->height() * 2)
        << "the first shown row starts at the top";
}

// Each case goes from options to fields to written text. A quoted option is the caption and loses
// its quotes in the field. In kind 0 a lone "5%" fills the size field as "5" and is written as
// "5%" again, while a lone "%" is dropped. With "80" and "x" the width becomes 80, "x" is refused,
// and the empty height is written as "*". In kind 3 "1..3" and "#Name" are joined as columns and
// "1.3" is left out.
TEST_F(CHtmlReportExWizardTest, ThePlaceholdersOptionsFillTheFieldsAndOkWritesThemBack) {
    const struct {
        int kind;
        std::u16string path;
        std::vector<std::u16string> options;
        std::string caption, size, width, height, columns;
        std::u16string written;
    } cases[] = {
        {1,
         u"Chart1",
         {u"\"Sales\"", u"120", u"*"},
         "Sales",
         "",
         "120",
         "*",
         "",
         u"[Chart1, \"Sales\", 120, *]"},
        {0, u"Frame1", {u"5%"}, "", "5", "", "", "", u"[Frame1, 5%]"},
        {0, u"Frame1", {u"50%"}, "", "50", "", "", "", u"[Frame1, 50%]"},
        {0, u"Frame1", {u"%"}, "", "", "", "", "", u"[Frame1]"},
        {0, u"Frame1", {u"\"Hall\"", u"*"}, "Hall", "*", "", "", "", u"[Frame1, \"Hall\", *]"},
        {0, u"Frame1", {u"80", u"x"}, "", "", "80", "", "", u"[Frame1, 80, *]"},
        {3,
         u"List1",
         {u"\"Parts\"", u"1..3", u"#Name", u"1.3"},
         "Parts",
         "",
         "",
         "",
         "1..3, #Name",
         u"[List1, \"Parts\", 1..3, #Name]"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CHtmlReportExWizard> dialog = wizard(c.kind, c.path, c.options);
        // The expected text labels the failures, since several cases share the path Frame1.
        const std::string name = QString::fromStdU16String(c.written).toStdString();
        // All five fields are read for each kind, so an option that landed in a field of another
        // kind is found too.
        EXPECT_EQ(text(dialog->edit(CHtmlReportExWizard::captionId)), c.caption) << name;
        EXPECT_EQ(text(dialog->edit(CHtmlReportExWizard::sizeId)), c.size) << name;
        EXPECT_EQ(text(dialog->edit(CHtmlReportExWizard::widthId)), c.width) << name;
        EXPECT_EQ(text(dialog->edit(CHtmlReportExWizard::heightId)), c.height) << name;
        EXPECT_EQ(text(dialog->edit(CHtmlReportExWizard::columnsId)), c.columns) << name;
        EXPECT_EQ(ok(*dialog), c.written) << name;
    }
}

// Whatever form the option had, the wizard writes it back as true or false: "12" ticks the box and
// becomes true, "FALSE" clears it and becomes false. "yes" leaves the box clear.
TEST_F(CHtmlReportExWizardTest, DisplaysAndCheckBoxesReadTheirSwitchInAnyForm) {
    const struct {
        int kind;
        std::u16string option;
        bool checked;
        std::u16string written;
    } cases[] = {
        {4, u"1", true, u"[Display1, true]"},       {4, u"0", false, u"[Display1, false]"},
        {4, u"FALSE", false, u"[Display1, false]"}, {4, u"True", true, u"[Display1, true]"},
        {5, u"12", true, u"[Display1, true]"},      {5, u"yes", false, u"[Display1, false]"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CHtmlReportExWizard> dialog = wizard(c.kind, u"Display1", {c.option});
        // Kind 4 and kind 5 each have a check box of their own for the same sort of switch.
        const int box =
            c.kind == 4 ? CHtmlReportExWizard::displayFontId : CHtmlReportExWizard::checkBoxLabelId;
        const std::string name = QString::fromStdU16String(c.option).toStdString();
        EXPECT_EQ(dialog->check(box).isChecked(), c.checked) << name;
        EXPECT_EQ(ok(*dialog), c.written) << name;
    }
}

// The name holds a comma and quotes but reaches the wizard apart from the options, so it is not
// split and is written back unchanged. The image flag adds the "!" after the bracket.
TEST_F(CHtmlReportExWizardTest, AnImagePlaceholderKeepsItsIconName) {
    std::unique_ptr<CHtmlReportExWizard> dialog =
        wizard(0, u"Station, \"Busy\"", {u"\"Now\"", u"30", u"20"}, true);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Object Parameters - Station, \"Busy\""));
    EXPECT_EQ(ok(*dialog), u"[!Station, \"Busy\", \"Now\", 30, 20]");
}

// The list has an empty entry and then the valid types, so its index is not the type: types 1 and
// 3 stand at 1 and 2. "%failure" matches the keyword "Failure" in spite of its case and wins over
// the default type 1. Choosing index 1 then writes the keyword of type 1, "%Throughput".
TEST_F(CHtmlReportExWizardTest, TheStatisticsTablesAreTheObjectsAndTheChosenOneIsWritten) {
    facade.defaultType = 1;
    facade.validTypes = {1, 3};
    std::unique_ptr<CHtmlReportExWizard> dialog = wizard(2, u"Buffer1", {u"%failure"});
    QComboBox& list = dialog->statistics();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(0), QString());
    EXPECT_EQ(list.itemText(1), QStringLiteral("Throughput"));
    EXPECT_EQ(list.itemText(2), QStringLiteral("Failures"));
    EXPECT_EQ(list.currentIndex(), 2) << "the placeholder's table stays chosen";
    list.setCurrentIndex(1);
    EXPECT_EQ(ok(*dialog), u"[Buffer1, %Throughput]");

    std::unique_ptr<CHtmlReportExWizard> none = wizard(2, u"Buffer1", {});
    // Chooses the empty entry explicitly, so the result does not depend on which entry the default
    // type preselected.
    none->statistics().setCurrentIndex(0);
    EXPECT_EQ(ok(*none), u"[Buffer1]");
}

// Network statistics give a kind 0 object the table row as well, placed between the width field
// and the OK button. Index 1 is type 0 here, behind the empty entry, and is written by its keyword
// "Resource", not its caption "Resources".
TEST_F(CHtmlReportExWizardTest, FrameStatisticsAddTheirRowBeforeTheButtons) {
    facade.networkStatistics = true;
    facade.validTypes = {0};
    std::unique_ptr<CHtmlReportExWizard> dialog = wizard(0, u"Frame1", {});
    EXPECT_TRUE(dialog->isRowShown(CHtmlReportExWizard::statisticsRow));
    const int statisticsTop = dialog->statistics().y();
    EXPECT_GT(statisticsTop, dialog->edit(CHtmlReportExWizard::widthId).y());
    EXPECT_LT(statisticsTop, dialog->button(CHtmlReportExWizard::okId)->y());
    dialog->statistics().setCurrentIndex(1);
    EXPECT_EQ(ok(*dialog), u"[Frame1, %Resource]") << "without a size the table is written";
}

// The facade keeps its defaults, so no table is valid. The row still shows for kind 2, only its
// list is disabled, and the placeholder is written without a table.
TEST_F(CHtmlReportExWizardTest, WithoutStatisticsOrDefaultTableTheRowIsDisabled) {
    std::unique_ptr<CHtmlReportExWizard> dialog = wizard(2, u"Buffer1", {});
    EXPECT_TRUE(dialog->isRowShown(CHtmlReportExWizard::statisticsRow));
    EXPECT_FALSE(dialog->statistics().isEnabled());
    EXPECT_EQ(ok(*dialog), u"[Buffer1]");
}

TEST_F(CHtmlReportExWizardTest, CancelWritesNoPlaceholderAndTheWizardLetsGoOfItsLink) {
    // Counted before the wizard is built, so that the user added for it shows as one more and its
    // release as the old number.
    const std::int32_t users = link->getNumUsers();
    std::unique_ptr<CHtmlReportExWizard> dialog = wizard(1, u"Chart1", {u"\"Sales\""});
    EXPECT_EQ(link->getNumUsers(), users + 1);
    // An edit is made first, so the empty result shows that Cancel drops the changes instead of
    // writing them.
    dialog->edit(CHtmlReportExWizard::captionId).setText(QStringLiteral("Other"));
    dialog->button(CHtmlReportExWizard::cancelId)->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->resultText().empty());
    dialog.reset();
    EXPECT_EQ(link->getNumUsers(), users);
}

// The keys arrive one by one and a refused one leaves the text as it was. Of "12a%3" the "a" is
// refused after the digits and the "3" after the percent sign. Of "*1" only the star stays.
TEST_F(CHtmlReportExWizardTest, TheSizeFieldsRefuseWhatIsNoSize) {
    std::unique_ptr<CHtmlReportExWizard> dialog = wizard(0, u"Frame1", {});
    QLineEdit& size = dialog->edit(CHtmlReportExWizard::sizeId);
    QTest::keyClicks(&size, "12a%3");
    EXPECT_EQ(size.text(), QStringLiteral("12%"));
    QLineEdit& width = dialog->edit(CHtmlReportExWizard::widthId);
    QTest::keyClicks(&width, "*1");
    EXPECT_EQ(width.text(), QStringLiteral("*"));
}

// The three checks are independent: "12" passes all of them, "12%" only as a size, "1..4" only as
// columns and "tRUe" only as a switch. Empty text passes as a size and as columns but not as a
// switch. A range needs both ends and two dots, so "1.4", "..4" and "4.." fail.
TEST_F(CHtmlReportExWizardTest, TheOptionChecksAcceptTheirFormsOnly) {
    const struct {
        std::u16string text;
        bool size, columns, truth;
    } cases[] = {
        {u"", true, true, false},        {u"12", true, true, true},
        {u"12%", true, false, false},    {u"%", false, false, false},
        {u"*", true, false, false},      {u"7*", true, false, false},
        {u"\"5\"", false, false, false}, {u"1..4", false, true, false},
        {u"1.4", false, false, false},   {u"..4", false, false, false},
        {u"4..", false, false, false},   {u"#Name", false, true, false},
        {u"tRUe", false, false, true},   {u"12%%", false, false, false},
    };
    for (const auto& c : cases) {
        const std::string name = QString::fromStdU16String(c.text).toStdString();
        // Receives the switch that was read. Only acceptance is checked here; the values
        // themselves are covered by the test of the check boxes.
        bool value = false;
        EXPECT_EQ(CHtmlReportExWizard::passesSizeCheck(c.text), c.size) << name;
        EXPECT_EQ(CHtmlReportExWizard::passesColumnCheck(c.text), c.columns) << name;
        EXPECT_EQ(CHtmlReportExWizard::passesTruthCheck(c.text, value), c.truth) << name;
    }
}

} // namespace
