// The project and display settings sheets: opened once by their commands, filled from the chart,
// applied by OK and Apply, left by Cancel, Escape and the close box; the period checked, numbers
// clamped; what they set kept in the written file pair; and the notice codes of the chart's
// modeless dialogs.
#include "gantt/CDisplaySettingsDialog.h"
#include "gantt/CPredestDialog.h"
#include "gantt/ChartCommands.h"
#include "gantt/ChartDialogs.h"
#include "gantt/ChartFileReader.h"
#include "gantt/ChartFileWriter.h"
#include "gantt/ChartLineInterpreter.h"
#include "gantt/DisplayPredest.h"
#include "gantt/FrameCommands.h"
#include "gantt/GanttChart.h"
#include "gantt/MessageTexts.h"
#include "gantt/Predest.h"
#include "gantt/TimeScale.h"
#include "gantt/VectorLibrary.h"
#include "platform/ui/UiApplication.h"
#include "tests/gantt/DialogInput.h"
#include "tests/support/TempFolder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gantt {
namespace {

class SettingsSheetsTest : public testing::Test {
protected:
    SettingsSheetsTest() {
        EXPECT_TRUE(UiApplication::ensure());
        MessageTexts::setMessageColumn(MessageTexts::german);
        chart->setUp(nullptr);
        chart->startTransmission();
        for (const char* text : {"M1\tA1\t01.02.2020 08:00:00\t01.02.2020 10:00:00\tDrill\tP1\t1\t",
                                 "M2\tA2\t02.02.2020 08:00:00\t03.02.2020 10:00:00\tMill\tP2\t2\t"})
            ChartLineInterpreter(*chart, [](std::string_view, auto) {}).interpret(text, 0, true);
        chart->complete();
    }
    ~SettingsSheetsTest() override {
        chart.reset();
        deleteDismissed();
    }

    CPredestDialog& openProject() {
        commands.executeCommand(projectSettingsCommand);
        EXPECT_NE(chart->dialogs().projectSettings(), nullptr);
        return *chart->dialogs().projectSettings()->sheet();
    }
    CDisplaySettingsDialog& openDisplay() {
        commands.executeCommand(settingsCommand);
        EXPECT_NE(chart->dialogs().displaySettings(), nullptr);
        return *chart->dialogs().displaySettings()->sheet();
    }
    // The settings file of the pair written from the chart.
    std::string writtenSettings() {
        ChartFileWriter writer(*chart);
        writer.setShowsProgress(false);
        EXPECT_TRUE(writer.writeChart((folder / "out.GNT").string(), false));
        return TempFolder::read(folder / "out.def");
    }

    TempFolder folder;
    VectorLibrary library{"voror++", ""};
    std::unique_ptr<GanttChart> chart = std::make_unique<GanttChart>(library, "chart");
    ChartCommands commands{*chart};
};

TEST_F(SettingsSheetsTest, TheProjectSheetShowsTheChartsPeriodCommentAndOptions) {
    chart->comment = "Plan \xC3\xBC";
    chart->plausibilityAutomatic = true;
    chart->plausibilityByOrder = false;
    CPredestDialog& sheet = openProject();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Project"));
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.pages()->count(), 3);
    EXPECT_EQ(sheet.pages()->tabText(0), QStringLiteral("Period"));
    EXPECT_EQ(sheet.periodStart().date->text(), QStringLiteral("01.02.2020"));
    EXPECT_EQ(sheet.periodStart().time->text(), QStringLiteral("08:00:00"));
    EXPECT_EQ(sheet.periodEnd().date->text(), QStringLiteral("03.02.2020"));
    EXPECT_EQ(sheet.periodEnd().time->text(), QStringLiteral("10:00:00"));
    EXPECT_EQ(sheet.durationDays()->text(), QStringLiteral("2"));
    EXPECT_EQ(sheet.durationTime()->text(), QStringLiteral("02:00:00"));
    EXPECT_EQ(sheet.periodStart().date->selectedText(), QStringLiteral("01.02.2020"));
    EXPECT_FALSE(sheet.daylightSavingGroup()->isVisible());
    EXPECT_EQ(sheet.comment()->text(), QString::fromUtf8("Plan \xC3\xBC"));
    EXPECT_TRUE(sheet.byResource()->isChecked());
    EXPECT_FALSE(sheet.byOrder()->isChecked());
    EXPECT_TRUE(sheet.automaticCheck()->isChecked());
    EXPECT_TRUE(sheet.byResource()->isEnabled());

