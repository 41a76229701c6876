// The dialogs' list: columns made from the library's captions at least as wide as the caption
// or its leading characters, the caption as the header's tip while its column is too narrow,
// and selected rows in the program's colours or, in a high-contrast scheme, the scheme's.
#include "KorvantUI/framework/CBCGPListCtrlHeaderToolTipFix.h"

#include "KorvantUI/framework/CBCGPListCtrlScrollFix.h"
#include "tests/support/ParamName.h"
#include "tests/support/RecordingFacade.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr std::uint32_t showSyntaxCaption = 3455;  // "Show Valid Syntax"
constexpr std::uint32_t iconColoursCaption = 1204; // "Icon Colors"
constexpr std::uint32_t noCaption = 9977;

class ListCtrlTest : public testing::Test {
protected:
    void SetUp() override { facade.installInLibrary(); }

    int captionWidth(const CBCGPListCtrlScrollFix& list, const QString& text) const {
        return QFontMetrics(list.header()->font()).horizontalAdvance(text);
    }

    RecordingFacade facade;
};

struct WidthCase {
    const char* name;
    int leadingCharacters;
    int width;
    // The width is the larger of the given one and this caption's measure plus the margin.
    const char* measured;
};

void PrintTo(const WidthCase& c, std::ostream* out) {
    *out << c.name;
}

class ColumnWidthTest : public ListCtrlTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(ColumnWidthTest, AColumnIsAtLeastAsWideAsItsCaption) {
    const WidthCase& c = GetParam();
    CBCGPListCtrlScrollFix list;
    ASSERT_TRUE(
        list.InsertListColumn(0, {showSyntaxCaption, Qt::AlignLeft, c.leadingCharacters, c.width}));
    int floor = captionWidth(list, c.measured) + CBCGPListCtrlHeaderToolTipFix::captionMargin;
    EXPECT_EQ(list.columnWidth(0), std::max(c.width, floor));
    EXPECT_EQ(list.headerItem()->text(0), "Show Valid Syntax");
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnWidthTest,
                         testing::Values(WidthCase{"NarrowTakesTheCaption", 0, 5,
                                                   "Show Valid Syntax"},
                                         WidthCase{"NarrowTakesTheLeadingWord", 4, 5, "Show"},
                                         WidthCase{"WideStays", 0, 400, ""}),
                         ParamName<&WidthCase::name>());

TEST_F(ListCtrlTest, AMissingCaptionOrAColumnOutOfTurnAddsNothing) {
    CBCGPListCtrlScrollFix list;
    const std::array<CBCGPListCtrlHeaderToolTipFix::Column, 3> columns = {{
        {iconColoursCaption, Qt::AlignLeft, 0, 80},
        {noCaption, Qt::AlignLeft, 0, 80},
        {showSyntaxCaption, Qt::AlignLeft, 0, 80},
    }};
    EXPECT_FALSE(list.InsertListColumns(columns));
    EXPECT_EQ(list.columnCount(), 1);
    EXPECT_FALSE(list.InsertListColumn(3, columns[2]));
    EXPECT_EQ(list.columnCount(), 1);
}

TEST_F(ListCtrlTest, AColumnNarrowedBelowItsCaptionShowsItAsTip) {
    CBCGPListCtrlScrollFix list;
    ASSERT_TRUE(list.InsertListColumn(0, {iconColoursCaption, Qt::AlignLeft, 0, 200}));
    ASSERT_TRUE(list.InsertListColumn(1, {showSyntaxCaption, Qt::AlignLeft, 0, 5}));
    list.resize(400, 200);
    list.show();
    list.setColumnWidth(1, 20);
    QWidget* header = list.header()->viewport();
    auto hover = [&](int column) {
        QPoint at(list.header()->sectionViewportPosition(column) + 5, header->height() / 2);
        QHelpEvent event(QEvent::ToolTip, at, header->mapToGlobal(at));
        QApplication::sendEvent(header, &event);
        return QToolTip::text();
    };
    // A tip once shown fades out late, so the column without a tip goes first.
    EXPECT_EQ(hover(0), "");
    EXPECT_EQ(hover(1), "Show Valid Syntax");
}

struct SelectionCase {
    const char* name;
    bool highContrast;
    QColor ground;
};

void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

class SelectionColourTest : public ListCtrlTest, public testing::WithParamInterface<SelectionCase> {
protected:
    void TearDown() override { QApplication::setPalette(kept); }

    QPalette kept = QApplication::palette();
};

TEST_P(SelectionColourTest, ASelectedRowShowsInItsColours) {
    QWidget dialog;
    auto& list = *new CBCGPListCtrlScrollFix(&dialog);
    ASSERT_TRUE(list.InsertListColumn(0, {iconColoursCaption, Qt::AlignLeft, 0, 200}));
    for (const char* text : {"one", "two"})
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
    list.resize(300, 200);
    if (GetParam().highContrast) {
        QPalette scheme = kept;
        scheme.setColor(QPalette::Window, Qt::black);
        scheme.setColor(QPalette::WindowText, Qt::white);
        scheme.setColor(QPalette::Highlight, QColor(0, 0, 200));
        QApplication::setPalette(scheme);
    }
    list.setCurrentItem(list.topLevelItem(1));
    QRect row = list.visualItemRect(list.topLevelItem(1));
    QImage shown = list.viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(row.right() - 4, row.center().y()), GetParam().ground);
}

INSTANTIATE_TEST_SUITE_P(Schemes, SelectionColourTest,
                         testing::Values(SelectionCase{"Ordinary", false, QColor(205, 230, 235)},
                                         SelectionCase{"HighContrast", true, QColor(0, 0, 200)}),
                         ParamName<&SelectionCase::name>());

} // namespace
