// The item dialog of a bar and the layer dialog: filled from the chart, the choice of end,
// duration or lot size, OK and Apply applying what was typed (an edit outside the period
// undone), Cancel leaving the chart; the layer looks stored as the chart file keeps them and
// painted; non-working time edited into its resource's calendar and read back from the file.
#include "gantt/Bar.h"
#include "gantt/CBarDialog.h"
#include "gantt/CGanttView.h"
#include "gantt/CLayerDialog.h"
#include "gantt/CMainFrame.h"
#include "gantt/Calendar.h"
#include "gantt/ChartCommands.h"
#include "gantt/ChartDialogs.h"
#include "gantt/ChartFileReader.h"
#include "gantt/ChartFileWriter.h"
#include "gantt/ChartLineInterpreter.h"
#include "gantt/ChartWindow.h"
#include "gantt/CommandServer.h"
#include "gantt/Drawing.h"
#include "gantt/FrameCommands.h"
#include "gantt/GanttChart.h"
#include "gantt/LayerDialog.h"
#include "gantt/MessageTexts.h"
#include "gantt/VectorLibrary.h"
#include "platform/ui/UiApplication.h"
#include "tests/gantt/DialogInput.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestLocales.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gantt {
namespace {

// Types and clicks in the item dialog and the layer dialog as a user would, then compares the
// fields with the chart and with the files written from it. Charts are filled line by line through
// interpretLine(), between startTransmission() and complete(); settings lines, which begin with $,
// are passed with item false. ItemDialogTest supplies a chart without a frame, LayerDialogTest
// builds on it, and LayerMenuTest goes through a real frame and server. A dismissed dialog leaves
// its bar or chart at once but is deleted later, so deleteDismissed() has to run before a QPointer
// to it is expected to be null.
void interpretLine(GanttChart& chart, const std::string& line, bool item = true) {
    ChartLineInterpreter(chart, [](std::string_view, auto) {}).interpret(line, 0, item);
}

// Three bars on resource M1 within a period from 31.01. to 05.02.2020. The tests count on the
// times chosen here: the gap between the two work bars, the lot size and the limits of the period.
class ItemDialogTest : public testing::Test {
protected:
    ItemDialogTest() {
        EXPECT_TRUE(UiApplication::ensure());
        MessageTexts::setMessageColumn(MessageTexts::german);
        chart->setUp(nullptr);
        chart->startTransmission();
        interpretLine(*chart, "$STARTDATE 31.01.2020 00:00:00", false);
        interpretLine(*chart, "$ENDDATE 05.02.2020 00:00:00", false);
        // A lot size of 4 in two hours is 2 per hour, the rate behind the 6 that the OK test
        // expects for three hours.
        interpretLine(*chart, "M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tP1\t1\t4");
        // Layer 0 makes this non-working time: it is kept in the calendar of M1 and gets a shorter
        // dialog.
        interpretLine(*chart, "M1\tA1\t01.02.2020 12:00:00\t01.02.2020 13:00:00\tOff\tP1\t0\t");
        // Starts half an hour after the first bar ends, so the two overlap as soon as that one is
        // moved an hour later.
        interpretLine(*chart, "M1\tA2\t01.02.2020 10:30:00\t01.02.2020 11:00:00\tTurn\tP2\t2\t");
        chart->complete();
    }
    ~ItemDialogTest() override {
        // Deleting the chart dismisses the dialogs still open, and only then can they be deleted.
        // The library is still alive at this point, as members go after the destructor's body.
        chart.reset();
        deleteDismissed();
    }

    // barAt() counts from 1, in the order in which the lines were interpreted.
    Bar& work() { return *chart->barAt(1); }
    Bar& offTime() { return *chart->barAt(2); }
    // The reference is good until the dialog is dismissed and deleted; a test that goes on after
    // that has to watch it through a QPointer.
    CBarDialog& open(Bar& bar) {
        bar.openItemDialog();
        EXPECT_NE(bar.itemDialog(), nullptr);
        return *bar.itemDialog();
    }
    bool write(GanttChart& written, const char* name) {
        ChartFileWriter writer(written);
        writer.setShowsProgress(false);
        return writer.writeChart((folder / name).string(), false);
    }