    // A second command shows the same sheet.
    Predest* holder = chart->dialogs().projectSettings();
    commands.executeCommand(projectSettingsCommand);
    EXPECT_EQ(chart->dialogs().projectSettings(), holder);
}

TEST_F(SettingsSheetsTest, OkAppliesThePeriodCommentAndOptionsClosesAndTheFileKeepsThem) {
    CPredestDialog& sheet = openProject();
    QPointer<CPredestDialog> shown(&sheet);
    typeInto(sheet.periodStart().date, QStringLiteral("31.01.2020"));
    typeInto(sheet.periodStart().time, QStringLiteral("6:00:00"));
    typeInto(sheet.periodEnd().date, QStringLiteral("10.02.2020"));
    typeInto(sheet.comment(), QString::fromUtf8("Woche \xC3\xBC"));
    tick(sheet.byOrder());
    tick(sheet.automaticCheck());
    QTest::mouseClick(sheet.okButton(), Qt::LeftButton);

    EXPECT_EQ(chart->dialogs().projectSettings(), nullptr);
    deleteDismissed();
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(chart->periodStart(), "31.01.2020;06:00:00;");
    EXPECT_EQ(chart->periodEnd(), "10.02.2020;10:00:00;");
    EXPECT_EQ(chart->comment, "Woche \xC3\xBC");
    EXPECT_FALSE(chart->plausibilityByOrder);
    EXPECT_TRUE(chart->plausibilityAutomatic);
    EXPECT_TRUE(chart->plausibilityByResource);

    const std::string settings = writtenSettings();
    EXPECT_NE(settings.find("$STARTDATE\t31.01.2020 06:00:00\r\n"), std::string::npos);
    EXPECT_NE(settings.find("$ENDDATE\t10.02.2020 10:00:00\r\n"), std::string::npos);
    EXPECT_NE(settings.find("$PROJECT_COMMENT\tWoche \xC3\xBC\r\n"), std::string::npos);
    EXPECT_NE(settings.find("$PLAUSIBILITY_ORD\t0\r\n"), std::string::npos);
    EXPECT_NE(settings.find("$PLAUSIBILITY_AUTO\t1\r\n"), std::string::npos);

    // Read back, the chart has the period the sheet gave; written again, the same texts.
    auto reread = std::make_unique<GanttChart>(library, "again");
    reread->setUp(nullptr);
    ChartFileReader reader(*reread, 0, [](std::string_view, auto) {});
    reader.setShowsProgress(false);
    ASSERT_TRUE(reader.loadChart((folder / "out.GNT").string()));
    EXPECT_EQ(reread->periodStart(), "31.01.2020;06:00:00;");
    EXPECT_EQ(reread->periodEnd(), "10.02.2020;10:00:00;");
    ChartFileWriter writer(*reread);
    writer.setShowsProgress(false);
    ASSERT_TRUE(writer.writeChart((folder / "again.GNT").string(), false));
    EXPECT_EQ(TempFolder::read(folder / "again.def"), settings);
}

TEST_F(SettingsSheetsTest, ApplyWithAStartAfterTheEndShowsTheOldDatesAndKeepsTheRest) {
    CPredestDialog& sheet = openProject();
    typeInto(sheet.periodStart().date, QStringLiteral("05.02.2020"));
    typeInto(sheet.comment(), QStringLiteral("kept"));
    tick(sheet.byResource());
    QTest::mouseClick(sheet.applyButton(), Qt::LeftButton);

    EXPECT_NE(chart->dialogs().projectSettings(), nullptr);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.periodStart().date->text(), QStringLiteral("01.02.2020"));
    EXPECT_EQ(chart->periodStart(), "01.02.2020;08:00:00;");
    EXPECT_EQ(chart->periodEnd(), "03.02.2020;10:00:00;");
    EXPECT_EQ(chart->comment, "kept");
    EXPECT_FALSE(chart->plausibilityByResource);
    EXPECT_EQ(writtenSettings().find("$STARTDATE"), std::string::npos);
}

