#include "gantt/Predest.h"

#include "gantt/CPredestDialog.h"
#include "gantt/ChartDateFields.h"
#include "gantt/ChartDialogs.h"
#include "gantt/DateTimeText.h"
#include "gantt/DialogNumbers.h"
#include "gantt/DrawingDates.h"
#include "gantt/GanttChart.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace gantt {

namespace {

constexpr std::size_t longestProjectComment = 255;
// A shorter period text cannot be a date.
constexpr std::size_t shortestPeriodText = 5;

std::string validOr(std::string_view text, std::string_view fallback) {
    return std::string(isValidDateTime(text) ? text : fallback);
}

} // namespace

Predest::Predest(GanttChart& chart) : chart_(chart), sheet_(new CPredestDialog) {
    setPeriodStart(chart.periodStart());
    setPeriodEnd(chart.periodEnd());
    setDaylightSavingStart(chart.daylightSavingStart());
    setDaylightSavingEnd(chart.daylightSavingEnd());
    sheet_->setNoticeHandler([this](int code) { onSheetNotice(code); });
    fillSheet();
    sheet_->periodStart().date->selectAll();
    sheet_->show();
}

Predest::~Predest() {
    sheet_->dismiss();
}

void Predest::setPeriodStart(std::string_view text) {
    dates_.periodStart = validOr(text, earliestDateTime);
}

void Predest::setPeriodEnd(std::string_view text) {
    dates_.periodEnd = validOr(text, latestDateTime);
}

void Predest::setDaylightSavingStart(std::string_view text) {
    dates_.daylightSavingStart = validOr(text, earliestDateTime);
}

void Predest::setDaylightSavingEnd(std::string_view text) {
    dates_.daylightSavingEnd = validOr(text, latestDateTime);
}

void Predest::onSheetNotice(int code) {
    if (code == ModelessDialog::applyNotice)
        applySheet();
    else if (code == ModelessDialog::cancelNotice || code == ModelessDialog::closedAfterOk)
        chart_.dialogs().closed(*this);
}

void Predest::fillSheet() {
    CPredestDialog& sheet = *sheet_;
    sheet.periodStart().show(dates_.periodStart);
    sheet.periodEnd().show(dates_.periodEnd);
    sheet.daylightSavingStart().show(dates_.daylightSavingStart);
    sheet.daylightSavingEnd().show(dates_.daylightSavingEnd);
    const long long duration = DrawingDates::toSeconds(dates_.periodEnd).value_or(0) -
                               DrawingDates::toSeconds(dates_.periodStart).value_or(0);
    const DurationFields shown = durationText(duration);
    sheet.durationDays()->setText(QString::fromStdString(shown.days));
    sheet.durationTime()->setText(QString::fromStdString(shown.time));
    sheet.comment()->setText(QString::fromStdString(chart_.comment));
    sheet.byResource()->setChecked(chart_.plausibilityByResource);
    sheet.byOrder()->setChecked(chart_.plausibilityByOrder);
    sheet.automaticCheck()->setChecked(chart_.plausibilityAutomatic);
    for (QCheckBox* box : {sheet.byResource(), sheet.byOrder(), sheet.automaticCheck()})
        box->setEnabled(!chart_.noChangeView);
}

void Predest::applySheet() {
    snapshot_ = dates_;
    const CPredestDialog& sheet = *sheet_;
    setPeriodStart(sheet.periodStart().joined());
    setPeriodEnd(sheet.periodEnd().joined());
    setDaylightSavingStart(sheet.daylightSavingStart().joined());
    setDaylightSavingEnd(sheet.daylightSavingEnd().joined());
    chart_.comment = cutUtf8(sheet.comment()->text().toStdString(), longestProjectComment);
    chart_.plausibilityByOrder = sheet.byOrder()->isChecked();
    chart_.plausibilityByResource = sheet.byResource()->isChecked();
    chart_.plausibilityAutomatic = sheet.automaticCheck()->isChecked();
    if (dates_.periodStart.size() < shortestPeriodText ||
        dates_.periodEnd.size() < shortestPeriodText ||
        compareDateTime(dates_.periodStart, dates_.periodEnd) != 1)
        dates_ = *snapshot_;
    fillSheet();
    const bool periodChanged =
        dates_.periodStart != chart_.periodStart() || dates_.periodEnd != chart_.periodEnd();
    if (chart_.setPeriod(dates_.periodStart, dates_.periodEnd) && periodChanged) {
        // The file keeps the period the user gave, as one read from it.
        chart_.load.fileStart = dates_.periodStart;
        chart_.load.fileEnd = dates_.periodEnd;
        chart_.load.startGiven = chart_.load.endGiven = true;
    }
    chart_.setDaylightSavingStart(dates_.daylightSavingStart);
    chart_.setDaylightSavingEnd(dates_.daylightSavingEnd);
    chart_.redraw();
}

} // namespace gantt