    TempFolder folder;
    // Declared before the chart, which is built on it, so that it is also destroyed after it.
    VectorLibrary library{"voror++", ""};
    std::unique_ptr<GanttChart> chart = std::make_unique<GanttChart>(library, "chart");
};

TEST_F(ItemDialogTest, ANewItemDialogShowsTheBarWithTheDurationChosen) {
    CBarDialog& dialog = open(work());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Item"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.resource()->text(), QStringLiteral("M1"));
    EXPECT_EQ(dialog.orderNumber()->text(), QStringLiteral("A1"));
    EXPECT_EQ(dialog.partNumber()->text(), QStringLiteral("P1"));
    EXPECT_EQ(dialog.operation()->text(), QStringLiteral("Drill"));
    // The operation is selected when the dialog opens, so typing replaces it.
    EXPECT_EQ(dialog.operation()->selectedText(), QStringLiteral("Drill"));
    EXPECT_EQ(dialog.start().date->text(), QStringLiteral("01.02.2020"));
    EXPECT_EQ(dialog.start().time->text(), QStringLiteral("08:00:00"));
    EXPECT_EQ(dialog.end().time->text(), QStringLiteral("10:00:00"));
    // The duration is split into whole days and a time: two hours are 0 days and 02:00:00.
    EXPECT_EQ(dialog.duration().days->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.duration().time->text(), QStringLiteral("02:00:00"));
    EXPECT_EQ(dialog.lotSize()->text(), QStringLiteral("4.000000"));
    // The list starts with layer 1, so layer n is at index n - 1 and layer 0 cannot be chosen.
    EXPECT_EQ(dialog.layerList()->count(), 255);
    EXPECT_EQ(dialog.layerList()->currentText(), QStringLiteral("1"));

    EXPECT_TRUE(dialog.durationChoice()->isChecked());
    EXPECT_TRUE(dialog.duration().days->isEnabled());
    // With the duration chosen the end follows from it, so its fields are locked; the start stays
    // open for typing in each case.
    EXPECT_FALSE(dialog.end().date->isEnabled());
    EXPECT_FALSE(dialog.end().time->isEnabled());
    EXPECT_FALSE(dialog.lotSize()->isEnabled());

    // Each choice enables its own fields only.
    tick(dialog.endChoice());
    EXPECT_TRUE(dialog.endChoice()->isChecked());
    EXPECT_FALSE(dialog.durationChoice()->isChecked());
    EXPECT_TRUE(dialog.end().date->isEnabled());
    EXPECT_TRUE(dialog.end().time->isEnabled());
    EXPECT_FALSE(dialog.duration().time->isEnabled());
    EXPECT_FALSE(dialog.lotSize()->isEnabled());
    tick(dialog.lotSizeChoice());
    EXPECT_TRUE(dialog.lotSize()->isEnabled());
    EXPECT_FALSE(dialog.end().date->isEnabled());
    EXPECT_FALSE(dialog.duration().days->isEnabled());

    // At most one dialog per bar.
    work().openItemDialog();
    // The same address shows that the second call kept the open dialog instead of replacing it.
    EXPECT_EQ(work().itemDialog(), &dialog);
}

TEST_F(ItemDialogTest, UnknownNumbersAndNoLotSizeAreShownSo) {
    // Must be set before the line is interpreted: with it, the line has no field between the
    // resource and the start.
    chart->noPartNumber = true;
    interpretLine(*chart, "M3\t01.02.2020 08:00:00\t01.02.2020 09:00:00\tCut\t\t1\t");
    // As bars count from 1, the count is also the index of the last one.
    Bar& bar = *chart->barAt(chart->barCount());
    // The number is absent, which is not the same as an empty text; the dialog shows the German
    // word for unknown in its place.
    ASSERT_FALSE(bar.partNumber());
    CBarDialog& dialog = open(bar);
    EXPECT_EQ(dialog.partNumber()->text(), QStringLiteral("unbekannt"));
    EXPECT_EQ(dialog.orderNumber()->text(), QStringLiteral("unbekannt"));
    EXPECT_FALSE(dialog.lotSizeChoice()->isEnabled());
}

TEST_F(ItemDialogTest, OkAppliesTheTypedValuesClosesAndTheFileShowsThem) {
    CBarDialog& dialog = open(work());
    // A time without seconds is completed: 9:00 becomes 09:00:00.
    typeInto(dialog.start().time, QStringLiteral("9:00"));
    // The duration is the choice of a new dialog, so this field is open and the end is worked out
    // from it: 9:00 plus 3 hours is 12:00.
    typeInto(dialog.duration().time, QStringLiteral("03:00:00"));
    typeInto(dialog.operation(), QStringLiteral("Bore"));
    // Index 2 is layer 3.
    chooseEntry(dialog.layerList(), 2);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);