TEST_F(SettingsSheetsTest, AnEmptiedOrInvalidStartBecomesTheEarliestDate) {
    // Each: what the start date field gets; the period start the apply gives.
    const std::pair<QString, std::string> cases[] = {
        {QString(), "01.01.1990;00:00:00;"},
        {QStringLiteral("40.40.2020"), "01.01.1990;00:00:00;"},
        {QStringLiteral("01.01.1980"), "01.01.1990;00:00:00;"},
        // The time shown is the default's now.
        {QStringLiteral("31.01.2020"), "31.01.2020;00:00:00;"},
    };
    CPredestDialog& sheet = openProject();
    for (const auto& [typed, start] : cases) {
        SCOPED_TRACE(typed.toStdString());
        typeInto(sheet.periodStart().date, typed);
        QTest::mouseClick(sheet.applyButton(), Qt::LeftButton);
        EXPECT_EQ(chart->periodStart(), start);
        EXPECT_EQ(chart->dialogs().projectSettings()->dates().periodStart, start);
    }
}

TEST_F(SettingsSheetsTest, ACommentKeepsAtMost255BytesWithoutSplittingACharacter) {
    CPredestDialog& sheet = openProject();
    // 254 bytes, then a two-byte letter that would end at byte 256.
    sheet.comment()->setText(QString(254, QLatin1Char('x')) + QString::fromUtf8("\xC3\xBC") +
                             QStringLiteral("y"));
    QTest::mouseClick(sheet.applyButton(), Qt::LeftButton);
    EXPECT_EQ(chart->comment, std::string(254, 'x'));
}

TEST_F(SettingsSheetsTest, CancelEscapeAndTheCloseBoxLeaveTheChartAsItWas) {
    const std::vector<std::pair<const char*, std::function<void(CPredestDialog&)>>> leaving = {
        {"Cancel", [](CPredestDialog& s) { QTest::mouseClick(s.cancelButton(), Qt::LeftButton); }},
        {"Escape", [](CPredestDialog& s) { QTest::keyClick(&s, Qt::Key_Escape); }},
        {"close box", [](CPredestDialog& s) { s.close(); }},
    };
    for (const auto& [name, leave] : leaving) {
        SCOPED_TRACE(name);
        CPredestDialog& sheet = openProject();
        typeInto(sheet.periodStart().date, QStringLiteral("31.01.2020"));
        typeInto(sheet.comment(), QStringLiteral("not taken"));
        leave(sheet);
        EXPECT_EQ(chart->dialogs().projectSettings(), nullptr);
        EXPECT_EQ(chart->periodStart(), "01.02.2020;08:00:00;");
        EXPECT_EQ(chart->comment, "");
        deleteDismissed();
    }
}

TEST_F(SettingsSheetsTest, WithoutChangeOfViewThePlausibilityOptionsCannotBeChanged) {
    chart->noChangeView = true;
    CPredestDialog& sheet = openProject();
    for (QCheckBox* box : {sheet.byResource(), sheet.byOrder(), sheet.automaticCheck()})
        EXPECT_FALSE(box->isEnabled());
}

TEST_F(SettingsSheetsTest, AChartThatMayNotBeModifiedOpensNoSettingsOrLayers) {
    chart->noModify = true;
    for (int command : {projectSettingsCommand, settingsCommand, layersCommand})
        EXPECT_EQ(commands.executeCommand(command), 1);
    EXPECT_EQ(chart->dialogs().projectSettings(), nullptr);
    EXPECT_EQ(chart->dialogs().displaySettings(), nullptr);
    EXPECT_EQ(chart->dialogs().layerDialog(), nullptr);
}

TEST_F(SettingsSheetsTest, TheDisplaySheetShowsTheChartsTableGridAndTimeMark) {
    chart->gridUnit = weekUnit;
    chart->snapUnit = minuteUnit;
    chart->setTimeMark("05.02.2020;12:30:00;");
    CDisplaySettingsDialog& sheet = openDisplay();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Display Settings"));
    EXPECT_EQ(sheet.numberWidth()->text(), QStringLiteral("1000"));
    EXPECT_EQ(sheet.nameWidth()->text(), QStringLiteral("5000"));
    EXPECT_EQ(sheet.tableFontSize()->text(), QStringLiteral("12"));
    EXPECT_EQ(sheet.barFontSize()->text(), QStringLiteral("12"));
    EXPECT_TRUE(sheet.fitTextIntoBar()->isChecked());
    EXPECT_EQ(sheet.gridGroup()->checkedButton()->text(), QStringLiteral("Weeks"));
    EXPECT_EQ(sheet.snapGroup()->checkedButton()->text(), QStringLiteral("Minutes"));
    EXPECT_TRUE(sheet.pointInTime()->isChecked());
    EXPECT_EQ(sheet.timeMark().date->text(), QStringLiteral("05.02.2020"));
    EXPECT_EQ(sheet.timeMark().time->text(), QStringLiteral("12:30:00"));
    EXPECT_TRUE(sheet.numberWidth()->hasSelectedText());

    // A snap unit without button shows none.
    chart->dialogs().closeAll();
    chart->snapUnit = 42;
    EXPECT_EQ(openDisplay().snapGroup()->checkedButton(), nullptr);
}

TEST_F(SettingsSheetsTest, DisplayNumbersAreClampedAndOneThatDoesNotReadKeepsTheValue) {
    // Each: numbering, naming, table font, bar font typed; the values the apply gives.
    struct Case {
        QString typed[4];
        int values[4];
    };
    const Case cases[] = {
        {{"20000", "300", "8", "80"}, {10000, 300, 8, 50}},
        {{"-5", "0", "-1", "50"}, {0, 0, 0, 50}},
        {{"abc", "", " 40x", "7"}, {0, 0, 40, 7}},
    };
    CDisplaySettingsDialog& sheet = openDisplay();
    QLineEdit* fields[] = {sheet.numberWidth(), sheet.nameWidth(), sheet.tableFontSize(),
                           sheet.barFontSize()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed[0].toStdString());
        for (int i = 0; i < 4; ++i)
            typeInto(fields[i], c.typed[i]);
        QTest::mouseClick(sheet.applyButton(), Qt::LeftButton);
        EXPECT_EQ(chart->numberColumnWidth, c.values[0]);
        EXPECT_EQ(chart->nameColumnWidth, c.values[1]);
        EXPECT_EQ(chart->tableFontSize, c.values[2]);
        EXPECT_EQ(chart->barFontSize, c.values[3]);
        EXPECT_EQ(chart->leftEdge, (c.values[0] + c.values[1]) / GanttChart::widthUnitsPerPixel);
        EXPECT_EQ(sheet.numberWidth()->text(), QString::number(c.values[0]));
    }
}

TEST_F(SettingsSheetsTest, OkAppliesGridSnapFitAndTimeMarkAndTheFileKeepsThem) {
    chart->zoom = 4000;
    chart->applyZoom();
    CDisplaySettingsDialog& sheet = openDisplay();
    tick(sheet.gridGroup()->button(automaticUnit));
    tick(sheet.snapGroup()->button(hourUnit));
    tick(sheet.fitTextIntoBar());
    typeInto(sheet.numberWidth(), QStringLiteral("20000"));
    typeInto(sheet.barFontSize(), QStringLiteral("80"));
    typeInto(sheet.timeMark().date, QStringLiteral("02.02.2020"));
    typeInto(sheet.timeMark().time, QStringLiteral("9:15"));
    QTest::mouseClick(sheet.okButton(), Qt::LeftButton);

    EXPECT_EQ(chart->dialogs().displaySettings(), nullptr);
    EXPECT_EQ(chart->gridUnit, automaticUnit);
    EXPECT_EQ(chart->effectiveGridUnit(), weekUnit);
    EXPECT_EQ(chart->snapUnit, hourUnit);
    EXPECT_FALSE(chart->fitTextIntoBar());
    EXPECT_FALSE(chart->timeMarkAutomatic);
    EXPECT_EQ(chart->timeMarkDate(), "02.02.2020;09:15:00;");
    EXPECT_EQ(chart->numberColumnWidth, 10000);
    EXPECT_EQ(chart->barFontSize, 50);

    const std::string settings = writtenSettings();
    for (const char* line : {"$TABLE_NUM_WIDTH\t10000\r\n", "$FONT_SIZE_BAR\t50\r\n",
                             "$GRID\tAUTO\r\n", "$ALIGNMENT\tHOUR\r\n",
                             "$TIME_MARK\t02.02.2020 09:15:00\r\n", "$FIT_TEXT_INTO_BAR\t0\r\n"})
        EXPECT_NE(settings.find(line), std::string::npos) << line;

    // Real time, and back in the sheet as the chart now has it.
    CDisplaySettingsDialog& again = openDisplay();
    EXPECT_EQ(again.gridGroup()->checkedButton()->text(), QStringLiteral("Automatic"));
    tick(again.realTime());
    QTest::mouseClick(again.applyButton(), Qt::LeftButton);
    EXPECT_TRUE(chart->timeMarkAutomatic);
    EXPECT_NE(writtenSettings().find("$TIME_MARK\tAUTO\r\n"), std::string::npos);

    // A time mark that is no date is taken as typed and written as the earliest date.
    tick(again.pointInTime());
    typeInto(again.timeMark().date, QStringLiteral("soon"));
    QTest::mouseClick(again.applyButton(), Qt::LeftButton);
    EXPECT_EQ(chart->timeMarkDate(), "soon;09:15:00;");
    EXPECT_EQ(again.timeMark().date->text(), QStringLiteral("01.01.1990"));
    EXPECT_NE(writtenSettings().find("$TIME_MARK\t01.01.1990 00:00:00\r\n"), std::string::npos);
}