    // The bar has let go of the dialog, so from here on only the bar and the file are looked at.
    EXPECT_EQ(work().itemDialog(), nullptr);
    EXPECT_EQ(work().start(), "01.02.2020;09:00:00;");
    EXPECT_EQ(work().end(), "01.02.2020;12:00:00;");
    EXPECT_EQ(work().duration(), 3 * 3600u);
    // The lot size grows with the duration: 4 * 3 h / 2 h = 6.
    EXPECT_DOUBLE_EQ(work().lotSize(), 6);
    EXPECT_EQ(work().operation(), "Bore");
    EXPECT_EQ(work().layer(), 3);
    // The graphic takes its look from the style of its layer, so a new layer must also give it a
    // new style.
    EXPECT_EQ(work().graphic()->style, chart->layerStyle(3));

    ASSERT_TRUE(write(*chart, "out.GNT"));
    // The file puts a blank between date and time where the bar keeps semicolons, and writes the
    // lot size without trailing zeros.
    EXPECT_NE(TempFolder::read(folder / "out.GNT")
                  .find("M1\tA1\t01.02.2020 09:00:00\t01.02.2020 12:00:00\tBore\tP1\t3\t6"),
              std::string::npos);
}

TEST_F(ItemDialogTest, TheLotSizeIsShownAndReadWithAFullStopUnderADecimalCommaLocale) {
    const std::string comma = "comma_XX.UTF-8";
    if (!TestLocales::get().build(comma, KORVANT_FIXTURES "/locales/comma-decimal.locale", "UTF-8"))
        GTEST_SKIP() << "localedef cannot build the comma-decimal locale here";
    // Set before the dialog opens, so that filling the field and reading it both happen under the
    // comma; unguarded, 4 would show as "4,000000" and "12.5" would read as 12.
    const ScopedLocale numbers(LC_NUMERIC, comma);
    ASSERT_TRUE(numbers.active());
    CBarDialog& dialog = open(work());
    EXPECT_EQ(dialog.lotSize()->text(), QStringLiteral("4.000000"));
    // The field is locked until its choice is ticked.
    tick(dialog.lotSizeChoice());
    typeInto(dialog.lotSize(), QStringLiteral("12.5"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(work().lotSize(), 12.5);
    // OK has closed the first dialog, so this one is new and filled from the stored lot size.
    EXPECT_EQ(open(work()).lotSize()->text(), QStringLiteral("12.500000"));
}

TEST_F(ItemDialogTest, CancelAndTheCloseBoxLeaveTheBarAsItWas) {
    // Both ways run on the same bar, so the second round would also notice a change left over from
    // the first.
    for (const bool closeBox : {false, true}) {
        CBarDialog& dialog = open(work());
        QPointer<CBarDialog> shown(&dialog);
        typeInto(dialog.start().time, QStringLiteral("09:00:00"));
        typeInto(dialog.operation(), QStringLiteral("Bore"));
        if (closeBox)
            dialog.close();
        else
            QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        // The bar forgets the dialog at once, although the object itself lives on until
        // deleteDismissed().
        EXPECT_EQ(work().itemDialog(), nullptr);
        deleteDismissed();
        EXPECT_TRUE(shown.isNull());
        EXPECT_EQ(work().start(), "01.02.2020;08:00:00;");
        EXPECT_EQ(work().operation(), "Drill");
    }
}

TEST_F(ItemDialogTest, AnEditThatLeavesThePeriodIsUndoneAndTheDialogShowsTheBarAgain) {
    // Each: the end typed with the end chosen.
    const QString ends[] = {QStringLiteral("01.01.2020"), QStringLiteral("06.02.2020"),
                            QStringLiteral("01.02.2020")};
    CBarDialog& dialog = open(work());
    // Stays chosen through all the passes, so it is the end that is applied and not the duration.
    tick(dialog.endChoice());
    for (const QString& end : ends) {
        SCOPED_TRACE(end.toStdString());
        typeInto(dialog.end().date, end);
        // The last one ends before it starts.
        typeInto(dialog.end().time, QStringLiteral("07:00:00"));
        // Apply keeps the dialog open and fills it from the bar again, so each pass starts from
        // the same 8:00 to 10:00. The first two dates lie outside the period on either side; the
        // third is inside it, but 07:00 comes before the start.
        QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
        EXPECT_EQ(work().itemDialog(), &dialog);
        EXPECT_EQ(work().start(), "01.02.2020;08:00:00;");
        EXPECT_EQ(work().end(), "01.02.2020;10:00:00;");
        EXPECT_EQ(dialog.end().date->text(), QStringLiteral("01.02.2020"));
        EXPECT_EQ(dialog.end().time->text(), QStringLiteral("10:00:00"));
    }
    // A date that does not read keeps the old end.
    typeInto(dialog.end().date, QStringLiteral("soon"));
    QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
    EXPECT_EQ(work().end(), "01.02.2020;10:00:00;");
}

TEST_F(ItemDialogTest, WithTheAutomaticCheckAnAppliedOverlapIsMarked) {
    chart->plausibilityAutomatic = true;
    CBarDialog& dialog = open(work());
    // Types what is there already: an Apply that changes nothing leaves 8:00 to 10:00 clear of the
    // bar at 10:30, and nothing may be marked.
    typeInto(dialog.operation(), QStringLiteral("Drill"));
    QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
    EXPECT_FALSE(work().graphic()->isMarked());
    // The duration of two hours is kept, so the bar now runs from 9:00 to 11:00 and covers the one
    // from 10:30 to 11:00.
    typeInto(dialog.start().time, QStringLiteral("09:00:00"));
    QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
    EXPECT_TRUE(work().graphic()->isMarked());
    // Both bars of an overlap are marked, not just the edited one.
    EXPECT_TRUE(chart->barAt(3)->graphic()->isMarked());
}

TEST_F(ItemDialogTest, NonWorkingTimeIsEditedIntoItsResourcesCalendarAndReadBack) {
    CBarDialog& dialog = open(offTime());
    // Non-working time has only a start, an end and a duration. The casts give the list one
    // element type, as the fields are of different widget classes.
    for (QWidget* hidden :
         {static_cast<QWidget*>(dialog.operation()), static_cast<QWidget*>(dialog.layerList()),
          static_cast<QWidget*>(dialog.lotSize()), static_cast<QWidget*>(dialog.resource()),
          static_cast<QWidget*>(dialog.partNumber()),
          static_cast<QWidget*>(dialog.lotSizeChoice())})
        EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(dialog.start().date->isVisible());
    EXPECT_TRUE(dialog.end().date->isVisible());
    EXPECT_TRUE(dialog.duration().time->isVisible());

    tick(dialog.endChoice());
    typeInto(dialog.start().time, QStringLiteral("11:00:00"));
    typeInto(dialog.end().time, QStringLiteral("14:00:00"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);

    // findOrAddResource() gives the index that resourceAt() takes; M1 exists already from the
    // bars.
    Calendar& calendar = *chart->resourceAt(chart->findOrAddResource("M1", true))->calendar;
    // Still one interval: the edit has replaced 12:00 to 13:00 instead of adding a second one
    // beside it.
    ASSERT_EQ(calendar.intervalCount(), 1);
    EXPECT_EQ(calendar.intervalAt(1)->first, "01.02.2020;11:00:00;");
    EXPECT_EQ(calendar.intervalAt(1)->second, "01.02.2020;14:00:00;");
    EXPECT_EQ(offTime().duration(), 3 * 3600u);
    EXPECT_EQ(offTime().operation(), "Off");
    // The hidden layer list must not put the bar on a layer of its own, or it would stop being
    // non-working time.
    EXPECT_EQ(offTime().layer(), 0);

    // The pair written reads back into the same calendar and writes the same texts again.
    chart->defaultCalendar().addInterval("02.02.2020;00:00:00;", "03.02.2020;00:00:00;");
    ASSERT_TRUE(write(*chart, "one.GNT"));
    // A second chart on the same library, so that what it holds can only have come from the file.
    auto reread = std::make_unique<GanttChart>(library, "again");
    reread->setUp(nullptr);
    ChartFileReader reader(*reread, 0, [](std::string_view, auto) {});
    reader.setShowsProgress(false);
    ASSERT_TRUE(reader.loadChart((folder / "one.GNT").string()));
    const Calendar& read = *reread->resourceAt(reread->findOrAddResource("M1", true))->calendar;
    ASSERT_EQ(read.intervalCount(), 1);
    EXPECT_EQ(read.intervalAt(1), calendar.intervalAt(1));
    ASSERT_EQ(reread->defaultCalendar().intervalCount(), 1);
    EXPECT_EQ(reread->defaultCalendar().intervalAt(1)->first, "02.02.2020;00:00:00;");
    ASSERT_TRUE(write(*reread, "two.GNT"));
    // Writing what was read must give the same text again; a lost field or a changed order would
    // show here even where the checks above do not look.
    EXPECT_EQ(TempFolder::read(folder / "one.GNT"), TempFolder::read(folder / "two.GNT"));
    EXPECT_EQ(TempFolder::read(folder / "one.def"), TempFolder::read(folder / "two.def"));
}

TEST_F(ItemDialogTest, DeletingTheBarEndsItsDialog) {
    QPointer<CBarDialog> shown(&open(work()));
    // No button is pressed here: the dialog has to go because its bar does.
    chart->deleteAll();
    deleteDismissed();
    EXPECT_TRUE(shown.isNull());
}

TEST_F(ItemDialogTest, EachItemDialogShowsItsFields) {
    // Needs this-> because the image of the same name already hides the method in its own
    // initialiser.
    const QImage work = pictureOf(open(this->work()), QStringLiteral("item"));
    const QImage off = pictureOf(open(offTime()), QStringLiteral("item-nonworking"));
    EXPECT_TRUE(showsSomething(work));
    EXPECT_TRUE(showsSomething(off));
    // The hidden fields take up no room, so the dialog for non-working time is lower.
    EXPECT_LT(off.height(), work.height());
}

// Goes through the chart command as the menu does. The chart's dialogs() keeps a LayerDialog as
// the holder, and the window with the fields is reached through it.
class LayerDialogTest : public ItemDialogTest {
protected:
    CLayerDialog& openLayers() {
        ChartCommands(*chart).executeCommand(layersCommand);
        EXPECT_NE(chart->dialogs().layerDialog(), nullptr);
        return *chart->dialogs().layerDialog()->dialog();
    }
};

TEST_F(LayerDialogTest, TheListsHoldTheLayersColoursAndPatternsInTheUsersLanguage) {
    MessageTexts::setMessageColumn(MessageTexts::english);
    CLayerDialog& dialog = openLayers();
    // Switched back before the lists are looked at: their texts are taken while the dialog opens
    // and stay English.
    MessageTexts::setMessageColumn(MessageTexts::german);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Layer"));
    EXPECT_EQ(dialog.layerList()->count(), 255);
    EXPECT_EQ(dialog.layerList()->itemText(254), QStringLiteral("255"));
    ASSERT_EQ(dialog.colourList()->count(), 255);
    EXPECT_EQ(dialog.colourList()->itemText(0), QStringLiteral("White"));
    EXPECT_EQ(dialog.colourList()->itemText(15), QStringLiteral("Grey"));
    // The first sixteen colours have names; from the seventeenth on the entry is its number, and
    // index 16 is colour 17.
    EXPECT_EQ(dialog.colourList()->itemText(16), QStringLiteral("17"));
    ASSERT_EQ(dialog.patternList()->count(), 7);
    EXPECT_EQ(dialog.patternList()->itemText(6), QStringLiteral("Diagonal cross"));
    // Layer 1 of a new chart: colour 0 (no entry), solid, the full height.
    EXPECT_EQ(dialog.layerList()->currentIndex(), 0);
    // The list begins with colour 1 at index 0, which leaves -1 for colour 0.
    EXPECT_EQ(dialog.colourList()->currentIndex(), -1);
    EXPECT_EQ(dialog.patternList()->currentIndex(), 0);
    EXPECT_EQ(dialog.height()->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog.offset()->text(), QStringLiteral("0"));

    LayerDialog* holder = chart->dialogs().layerDialog();
    ChartCommands(*chart).executeCommand(layersCommand);
    // Running the command again keeps the holder of the open dialog.
    EXPECT_EQ(chart->dialogs().layerDialog(), holder);
}

TEST_F(LayerDialogTest, HeightAndOffsetAreStoredAsTheFileKeepsThemAndShownAgain) {
    // Each: height and offset typed; the look kept; the style's height and offset in units of
    // the bar height; the values shown again.
    struct Case {
        QString height, offset;
        int keptHeight, keptOffset, styleHeight, styleOffset;
        QString shownOffset;
    };
    // A height of 100 is 600 units, and the offset is a percentage of half the layer's height. For
    // 7 and 33 this gives 7 * 6 = 42 and 42 * 33 / 200 = 6, cut down from 6.93; shown again, 6 *
    // 200 / 42 is 28. Both values are held within 500 either way, and a height of 0 shows an
    // offset of 0. The last row needs the one before it: texts that do not read keep the stored 7
    // and 33.
    const Case cases[] = {
        {"10", "50", 10, 50, 60, 15, "50"},
        {"0", "50", 0, 50, 0, 0, "0"},
        {"900", "-900", 500, -500, 3000, -7500, "-500"},
        {"7", "33", 7, 33, 42, 6, "28"},
        {"x", "", 7, 33, 42, 6, "28"},
    };
    CLayerDialog& dialog = openLayers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height.toStdString());
        typeInto(dialog.height(), c.height);
        typeInto(dialog.offset(), c.offset);
        QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
        const GanttChart::LayerLook& look = chart->layerLook(1);
        EXPECT_EQ(look.height, c.keptHeight);
        EXPECT_EQ(look.offset, c.keptOffset);
        // Compared through barPixels(), so the expected units stay independent of how many pixels
        // a bar is high.
        EXPECT_EQ(chart->layerStyle(1)->height, GanttChart::barPixels(c.styleHeight));
        EXPECT_EQ(chart->layerStyle(1)->offset, GanttChart::barPixels(c.styleOffset));
        EXPECT_EQ(dialog.height()->text(), QString::number(c.keptHeight));
        EXPECT_EQ(dialog.offset()->text(), c.shownOffset);
    }
    const auto lines = ChartFileWriter(*chart).settingsLines();
    // The fields are layer, colour, pattern, height and offset. The offset written is the 28
    // worked back from the style, not the 33 kept in the look.
    EXPECT_EQ(lines.front(), "$LAYER\t1\t0\t1\t7\t28");
}

TEST_F(LayerDialogTest, ChoosingAnotherLayerStoresTheShownOneAndShowsTheChosen) {
    // Layer 2 with colour 5, pattern 3, height 40 and offset -20, which the fields must show once
    // it is chosen.
    interpretLine(*chart, "$LAYER 2 5 3 40 -20", false);
    CLayerDialog& dialog = openLayers();
    typeInto(dialog.height(), QStringLiteral("60"));
    chooseEntry(dialog.colourList(), 1);
    chooseEntry(dialog.patternList(), 5);
    // No Apply comes before this: choosing another layer is what stores the values typed for layer
    // 1.
    chooseEntry(dialog.layerList(), 1);

    // currentLayer() counts from 0, so 1 is layer 2, while layerLook() and layerStyle() count from
    // 1.
    EXPECT_EQ(chart->dialogs().layerDialog()->currentLayer(), 1);
    const GanttChart::LayerLook& first = chart->layerLook(1);
    EXPECT_EQ(first.height, 60);
    // Index 1 of the list is colour 2, and index 5 of the patterns is pattern 6.
    EXPECT_EQ(first.colour, 2);
    EXPECT_EQ(first.pattern, 6);
    // The link colour at index 0 follows the colour of layer 1.
    EXPECT_EQ(chart->drawing().linkColour(0), chart->drawing().paletteColour(2));
    EXPECT_EQ(chart->layerStyle(1)->colour, chart->drawing().paletteColour(2));
    EXPECT_EQ(chart->layerStyle(1)->pattern, Qt::CrossPattern);
    EXPECT_EQ(dialog.height()->text(), QStringLiteral("40"));
    EXPECT_EQ(dialog.offset()->text(), QStringLiteral("-20"));
    EXPECT_EQ(dialog.colourList()->currentIndex(), 4);
    EXPECT_EQ(dialog.patternList()->currentIndex(), 2);

    // Cancel keeps what the choice stored and drops what is shown.
    typeInto(dialog.height(), QStringLiteral("1"));
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(chart->dialogs().layerDialog(), nullptr);
    EXPECT_EQ(chart->layerLook(2).height, 40);
    EXPECT_EQ(chart->layerLook(1).height, 60);

    // OK stores and closes.
    CLayerDialog& again = openLayers();
    typeInto(again.height(), QStringLiteral("80"));
    QTest::mouseClick(again.okButton(), Qt::LeftButton);
    EXPECT_EQ(chart->dialogs().layerDialog(), nullptr);
    EXPECT_EQ(chart->layerLook(1).height, 80);
}

TEST_F(LayerDialogTest, TheLayerDialogShowsItsFields) {
    EXPECT_TRUE(showsSomething(pictureOf(openLayers(), QStringLiteral("layer"))));
}

// The layer dialog reached from the frame's menu, and the chart painted anew on Apply.
class LayerMenuTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        // The quit handler does nothing, so the server cannot end the test program with it.
        server.setQuit([] {});
        ASSERT_TRUE(server.startServices(0));
        frame = std::make_unique<CMainFrame>(server);
        frame->resize(700, 400);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        auto opened = std::make_unique<GanttChart>(*server.library(), "c");
        opened->setUp(frame.get());
        // The server owns the chart from here on, and it is reached through server.chart().
        server.adoptChart(std::move(opened));
        // Asks the server for its chart at each command instead of holding on to one, as the chart
        // can be closed while the frame stays.
        frame->setChartDispatcher([this](int command) {
            return server.chart()->window()->commands().executeCommand(command);
        });
        // Comes after the chart is adopted and the dispatcher set, so that the menu entries are
        // brought up to date with a chart present; the test needs the layers entry enabled.
        frame->updateCommandStates();
    }
    void TearDown() override {
        // The chart was set up with the frame, so it goes first, then the frame and last the
        // services of the server it was built on. In the test below the chart is closed already by
        // now.
        server.closeChart();
        frame.reset();
        server.stopServices();
        deleteDismissed();
    }

    CommandServer server;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(LayerMenuTest, TheLayersEntryOpensTheDialogAndApplyRepaintsTheBars) {
    GanttChart& chart = *server.chart();
    chart.startTransmission();
    // Solid and of full height, so a point inside the bar has exactly the layer's colour.
    interpretLine(chart, "$LAYER 1 3 1 100 0", false);
    interpretLine(chart, "M1\tA1\t01.02.2020 08:00:00\t01.02.2020 20:00:00\tOp\tP\t1\t");
    chart.complete();
    QWidget* viewport = frame->view()->viewport();
    // A point a little right of the chart's left edge and below its header, inside the one bar of
    // the first row.
    const QPoint inBar(chart.leftEdge + 50, chart.headerHeight + 8);
    ASSERT_EQ(viewport->grab().toImage().pixelColor(inBar), chart.drawing().paletteColour(3));

    QAction* layers = frame->action(layersCommand);
    ASSERT_NE(layers, nullptr);
    ASSERT_TRUE(layers->isEnabled());
    layers->trigger();
    ASSERT_NE(chart.dialogs().layerDialog(), nullptr);
    CLayerDialog& dialog = *chart.dialogs().layerDialog()->dialog();
    // Index 1 is colour 2, where the line above gave the layer colour 3.
    chooseEntry(dialog.colourList(), 1);
    QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
    EXPECT_EQ(viewport->grab().toImage().pixelColor(inBar), chart.drawing().paletteColour(2));

    // Closing the chart ends the dialog.
    QPointer<CLayerDialog> shown(&dialog);
    server.closeChart();
    deleteDismissed();
    EXPECT_TRUE(shown.isNull());
}

} // namespace
} // namespace gantt