TEST_F(SettingsSheetsTest, CancelLeavesTheDisplaySettingsAsTheyWere) {
    CDisplaySettingsDialog& sheet = openDisplay();
    typeInto(sheet.numberWidth(), QStringLiteral("3000"));
    tick(sheet.gridGroup()->button(dayUnit));
    QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(chart->dialogs().displaySettings(), nullptr);
    EXPECT_EQ(chart->numberColumnWidth, 1000);
    EXPECT_EQ(chart->gridUnit, automaticUnit);
}

TEST_F(SettingsSheetsTest, ClearingTheChartEndsItsOpenDialogs) {
    QPointer<QWidget> project(&openProject());
    QPointer<QWidget> display(&openDisplay());
    commands.executeCommand(layersCommand);
    ASSERT_NE(chart->dialogs().layerDialog(), nullptr);
    chart->deleteAll();
    EXPECT_EQ(chart->dialogs().projectSettings(), nullptr);
    EXPECT_EQ(chart->dialogs().displaySettings(), nullptr);
    EXPECT_EQ(chart->dialogs().layerDialog(), nullptr);
    EXPECT_FALSE(project->isVisible());
    deleteDismissed();
    EXPECT_TRUE(project.isNull());
    EXPECT_TRUE(display.isNull());

    // Closing the chart ends them as well.
    QPointer<QWidget> reopened(&openProject());
    chart.reset();
    deleteDismissed();
    EXPECT_TRUE(reopened.isNull());
}

TEST(ModelessDialogNotices, EachButtonAndKeyReportsItsCodes) {
    ASSERT_TRUE(UiApplication::ensure());
    const std::vector<std::pair<const char*, std::function<void(ModelessDialog&)>>> actions = {
        {"OK", [](ModelessDialog& d) { QTest::mouseClick(d.okButton(), Qt::LeftButton); }},
        {"Apply", [](ModelessDialog& d) { QTest::mouseClick(d.applyButton(), Qt::LeftButton); }},
        {"Cancel", [](ModelessDialog& d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); }},
        {"Escape", [](ModelessDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](ModelessDialog& d) { d.close(); }},
    };
    const std::vector<int> expected[] = {{-2, -3}, {-2}, {-1}, {-1}, {-1}};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(actions[i].first);
        ModelessDialog dialog(QStringLiteral("Test"));
        std::vector<int> notices;
        dialog.setNoticeHandler([&](int code) { notices.push_back(code); });
        dialog.show();
        actions[i].second(dialog);
        EXPECT_EQ(notices, expected[i]);
    }
}

TEST(ModelessDialogNotices, ADismissedDialogReportsNothingMore) {
    ASSERT_TRUE(UiApplication::ensure());
    auto* dialog = new ModelessDialog(QStringLiteral("Test"));
    QPointer<ModelessDialog> alive(dialog);
    int notices = 0;
    // The holder ends the dialog from inside its OK handler, as the chart's holders do.
    dialog->setNoticeHandler([&](int code) {
        ++notices;
        if (code == ModelessDialog::applyNotice)
            dialog->dismiss();
    });
    dialog->show();
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(dialog->isVisible());
    deleteDismissed();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(SettingsSheetsTest, EachSheetShowsItsPages) {
    CPredestDialog& project = openProject();
    CDisplaySettingsDialog& display = openDisplay();
    const std::pair<QTabWidget*, const char*> sheets[] = {{project.pages(), "project"},
                                                          {display.pages(), "display"}};
    for (const auto& [pages, name] : sheets)
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            const QImage image =
                pictureOf(*pages->window(), QString::fromLatin1(name) + QLatin1Char('-') +
                                                pages->tabText(page).replace(' ', '-'));
            EXPECT_TRUE(showsSomething(image)) << name << page;
        }
}

} // namespace
} // namespace gantt
